// The ".anm" reader: any bytes as an animation file; a description that
// loads answers every frame query and writes out again as the same frames.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/base/debug.h"
#include "core/sprite/animationdata.h"

namespace {
void Quiet(void*, const char*) {}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetDbgSink(Quiet, nullptr);
    TAnimationData animation;
    if (!animation.ReadAnm(data, size)) {
        if (animation.GetNumFrames() != 0) __builtin_trap();
        return 0;
    }
    volatile unsigned sink = 0;
    for (int i = -1; i <= animation.GetNumFrames(); ++i) {
        sink = sink + unsigned(animation.GetRegistrationPoint(i).x) +
               unsigned(animation.GetBoundingBox(i).right);
        int x = 0, y = 0;
        sink = sink + unsigned(animation.GetAnchorPoint(i, "a", &x, &y)) + unsigned(x) + unsigned(y);
    }
    sink = sink + unsigned(animation.GetAnimationBoundingBox().bottom);
    const std::string again = animation.WriteAnm();
    TAnimationData copy;
    if (!copy.ReadAnm(reinterpret_cast<const unsigned char*>(again.data()), again.size())) __builtin_trap();
    if (copy.GetNumFrames() != animation.GetNumFrames()) __builtin_trap();
    (void)sink;
    return 0;
}
