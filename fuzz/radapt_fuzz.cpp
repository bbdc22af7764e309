// The input as an XML-described screen: an adapt window with its sprite
// layer is built from it in a modal window, its delayed animations and
// sounds run on the platform task list for a few seconds of the clock
// while frames are drawn through the display back end that draws nothing,
// then the screen is cleared, built again and torn down with its window.
// "red.png" and the animation "walk.xml" (over "walk.png") are there to be
// named; every other name reads nothing.
#include <cstddef>
#include <cstdint>

#include "core/audio/audiooutput.h"
#include "fuzzenv.h"
#include "kit/adapt/radapt.h"
#include "kit/window/rspritelayer.h"

namespace {

// A 4 x 2 red picture.
const unsigned char kPng[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49,
                              0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06,
                              0x00, 0x00, 0x00, 0x7f, 0xa8, 0x7d, 0x63, 0x00, 0x00, 0x00, 0x12, 0x49, 0x44,
                              0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x19, 0x33, 0xa0,
                              0x0b, 0x00, 0x00, 0x0f, 0x21, 0x0f, 0xf1, 0x04, 0x37, 0xc6, 0x9f, 0x00, 0x00,
                              0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

const char kWalk[] =
    "<sequence name=\"walk\"><img name=\"walk.png\" regx=\"1\" regy=\"1\" w=\"4\" h=\"2\"/><framelist>"
    "<frame name=\"a\" x=\"0\" y=\"0\" w=\"2\" h=\"2\"/><frame name=\"b\" x=\"2\" y=\"0\" w=\"2\" h=\"2\" "
    "alpha=\"0.5\"/></framelist></sequence>";

bool AddAssets() {
    TFile::AddMemoryFile(str("red.png"), const_cast<unsigned char*>(kPng), sizeof kPng);
    TFile::AddMemoryFile(str("walk.png"), const_cast<unsigned char*>(kPng), sizeof kPng);
    TFile::AddMemoryFile(str("walk.xml"), const_cast<char*>(kWalk), sizeof kWalk - 1);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool assets = AddAssets();
    (void)assets;
    FuzzWindowEnv env;
    TAudioOutput::SetOpener([]() { return TAudioOutput::OpenSilent(); });
    env.Platform().InitSound();
    TAudioOutput::SetOpener(nullptr);
    FuzzMemoryFile screen("screens/fuzz.xml", data, size);

    TWindowStyle& style = env.Style("{ x = 0, y = 0, w = 800, h = 600, xmlfile = 'screens/fuzz.xml' }");
    RAdapt* adapt = new RAdapt;
    env.Modal()->AdoptChild(adapt, true);
    adapt->Init(style);
    RSpriteLayer* layer = new RSpriteLayer;
    layer->SetName("adapt_spritelayer");
    layer->SetWindowPos(0, 0);
    layer->SetWindowSize(800, 600);
    adapt->AdoptChild(layer, true);
    adapt->PostChildrenInit(style);
    for (int i = 0; i < 8; ++i) env.Pass(400);
    adapt->InitializeScreen();
    env.Pass(16);
    adapt->ClearScreen();
    env.Pass(16);
    env.Modal()->OrphanChild(adapt);
    delete adapt;
    env.Pass(16);
    return 0;
}
