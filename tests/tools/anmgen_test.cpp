/*
 * Runs the anmgen tool as a separate process on XML written to the working directory, and judges
 * it by its exit status and the file it leaves. One test loads the tool's output through ReadAnm
 * and the same XML text through ReadXml, then compares the two objects, so the tool and both
 * readers have to agree. The other feeds it input it must turn down, where 1 means the conversion
 * failed and 2 that an argument is missing. Paths are relative, so each test writes the XML it
 * needs before running the tool.
 */
#include "core/sprite/animationdata.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/files/xmlnode.h"

namespace {

const std::string kTool = GK_BINARY_DIR "/tools/anmgen/anmgen";

int RunTool(const std::string& args) {
    // system() returns a wait status, not the exit code, so it has to be unpacked. A command that
    // did not exit normally gives -1, which no test expects.
    const int status = std::system((kTool + " " + args + " 2>/dev/null").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    // The temporary stream is destroyed at the end of the statement, so the file is flushed and
    // closed before the tool opens it.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const char* const kXml =
    "<sequence name=\"blink\" source=\"eye.psd\">\n"
    "  <img name=\"eye.png\" mask=\"eyemask.png\" regx=\"1\" regy=\"2\" w=\"8\" h=\"8\"/>\n"
    "  <framelist>\n"
    "    <frame name=\"open\" x=\"0\" y=\"0\" w=\"8\" h=\"8\" regx=\"4\" regy=\"4\">\n"
    "      <anchor name=\"tear\" x=\"3\" y=\"7\"/>\n"
    "    </frame>\n"
    "    <frame name=\"shut\" x=\"8\" y=\"0\" w=\"8\" h=\"6\" alpha=\"0.25\" xform=\"0 1 -1 0 2 3\"/>\n"
    "  </framelist>\n"
    "  <script luascript=\"function DoAnim() frames{1,2,1}; end\"/>\n"
    "</sequence>\n";

TEST(Anmgen, WritesTheSameAnimationInTheCompactForm) {
    WriteFile("blink.xml", kXml);
    ASSERT_EQ(RunTool("blink.xml blink.anm"), 0);
    const std::string bytes = ReadFile("blink.anm");
    TAnimationData anm;
    ASSERT_TRUE(anm.ReadAnm(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));

    TXmlNode document;
    document.ParseString(kXml);
    TAnimationData xml;
    ASSERT_TRUE(xml.ReadXml(document));

    EXPECT_EQ(anm.mSequenceName, xml.mSequenceName);
    EXPECT_EQ(anm.mSource, xml.mSource);
    EXPECT_EQ(anm.mImage, str("eye.png"));
    EXPECT_EQ(anm.mMask, str("eyemask.png"));
    EXPECT_EQ(anm.mSheetRegY, 2);
    EXPECT_EQ(anm.mCellHeight, 8);
    EXPECT_EQ(anm.mScript, str("function DoAnim() frames{1,2,1}; end"));
    ASSERT_EQ(anm.GetNumFrames(), 2);
    for (int f = 0; f < 2; ++f) {
        const TAnimationData::TFrame& a = anm.mFrames[f];
        const TAnimationData::TFrame& b = xml.mFrames[f];
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.height, b.height);
        EXPECT_EQ(a.regX, b.regX);
        EXPECT_EQ(a.regY, b.regY);
        EXPECT_FLOAT_EQ(a.alpha, b.alpha);
        // Frame "open" has no xform and "shut" has one, so this compares the default matrix as
        // well as a written one.
        for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(a.transform[i], b.transform[i]);
        ASSERT_EQ(a.anchors.size(), b.anchors.size());
    }
    EXPECT_EQ(anm.mFrames[1].regX, 4);  // inherited, and written out
    EXPECT_FLOAT_EQ(anm.mFrames[1].alpha, 0.25f);
    EXPECT_EQ(anm.mFrames[0].anchors[0].name, str("tear"));
    EXPECT_EQ(anm.mFrames[0].anchors[0].y, 7);
}

TEST(Anmgen, RefusesIncompleteInputAndLeavesNoOutput) {
    WriteFile("noframes.xml", "<sequence><img name=\"a.png\"/><framelist/></sequence>");
    EXPECT_EQ(RunTool("noframes.xml noframes.anm"), 1);
    EXPECT_FALSE(std::ifstream("noframes.anm").good());
    EXPECT_EQ(RunTool("missing.xml out.anm"), 1);
    EXPECT_EQ(RunTool("only-one-argument"), 2);
    WriteFile("blink.xml", kXml);
    EXPECT_EQ(RunTool("blink.xml no-such-folder/out.anm"), 1);
    EXPECT_FALSE(std::ifstream("no-such-folder/out.anm.tmp").good());
}

}  // namespace
