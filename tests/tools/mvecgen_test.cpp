// mvecgen: the font generator the build runs. Its output must be a font the
// reader takes whole; bad arguments and unreadable fonts must fail loudly
// and leave no file behind.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/text/mvecfont.h"

namespace {

const std::string kTool = GK_BINARY_DIR "/tools/mvecgen/mvecgen";
const std::string kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

int RunTool(const std::string& args) {
    const int status = std::system((kTool + " " + args + " 2>/dev/null").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Home() {
    const char* home = std::getenv("GK_TEST_HOME");
    return home ? home : "/tmp";
}

std::vector<unsigned char> Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(Mvecgen, WritesAFontTheReaderTakesWhole) {
    const std::string out = Home() + "/test.mvec", cpp = Home() + "/test.cpp";
    ASSERT_EQ(RunTool("--font " + kFont + " --mvec " + out + " --cpp " + cpp + " --symbol testFace"), 0);
    std::vector<unsigned char> image = Slurp(out);
    ASSERT_GT(image.size(), 12u);
    EXPECT_EQ(image[4] | image[5] << 8, 468);
    unsigned char* copy = new unsigned char[image.size()];
    std::copy(image.begin(), image.end(), copy);
    TMvecFont font(copy, image.size());
    EXPECT_EQ(font.GetGlyphCount(), 468);  // every record and program sound
    EXPECT_FLOAT_EQ(font.GetAscent(), 137.234375f);
    // The same image as the built-in face, and as C++ source.
    EXPECT_EQ(image,
              std::vector<unsigned char>(gkDefaultMvecImage, gkDefaultMvecImage + gkDefaultMvecImage_size));
    std::ifstream source(cpp);
    std::string text((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("const unsigned char testFace[]"), std::string::npos);
    EXPECT_NE(text.find("testFace_size = " + std::to_string(image.size()) + "u;"), std::string::npos);
}

TEST(Mvecgen, FailsCleanly) {
    const std::string out = Home() + "/bad.mvec";
    EXPECT_EQ(RunTool(""), 2);
    EXPECT_EQ(RunTool("--font " + kFont), 2);                   // no output named
    EXPECT_EQ(RunTool("--font " + kFont + " --cpp x.cpp"), 2);  // source without a symbol
    EXPECT_EQ(RunTool("--font " + kFont + " --mvec"), 2);       // value missing
    EXPECT_EQ(RunTool("--font /nonexistent.ttf --mvec " + out), 1);
    // A file that is no font.
    {
        std::ofstream junk(Home() + "/junk.ttf");
        junk << "not a font";
    }
    EXPECT_EQ(RunTool("--font " + Home() + "/junk.ttf --mvec " + out), 1);
    EXPECT_FALSE(std::ifstream(out).good());
    EXPECT_FALSE(std::ifstream(out + ".tmp").good());
}

}  // namespace
