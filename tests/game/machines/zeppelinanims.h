// Test-made zeppelin animations in a data tree of their own: the no-box and
// with-box flights of one frame and a pickup of `pickupFrames` frames
// (`frameMs` each) whose DoAnim plays them all once. Written before a
// zeppelin is made, since the zeppelin loads them when it is built.
#ifndef GK_TESTS_GAME_MACHINES_ZEPPELINANIMS_H
#define GK_TESTS_GAME_MACHINES_ZEPPELINANIMS_H

#include <string>

#include "gklib/support/datatree.h"
#include "gklib/support/imagewriter.h"

inline std::string ZeppelinAnimXml(const std::string& name, int frames, int frameMs) {
    std::string xml = "<?xml version=\"1.0\"?>\n<sequence name=\"" + name + "\" source=\"" + name +
                      ".psd\">\n  <img name=\"" + name + ".png\" regx=\"0\" regy=\"0\" w=\"8\" h=\"8\"/>\n" +
                      "  <framelist>\n";
    for (int i = 0; i < frames; ++i) {
        xml += "    <frame name=\"f" + std::to_string(i) + "\" x=\"" + std::to_string(8 * i) +
               "\" y=\"0\" w=\"8\" h=\"8\" regx=\"4\" regy=\"4\"/>\n";
    }
    xml += "  </framelist>\n  <script>\n    function DoAnim()\n      delay(" + std::to_string(frameMs) +
           ");\n      local t = {}\n      for i = 1, " + std::to_string(frames) +
           " do t[i] = i end\n      frames(t);\n    end\n  </script>\n</sequence>\n";
    return xml;
}

inline void WriteZeppelinAnims(const TestDataTree& tree, int pickupFrames = 10, int frameMs = 50) {
    const struct {
        const char* name;
        int frames;
    } anims[] = {{"zepp_no_box", 1}, {"zepp_with_box", 1}, {"zepp_pickup", pickupFrames}};
    for (const auto& anim : anims) {
        const std::string base = std::string("assets/anim/machines/delivery/") + anim.name;
        tree.Write(base + ".xml", ZeppelinAnimXml(anim.name, anim.frames, frameMs));
        tree.Write(base + ".png", MakeSolidPng(8 * anim.frames, 8, 0x806040));
    }
    tree.Scan();
}

#endif  // GK_TESTS_GAME_MACHINES_ZEPPELINANIMS_H
