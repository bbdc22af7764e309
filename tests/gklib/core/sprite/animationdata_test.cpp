/*
 * Checks that an animation description turns into the right frames, names and script, whether it
 * comes as XML text or in the binary anm form. The two From helpers read from memory under a fixed
 * file name, which the expected log messages quote, and the walk fixture provides one animation in
 * both forms so that the same frame expectations serve both. Damaged binary input must leave a
 * result without frames or script. The last tests go through a data tree, whose files are written
 * and scanned before anything opens them.
 */
#include "core/sprite/animationdata.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/files/file.h"
#include "core/files/xmlnode.h"
#include "gklib/support/animfixture.h"
#include "gklib/support/datatree.h"
#include "gklib/support/dbgcapture.h"
#include "gklib/support/mvecimage.h"

namespace {

void Seed(const char* corpus, const char* name, const std::string& bytes) {
    // Copying by iterator range keeps the zero bytes of the binary images, which a C string would
    // end at.
    MaybeWriteFuzzSeed(corpus, name, std::vector<unsigned char>(bytes.begin(), bytes.end()));
}

// Drops the result of ReadXml, so the caller sees whatever was read even when a part is missing.
TAnimationData FromXml(const std::string& text) {
    TXmlNode document;
    document.ParseString(text.c_str());
    TAnimationData data;
    data.mFileName = "test.xml";
    data.ReadXml(document);
    return data;
}

// Hands back the data even after a refusal, so that a test can check what a failed read leaves
// behind.
TAnimationData FromAnm(const std::string& bytes, bool* ok = nullptr) {
    TAnimationData data;
    data.mFileName = "test.anm";
    const bool read = data.ReadAnm(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    if (ok) *ok = read;
    return data;
}

TEST(AnimationData, XmlFramesInheritRegistrationAndTransformButNotAlpha) {
    Seed("animxml", "walk.xml", kWalkXml);
    TAnimationData data = FromXml(kWalkXml);
    EXPECT_EQ(data.mSequenceName, str("walk"));
    EXPECT_EQ(data.mSource, str("walk.psd"));
    EXPECT_EQ(data.mImage, str("walk.png"));
    EXPECT_EQ(data.mMask, str(""));
    EXPECT_EQ(data.mSheetRegX, 5);
    EXPECT_EQ(data.mCellWidth, 16);
    ExpectWalkFrames(data);
    EXPECT_EQ(data.mScript, str("function DoAnim() delay(100); frames{3,1}; end"));
}

TEST(AnimationData, XmlTransformReadsUpToSixNumbers) {
    // Numbers left out become 0 rather than those of the identity, so "2 3" gives 2 3 0 0 0 0. Of
    // eight numbers the first six count, and the closing 3 and 4 are ignored.
    TAnimationData data = FromXml(
        "<sequence><img name=\"a.png\"/><framelist>"
        "<frame w=\"4\" h=\"4\" xform=\"1 0 0 1 10 20\"/>"
        "<frame w=\"4\" h=\"4\" xform=\"2 3\"/>"
        "<frame w=\"4\" h=\"4\" xform=\"1 0 0 1 1 2 3 4\"/>"
        "</framelist></sequence>");
    ASSERT_EQ(data.GetNumFrames(), 3);
    const float expected[3][6] = {{1, 0, 0, 1, 10, 20}, {2, 3, 0, 0, 0, 0}, {1, 0, 0, 1, 1, 2}};
    for (int f = 0; f < 3; ++f) {
        EXPECT_TRUE(data.mFrames[f].HasTransform());
        for (int i = 0; i < 6; ++i)
            EXPECT_FLOAT_EQ(data.mFrames[f].transform[i], expected[f][i]) << f << "," << i;
    }
}

TEST(AnimationData, XmlMissingPartsAreLoggedAndRefused) {
    struct Case {
        const char* xml;
        const char* message;
    };
    // Each document lacks one part, and those before the last have nothing else wrong that comes
    // earlier in the list, so the message shows which check refused it.
    const Case cases[] = {
        {"<other/>", "Animation test.xml does not contain a sequence node"},
        {"<sequence><framelist><frame w=\"1\"/></framelist></sequence>",
         "Animation test.xml does not contain an img node"},
        {"<sequence><img name=\"a.png\"/></sequence>",
         "Animation test.xml does not contain a framelist node"},
        {"<sequence><img name=\"a.png\"/><framelist><other/></framelist></sequence>",
         "Animation test.xml does not contain any frames!"},
    };
    for (const Case& c : cases) {
        // A capture for each case keeps a message of an earlier one from satisfying the check.
        DbgCapture log;
        TXmlNode document;
        document.ParseString(c.xml);
        TAnimationData data;
        data.mFileName = "test.xml";
        EXPECT_FALSE(data.ReadXml(document)) << c.xml;
        EXPECT_TRUE(log.contains(c.message)) << c.xml;
    }
    // Parsing goes on after a missing img: the frames and the script are read.
    DbgCapture log;
    TAnimationData data = FromXml(
        "<sequence><framelist><frame w=\"7\"/></framelist>"
        "<script luascript=\"function DoAnim() end\">ignored</script></sequence>");
    EXPECT_EQ(data.GetNumFrames(), 1);
    // The luascript attribute wins over the text inside the element.
    EXPECT_EQ(data.mScript, str("function DoAnim() end"));
}

TEST(AnimationData, DefaultScripts) {
    // Scripts number frames from 1, while mFrames is indexed from 0. Without frames the whole
    // frames line is left out, not written as an empty list.
    EXPECT_EQ(TAnimationData::DefaultScript(3),
              str("function DoAnim()\n    delay(60);\n    frames{1,2,3};\nend\n"));
    EXPECT_EQ(TAnimationData::DefaultScript(1),
              str("function DoAnim()\n    delay(60);\n    frames{1};\nend\n"));
    EXPECT_EQ(TAnimationData::DefaultScript(0), str("function DoAnim()\n    delay(60);\nend\n"));
    TAnimationData data =
        FromXml("<sequence><img name=\"a.png\"/><framelist><frame/><frame/></framelist></sequence>");
    EXPECT_EQ(data.mScript, TAnimationData::DefaultScript(2));
}

TEST(AnimationData, AnmVersionsAndTheSameFramesAsXml) {
    const std::string v2 = WalkAnm(2);
    Seed("anm", "walk2.anm", v2);
    Seed("anm", "walk1.anm", WalkAnm(1));
    Seed("anm", "walk0.anm", WalkAnm(0));
    for (int version : {0, 1, 2}) {
        SCOPED_TRACE(version);
        bool ok = false;
        TAnimationData data = FromAnm(WalkAnm(version), &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(data.mImage, str("walk.png"));
        EXPECT_EQ(data.mMask, str("walkmask.png"));
        EXPECT_EQ(data.mCellWidth, 16);
        ASSERT_EQ(data.GetNumFrames(), 3);
        // Versions before 2 carry no alpha: every frame has 1.
        EXPECT_FLOAT_EQ(data.mFrames[1].alpha, version >= 2 ? 0.5f : 1.0f);
        EXPECT_EQ(data.mScript, str("function DoAnim() delay(100); frames{3,1}; end"));
    }
    // Version 2 holds everything the XML form holds.
    bool ok = false;
    TAnimationData data = FromAnm(v2, &ok);
    ASSERT_TRUE(ok);
    // The binary fixture names walkmask.png where the XML one has no mask, so that difference is
    // taken out here.
    data.mMask = str();
    ExpectWalkFrames(data);

    // The writer's output reads back as the XML it was made from.
    TAnimationData xml = FromXml(kWalkXml);
    // Going through WriteAnm and back ties the writer to the reader: a field added to one alone
    // shifts everything read after it.
    TAnimationData copy = FromAnm(xml.WriteAnm(), &ok);
    ASSERT_TRUE(ok);
    ExpectWalkFrames(copy);
    EXPECT_EQ(copy.mScript, xml.mScript);
}

TEST(AnimationData, AnmWithoutFramesOrScript) {
    // The bytes end right after the frame count, which is allowed because the script is optional.
    std::string bytes = AnmHeader(2, "", "") + Le32(0);
    Seed("anm", "empty.anm", bytes);
    bool ok = false;
    TAnimationData data = FromAnm(bytes, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(data.GetNumFrames(), 0);
    EXPECT_EQ(data.mScript, TAnimationData::DefaultScript(0));
    // A negative count reads as none; a trailing tag other than SCRP means no script.
    data = FromAnm(AnmHeader(2, "", "") + Le32(-5) + "XXXX", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(data.GetNumFrames(), 0);
    EXPECT_EQ(data.mScript, TAnimationData::DefaultScript(0));
}

TEST(AnimationData, AnmDamageIsRefusedCleanly) {
    const std::string good = WalkAnm(2);
    // Every cut of the file short of its script tag is refused; cuts inside
    // a tag or a field never read past the end.
    const size_t scriptTag = good.find("SCRP");
    ASSERT_NE(scriptTag, std::string::npos);
    for (size_t cut = 0; cut < good.size(); ++cut) {
        DbgCapture log;
        bool ok = true;
        TAnimationData data = FromAnm(good.substr(0, cut), &ok);
        // These four cuts leave 0 to 3 bytes of the tag, which counts as having no script. From
        // scriptTag + 4 on the tag is complete, so a script has been announced and its absence is
        // damage.
        if (cut >= scriptTag && cut < scriptTag + 4) {
            // The file ends where the optional script tag would be: no script.
            EXPECT_TRUE(ok) << cut;
            EXPECT_EQ(data.mScript, TAnimationData::DefaultScript(3));
            continue;
        }
        EXPECT_FALSE(ok) << cut;
        // This also holds for cuts inside the script, where the three frames had already been
        // complete: a refused read keeps nothing.
        EXPECT_EQ(data.GetNumFrames(), 0) << cut;
        EXPECT_EQ(data.mScript, str("")) << cut;
    }

    struct Case {
        const char* name;
        std::string bytes;
    };
    // Each image announces more than it holds. "frames" claims 0x7fffffff frames with 64 bytes
    // behind the count. "text" keeps 12 bytes of the header and then gives a length of 0x7ffffff0
    // with 3 bytes to follow; the 16 bytes up to there plus that length make 0x80000000, one more
    // than a signed 32-bit sum can hold. "anchors" has one frame of zeros and ends on a count of
    // 100000.
    const Case cases[] = {
        {"frames", AnmHeader(2, "a.png", "") + Le32(0x7fffffff) + std::string(64, '\0')},
        {"text", AnmHeader(2, "a.png", "").substr(0, 8 + 4) + Le32(0x7ffffff0) + "abc"},
        {"anchors", AnmHeader(2, "a.png", "") + Le32(1) + std::string(13 * 4, '\0') + Le32(0) + Le32(100000)},
    };
    for (const Case& c : cases) {
        Seed("anm", (std::string("damaged_") + c.name + ".anm").c_str(), c.bytes);
        DbgCapture log;
        bool ok = true;
        TAnimationData data = FromAnm(c.bytes, &ok);
        EXPECT_FALSE(ok) << c.name;
        EXPECT_TRUE(log.contains("Animation test.anm is damaged")) << c.name;
    }
    // A wrong tag is refused without a message.
    DbgCapture log;
    bool ok = true;
    std::string wrong = good;
    wrong[0] = 'X';
    FromAnm(wrong, &ok);
    EXPECT_FALSE(ok);
    std::string wrongImg = good;
    wrongImg.replace(wrongImg.find("IMGN"), 4, "IMGX");
    FromAnm(wrongImg, &ok);
    EXPECT_FALSE(ok);
    // One capture spans both reads, so neither the wrong first tag nor the wrong IMGN may log
    // anything.
    EXPECT_TRUE(log.lines().empty());
}

TEST(AnimationData, FrameQueries) {
    TAnimationData data = FromXml(kWalkXml);
    EXPECT_EQ(data.GetRegistrationPoint(1), TPoint(2, 3));
    // The valid frames are 0 to 2; an index on either side gives the origin instead of failing.
    EXPECT_EQ(data.GetRegistrationPoint(3), TPoint(0, 0));
    EXPECT_EQ(data.GetRegistrationPoint(-1), TPoint(0, 0));
    int x = -1, y = -1;
    EXPECT_TRUE(data.GetAnchorPoint(0, "hand", &x, &y));
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    // Null outputs are allowed for a caller that only asks whether the anchor exists.
    EXPECT_TRUE(data.GetAnchorPoint(0, "hand", nullptr, nullptr));
    EXPECT_FALSE(data.GetAnchorPoint(0, "Hand", &x, &y));
    EXPECT_FALSE(data.GetAnchorPoint(5, "hand", &x, &y));
    // A box is the frame's size moved back by its registration point: 16 x 16 with (2, 3) runs
    // from (-2, -3) to (14, 13). The transform has no part in it.
    EXPECT_EQ(data.GetBoundingBox(0), TRect(-2, -3, 14, 13));
    EXPECT_EQ(data.GetBoundingBox(2), TRect(-10, -1, 30, 19));
    EXPECT_EQ(data.GetBoundingBox(9), TRect());
    // The union of the frame boxes: left and right come from frame 2, the top of -3 from frame 0.
    EXPECT_EQ(data.GetAnimationBoundingBox(), TRect(-10, -3, 30, 19));
    EXPECT_EQ(TAnimationData().GetAnimationBoundingBox(), TRect());
}

TEST(AnimationData, LoadFindsTheDescriptionAndItsFolder) {
    TestDataTree tree;
    tree.Write("assets/anims/walk.xml", kWalkXml);
    tree.Write("assets/anims/walk.anm", WalkAnm(2));
    tree.Write("assets/anims/only.anm", WalkAnm(1));
    tree.Write("assets/anims/caps.xml", kWalkXml);
    tree.Write("assets/anims/plain.txt", kWalkXml);
    tree.Scan();

    TAnimationData data;
    ASSERT_TRUE(data.Load("anims/walk"));  // ".xml" before ".anm"
    // The empty mask proves that the XML was read, since the anm beside it names one.
    EXPECT_EQ(data.mMask, str(""));
    EXPECT_EQ(data.mDirectory, str("anims/"));
    // The name stays as it was asked for, without the extension that was found.
    EXPECT_EQ(data.mFileName, str("anims/walk"));
    ASSERT_TRUE(data.Load("anims/only"));
    EXPECT_EQ(data.mMask, str("walkmask.png"));
    ASSERT_TRUE(data.Load("anims/CAPS.XML"));  // capitals still parse as XML
    EXPECT_EQ(data.GetNumFrames(), 3);
    // The file exists only under anims/, and the folder of the previous load must not linger after
    // the failure.
    EXPECT_FALSE(data.Load("walk.anm"));
    EXPECT_EQ(data.mDirectory, str(""));
    // The content is the same good XML, so it is the extension that gets refused.
    EXPECT_FALSE(data.Load("anims/plain.txt"));
    EXPECT_FALSE(data.Load("anims/missing"));
    EXPECT_EQ(data.mFileName, str("anims/missing"));
}

TEST(AnimationData, ReadStringChecksTheBytesLeft) {
    TestDataTree tree;
    // Four strings, each a 32-bit length and its bytes; the last claims 50 bytes and has 5.
    tree.Write("assets/s.bin", Le32(3) + "abc" + Le32(0x80000001) + Le32(0) + Le32(50) + "short");
    tree.Scan();
    TFile* file = gk_open("s.bin", kFileRead);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(ReadString(file), str("abc"));
    EXPECT_EQ(ReadString(file), str(""));  // top bit set
    EXPECT_EQ(ReadString(file), str(""));  // 0
    EXPECT_EQ(ReadString(file), str(""));  // beyond the end
    // Either sign of the end will do, but the 5 bytes of the overlong string must not be left to
    // read.
    EXPECT_TRUE(gk_eof(file) || gk_getc(file) == -1);
    gk_close(file);
}

}  // namespace
