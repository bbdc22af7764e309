/*
 * Builds the same three-frame walk animation twice, as XML text and as binary .anm bytes, and
 * checks data loaded from them against one set of expected values. The binary form is put together
 * from small encoders: WalkAnm joins AnmHeader, a frame count, Frame's records and a script. A
 * change to a frame has to be made in kWalkXml, WalkAnm and ExpectWalkFrames together, or the two
 * forms stop agreeing.
 */
#include "gklib/support/animfixture.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/sprite/animationdata.h"

// Frame b leaves out regx and regy, and frame c leaves out xform, so both must be carried over
// from the frame before; c's missing alpha must not repeat b's 0.5. The note and comment elements
// stand between the expected ones, so a reader has to pass over them.
const char* const kWalkXml =
    "<?xml version=\"1.0\"?>\n"
    "<sequence name=\"walk\" source=\"walk.psd\">\n"
    "  <img name=\"walk.png\" regx=\"5\" regy=\"6\" w=\"16\" h=\"16\"/>\n"
    "  <framelist>\n"
    "    <frame name=\"a\" x=\"0\" y=\"0\" w=\"16\" h=\"16\" regx=\"2\" regy=\"3\">\n"
    "      <anchor name=\"hand\" x=\"7\" y=\"8\"/>\n"
    "      <note/>\n"
    "      <anchor name=\"foot\" x=\"1\" y=\"-2\"/>\n"
    "    </frame>\n"
    "    <comment/>\n"
    "    <frame name=\"b\" x=\"16\" y=\"0\" w=\"16\" h=\"16\" alpha=\"0.5\" xform=\"1 0 0 1 10 20\"/>\n"
    "    <frame name=\"c\" x=\"32\" y=\"0\" w=\"40\" h=\"20\" regx=\"10\" regy=\"1\"/>\n"
    "  </framelist>\n"
    "  <script>\n"
    "    function DoAnim()\n"
    "      delay(100);\n"
    "      frames{3,1};\n"
    "    end\n"
    "  </script>\n"
    "</sequence>\n";

// Shifting an unsigned copy gives the two's complement bytes, lowest first: -2 becomes FE FF FF
// FF.
std::string Le32(int32_t value) {
    std::string out;
    const uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    return out;
}

std::string LeFloat(float value) {
    int32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return Le32(bits);
}

// The length goes first and no terminator follows, so "walk" takes 4 + 4 bytes.
std::string AnmText(const std::string& text) { return Le32(static_cast<int32_t>(text.size())) + text; }

// Only version 1 has four more integers here. The caller must append the frame count next.
std::string AnmHeader(int version, const std::string& image, const std::string& mask) {
    std::string out = "ANIM" + Le32(0) + Le32(version) + AnmText("walk") + AnmText("walk.psd");
    out += "IMGN" + Le32(5) + Le32(6) + Le32(16) + Le32(16);
    if (version == 1) out += Le32(1) + Le32(2) + Le32(3) + Le32(4);
    out += AnmText(image) + AnmText(mask) + "FRMS";
    return out;
}

namespace {

// The anchors arrive already encoded, so anchorCount must match what they hold.
std::string Frame(int version, int regX, int regY, int x, int y, int w, int h, float alpha,
                  const float* transform, const std::string& name, const std::string& anchors,
                  int anchorCount) {
    std::string out = Le32(regX) + Le32(regY) + Le32(x) + Le32(y) + Le32(w) + Le32(h);
    if (version >= 2) out += LeFloat(alpha);
    for (int i = 0; i < 6; ++i) out += LeFloat(transform[i]);
    return out + AnmText(name) + Le32(anchorCount) + anchors;
}

}  // namespace

// Unlike the XML, each record spells out inherited values: b repeats 2 and 3, c repeats b's
// transform.
std::string WalkAnm(int version) {
    const float none[6] = {TAnimationData::kNoTransform, 0, 0, 0, 0, 0};
    const float moved[6] = {1, 0, 0, 1, 10, 20};
    std::string out = AnmHeader(version, "walk.png", "walkmask.png") + Le32(3);
    out += Frame(version, 2, 3, 0, 0, 16, 16, 1.0f, none, "a",
                 Le32(7) + Le32(8) + AnmText("hand") + Le32(1) + Le32(-2) + AnmText("foot"), 2);
    out += Frame(version, 2, 3, 16, 0, 16, 16, 0.5f, moved, "b", "", 0);
    out += Frame(version, 10, 1, 32, 0, 40, 20, 1.0f, moved, "c", "", 0);
    out += "SCRP" + AnmText("function DoAnim() delay(100); frames{3,1}; end");
    return out;
}

void ExpectWalkFrames(const TAnimationData& data) {
    // A failed ASSERT returns from this function, so mFrames is not indexed with too few frames.
    ASSERT_EQ(data.GetNumFrames(), 3);
    const TAnimationData::TFrame& a = data.mFrames[0];
    const TAnimationData::TFrame& b = data.mFrames[1];
    const TAnimationData::TFrame& c = data.mFrames[2];
    EXPECT_EQ(a.name, str("a"));
    EXPECT_EQ(b.name, str("b"));
    EXPECT_EQ(c.name, str("c"));
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(b.x, 16);
    EXPECT_EQ(c.x, 32);
    EXPECT_EQ(c.width, 40);
    EXPECT_EQ(c.height, 20);
    EXPECT_EQ(a.regX, 2);
    EXPECT_EQ(a.regY, 3);
    EXPECT_EQ(b.regX, 2);  // from the previous frame
    EXPECT_EQ(b.regY, 3);
    EXPECT_EQ(c.regX, 10);
    EXPECT_EQ(c.regY, 1);
    EXPECT_FLOAT_EQ(a.alpha, 1.0f);
    EXPECT_FLOAT_EQ(b.alpha, 0.5f);
    EXPECT_FLOAT_EQ(c.alpha, 1.0f);  // not the previous frame's
    EXPECT_FALSE(a.HasTransform());
    ASSERT_TRUE(b.HasTransform());
    ASSERT_TRUE(c.HasTransform());  // from the previous frame
    EXPECT_FLOAT_EQ(c.transform[4], 10.0f);
    EXPECT_FLOAT_EQ(c.transform[5], 20.0f);
    ASSERT_EQ(a.anchors.size(), 2u);
    EXPECT_EQ(a.anchors[0].name, str("hand"));
    EXPECT_EQ(a.anchors[0].x, 7);
    EXPECT_EQ(a.anchors[1].name, str("foot"));
    EXPECT_EQ(a.anchors[1].y, -2);
    EXPECT_TRUE(b.anchors.empty());
}
