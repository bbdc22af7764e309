/*
 * Runs the zxml tool as a separate process and checks the block it writes, both byte by byte and
 * through TXmlNode. Input files are written to the working directory, the tool's exit status is
 * taken from the shell, and the output is read back as raw bytes. A good block must parse to the
 * same tree as its source text. Refused runs must give the right status and leave no output file.
 */
#include "core/files/xmlnode.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kTool = GK_BINARY_DIR "/tools/zxml/zxml";

int RunTool(const std::string& args) {
    const int status = std::system((kTool + " " + args + " 2>/dev/null").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool Exists(const std::string& path) { return std::ifstream(path).good(); }

// Builds the value from the highest byte down, so 0C 00 00 00 gives 12. The cast stops bytes above
// 7F from being sign-extended. The caller makes sure that four bytes exist at the offset.
std::uint32_t LE32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
    return v;
}

TEST(ZxmlTool, WritesABlockThatParsesLikeItsText) {
    std::string xml = "<?xml version=\"1.0\"?>\n<level name=\"one\">\n";
    // Two hundred nearly equal lines make the text compress well, which the size comparison below
    // relies on. The two-byte character and the entity must survive the round trip.
    for (int i = 0; i < 200; ++i)
        xml += "  <item id=\"" + std::to_string(i) + "\">caf\xC3\xA9 &amp; more</item>\n";
    xml += "</level>\n";
    WriteFile("level.xml", xml);
    ASSERT_EQ(RunTool("level.xml level.zxml"), 0);

    const std::string block = ReadFile("level.zxml");
    ASSERT_GE(block.size(), 12u);
    EXPECT_EQ(block.substr(0, 4), "ZXML");
    // The header takes 12 bytes: the four letters, the packed size and the unpacked size.
    EXPECT_EQ(LE32(block, 4), block.size() - 12);
    EXPECT_EQ(LE32(block, 8), xml.size());
    EXPECT_LT(block.size(), xml.size());
    EXPECT_FALSE(Exists("level.zxml.tmp"));

    TXmlNode fromText;
    fromText.ParseString(xml.c_str());
    TXmlNode fromBlock;
    fromBlock.ParseString(block.data(), block.size());
    ASSERT_NE(fromBlock.GetChild("level"), nullptr);
    EXPECT_STREQ(fromBlock.AsString().c_str(), fromText.AsString().c_str());
}

TEST(ZxmlTool, RefusesBadInput) {
    EXPECT_EQ(RunTool(""), 2);
    EXPECT_EQ(RunTool("only-one"), 2);
    EXPECT_EQ(RunTool("missing.xml out.zxml"), 1);
    EXPECT_FALSE(Exists("out.zxml"));

    WriteFile("a.xml", "<a/>");
    ASSERT_EQ(RunTool("a.xml a.zxml"), 0);
    // A file that is already a block must not be packed a second time.
    EXPECT_EQ(RunTool("a.zxml twice.zxml"), 1);
    EXPECT_FALSE(Exists("twice.zxml"));

    WriteFile("empty.xml", "");
    ASSERT_EQ(RunTool("empty.xml empty.zxml"), 0);
    const std::string block = ReadFile("empty.zxml");
    EXPECT_EQ(LE32(block, 8), 0u);
    // Starts with one element, so the empty check proves that the call cleared it.
    std::vector<char> text(1);
    EXPECT_TRUE(TXmlNode::InflateZxml(block.data(), block.size(), &text));
    EXPECT_TRUE(text.empty());
}

}  // namespace
