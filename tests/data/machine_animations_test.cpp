// The machines' work animations (every animation below assets/machines)
// play at their machine's frame delay: the machine sets it (and shortens it
// with the steam upgrade) through delay() on the sprite's script, so a
// script of its own may only ask for that delay (delay(getdelay())), never
// fix one (delay(60)); a fixed delay would leave the 30 and 20 ms machine
// delays and the steam upgrade without effect. The work animations the
// machines play (DoAnim, and Reverse for arms and tubes) must exist.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(MachineAnimations, PlayAtTheMachinesFrameDelay) {
    const fs::path machines = fs::path(GK_ASSETS_DIR) / "machines";
    ASSERT_TRUE(fs::is_directory(machines)) << machines << " is not built";
    const std::regex fixedDelay(R"(delay\s*\(\s*[0-9.])");
    int animations = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(machines)) {
        if (entry.path().extension() != ".xml") {
            continue;
        }
        const std::string xml = Read(entry.path());
        ++animations;
        EXPECT_FALSE(std::regex_search(xml, fixedDelay)) << entry.path() << ": a fixed frame delay";
        const std::string stem = entry.path().stem().string();
        const bool works = stem == "arm" || stem.rfind("tube", 0) == 0 || stem.rfind("spray", 0) == 0;
        if (works) {
            EXPECT_NE(xml.find("function DoAnim()"), std::string::npos) << entry.path();
            EXPECT_NE(xml.find("getdelay()"), std::string::npos) << entry.path();
        }
        if (stem == "arm" || stem.rfind("tube", 0) == 0) {
            EXPECT_NE(xml.find("function Reverse()"), std::string::npos) << entry.path();
        }
    }
    EXPECT_GE(animations, 11);  // the mixer: body, three tanks, arm, three tubes, three sprays
}

}  // namespace
