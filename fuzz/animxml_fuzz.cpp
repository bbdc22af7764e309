// The animation XML reader: any bytes as an XML (or ZXML) description; what
// it reads answers every frame query.
#include <cstddef>
#include <cstdint>

#include "core/base/debug.h"
#include "core/files/xmlnode.h"
#include "core/sprite/animationdata.h"

namespace {
void Quiet(void*, const char*) {}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetDbgSink(Quiet, nullptr);
    TXmlNode document;
    document.ParseString(reinterpret_cast<const char*>(data), size);
    TAnimationData animation;
    animation.mFileName = "fuzz.xml";
    animation.ReadXml(document);
    volatile unsigned sink = 0;
    for (int i = -1; i <= animation.GetNumFrames(); ++i) {
        sink =
            sink + unsigned(animation.GetRegistrationPoint(i).y) + unsigned(animation.GetBoundingBox(i).left);
        sink = sink + unsigned(animation.GetAnchorPoint(i, "hand", nullptr, nullptr));
    }
    sink = sink + unsigned(animation.GetAnimationBoundingBox().top) +
           unsigned(static_cast<int>(animation.mScript.length()));
    (void)sink;
    return 0;
}
