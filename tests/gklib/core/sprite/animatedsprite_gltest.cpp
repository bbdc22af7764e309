// Animated sprites showing loaded animations: the default script's timing
// on an injected clock, frames shared between sprites, measuring around the
// registration point, and scripts loading other animations.
#include "core/sprite/animatedsprite.h"

#include <gtest/gtest.h>

#include "core/platform/platform.h"
#include "core/render/renderer.h"
#include "core/script/script.h"
#include "core/sprite/animatedtexture.h"
#include "gklib/support/animfixture.h"
#include "gklib/support/datatree.h"
#include "gklib/support/dbgcapture.h"
#include "gklib/support/fake_time.h"
#include "gklib/support/glenv.h"
#include "gklib/support/imagewriter.h"
#include "gklib/support/luapoison.h"

// Plays sprites on a real platform task list under a fake clock and checks them by frame index,
// rectangle and drawn pixel. The fixture writes the images and animation files before it makes the
// platform; Showing then builds a sprite on one of them, Run moves time and tasks on together, and
// DrawnAt renders a tree and reads one pixel back. Sprites are locals of each test, so those
// references are dropped before TearDown deletes the platform.
GK_POISON_LUA_MEMORY();

namespace {

// Three 10 x 10 frames side by side: red, green, blue; registration (5, 5).
const char* const kTrioXml =
    "<sequence name=\"trio\"><img name=\"trio.png\"/><framelist>"
    "<frame x=\"0\" y=\"0\" w=\"10\" h=\"10\" regx=\"5\" regy=\"5\"/>"
    "<frame x=\"10\" y=\"0\" w=\"10\" h=\"10\"/>"
    "<frame x=\"20\" y=\"0\" w=\"10\" h=\"10\"/>"
    "</framelist></sequence>";

class AnimatedSpriteGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(env.Ready());
        std::vector<uint32_t> argb(30 * 10);
        for (int y = 0; y < 10; ++y) {
            // The color depends on x alone: column 15 lies in 10 to 19 and is green in each row.
            for (int x = 0; x < 30; ++x)
                argb[y * 30 + x] = x < 10 ? 0xFFFF0000u : x < 20 ? 0xFF00FF00u : 0xFF0000FFu;
        }
        tree.Write("assets/trio.png", MakeRgbaPng(30, 10, argb));
        tree.Write("assets/trio.xml", kTrioXml);
        tree.Write("assets/anims/walk.xml", kWalkXml);
        tree.Write("assets/anims/walk.png", MakeSolidPng(72, 20, 0xFFFFFF));
        tree.Scan();
        platform = new TPlatform();
    }
    // Runs even when the ASSERT in SetUp returned early; platform is then still null and the
    // delete does nothing.
    void TearDown() override { delete platform; }

    boost::shared_ptr<TAnimatedSprite> Showing(const char* animation) {
        boost::shared_ptr<TAnimatedSprite> sprite = TAnimatedSprite::Create();
        EXPECT_TRUE(sprite->Init(animation));
        sprite->SetTexture(sprite->GetAnimatedTexture());
        return sprite;
    }

    void Run(unsigned ms) {
        // Steps of 1 ms give each millisecond its own pass, so a wait ends at its exact time. One
        // jump of 120 ms would make a single pass.
        for (unsigned i = 0; i < ms; ++i) {
            time.Advance(1);
            platform->GetTaskList()->DoAll(TTask::kEventPass);
        }
    }

    uint32_t DrawnAt(const boost::shared_ptr<TSprite>& sprite, int x, int y) {
        env.BeginFrame(0x000000);
        EXPECT_TRUE(env.Renderer()->Begin2d());
        // Depth -1 lets the draw reach children, which tests drawing a bare root rely on.
        sprite->Draw(TDrawSpec(), -1);
        env.Renderer()->End2d();
        // The mask drops the top byte, so expected values are plain 0xRRGGBB.
        const uint32_t p = env.Pixel(x, y) & 0xFFFFFF;
        env.EndFrame();
        return p;
    }

    GLTestEnv env;
    TestDataTree tree;
    TFakeTime time;
    TPlatform* platform = nullptr;
};

TEST_F(AnimatedSpriteGLTest, DefaultScriptShowsEveryFrameFor60Ms) {
    boost::shared_ptr<TAnimatedSprite> s = Showing("trio");
    EXPECT_EQ(s->GetNumFrames(), 3);
    EXPECT_TRUE(s->IsDone(0));
    s->Play("DoAnim");
    EXPECT_FALSE(s->IsDone(0));
    EXPECT_EQ(s->GetCurrentFrame(), 0);
    Run(59);
    EXPECT_EQ(s->GetCurrentFrame(), 0);
    Run(1);
    EXPECT_EQ(s->GetCurrentFrame(), 1);
    Run(60);
    EXPECT_EQ(s->GetCurrentFrame(), 2);
    EXPECT_TRUE(s->IsPlaying(0));
    // The last frame waits out its 60 ms as well: 59 + 1 + 60 + 60 = 180 ms for three frames.
    Run(60);
    EXPECT_FALSE(s->IsPlaying(0));
    EXPECT_EQ(s->GetCurrentFrame(), 2);
    // The coroutine has ended but the script is kept, so the sprite is not playing and still not
    // done.
    EXPECT_FALSE(s->IsDone(0));
    s->mDrawSpec = TDrawSpec(TVec2(100, 100), 1.0f, 1.0f, 0);
    EXPECT_EQ(DrawnAt(s, 100, 100), 0x0000FFu);
}

TEST_F(AnimatedSpriteGLTest, SpritesSharingAnAnimationShowTheirOwnFrames) {
    boost::shared_ptr<TAnimatedSprite> a = Showing("trio"), b = Showing("trio");
    // Both sprites hold one texture object, so the frame index has to live in each sprite and be
    // applied when that sprite draws.
    EXPECT_EQ(a->GetAnimatedTexture(), b->GetAnimatedTexture());
    boost::shared_ptr<TSprite> root = TSprite::Create();
    root->AddChild(a);
    root->AddChild(b);
    a->mDrawSpec = TDrawSpec(TVec2(100, 100), 1.0f, 1.0f, 0);
    b->mDrawSpec = TDrawSpec(TVec2(200, 100), 1.0f, 1.0f, 0);
    a->SetCurrentFrame(2);
    b->SetCurrentFrame(1);
    EXPECT_EQ(DrawnAt(root, 100, 100), 0x0000FFu);
    EXPECT_EQ(DrawnAt(root, 200, 100), 0x00FF00u);
    // Registration point (5, 5): the frame covers (95, 95)-(105, 105).
    EXPECT_EQ(a->GetRect(TDrawSpec(), 0), TRect(95, 95, 105, 105));
    EXPECT_EQ(a->mDrawSpec.mFlags, 0u);  // the pivot flag is set only while measuring
    EXPECT_TRUE(a->HitTest(TPoint(95, 95), TDrawSpec(), 255, 0));
    // The right edge is exclusive: x = 95 hits, x = 105 misses.
    EXPECT_FALSE(a->HitTest(TPoint(105, 100), TDrawSpec(), 0, 0));

    // An index outside the animation is stored, not applied.
    a->SetCurrentFrame(7);
    EXPECT_EQ(a->GetCurrentFrame(), 7);
    // The trio has frames 0 to 2, so the shared texture keeps 2, the last index this sprite gave
    // it.
    EXPECT_EQ(a->GetAnimatedTexture()->GetCurrentFrame(), 2);
    a->SetCurrentFrame(-1);
    EXPECT_EQ(DrawnAt(root, 100, 100), 0u);

    // A plain texture clears the animation.
    boost::shared_ptr<TTexture> plain = TTexture::Get("trio.png");
    ASSERT_TRUE(plain);
    a->SetTexture(plain);
    EXPECT_FALSE(a->GetAnimatedTexture());
    EXPECT_EQ(a->GetNumFrames(), 1);
    // The whole 30 x 10 image is now centered on (100, 100): 100 - 15 = 85 and 100 - 5 = 95.
    EXPECT_EQ(a->GetRect(TDrawSpec(), 0), TRect(85, 95, 115, 105));
    EXPECT_EQ(DrawnAt(root, 86, 100), 0xFF0000u);
}

TEST_F(AnimatedSpriteGLTest, MirroredRectanglePivotsOnTheMirroredRegistrationPoint) {
    boost::shared_ptr<TAnimatedSprite> s = Showing("anims/walk");
    s->SetCurrentFrame(2);  // registration (10, 1), 40 x 20
    s->mDrawSpec = TDrawSpec(TVec2(300, 300), 1.0f, 1.0f, 0);
    // Left is 300 - 10 = 290 and top is 300 - 1 = 299.
    EXPECT_EQ(s->GetRect(TDrawSpec(), 0), TRect(290, 299, 330, 319));
    s->mDrawSpec.mFlags = TDrawSpec::kMirrorHorizontal;
    // Mirrored, the registration x becomes 40 - 10 = 30, so left is 300 - 30 = 270.
    EXPECT_EQ(s->GetRect(TDrawSpec(), 0), TRect(270, 299, 310, 319));
    s->mDrawSpec.mFlags = TDrawSpec::kMirrorHorizontal | TDrawSpec::kMirrorVertical;
    // The registration y becomes 20 - 1 = 19, so top is 300 - 19 = 281.
    EXPECT_EQ(s->GetRect(TDrawSpec(), 0), TRect(270, 281, 310, 301));
}

TEST_F(AnimatedSpriteGLTest, ScriptsLoadAndRunOtherAnimations) {
    boost::shared_ptr<TAnimatedSprite> s = Showing("trio");
    s->NewScript();
    s->GetScript()->DoLuaString(
        "function Swap() SetCurrentFrame(1); run{'anims/walk', anim = 'DoAnim'}; SetCurrentFrame(0) end "
        "function Script() loaded = GetScript() end "
        "function Fail() ok = Load('missing', '', '') end");
    s->Play("Script");
    lua_State* L = s->GetScript()->GetState();
    lua_getglobal(L, "loaded");
    // The trio's XML has no script of its own, so GetScript returns the default text for three
    // frames.
    EXPECT_STREQ(lua_tostring(L, -1), TAnimationData::DefaultScript(3).c_str());
    lua_pop(L, 1);

    // The walk script shows frames 3 and 1 for 100 ms each, inside Swap's
    // coroutine, on the walk animation.
    s->Play("Swap");
    EXPECT_EQ(s->GetAnimatedTexture(), TAnimatedTexture::Get("anims/walk"));
    // Play runs the coroutine up to its first wait, so frame 1 set by Swap is already replaced.
    // Lists given to frames count from 1, indices from 0: frame 3 is index 2.
    EXPECT_EQ(s->GetCurrentFrame(), 2);
    Run(100);
    EXPECT_EQ(s->GetCurrentFrame(), 0);
    Run(100);
    EXPECT_FALSE(s->IsPlaying(0));
    EXPECT_EQ(s->GetCurrentFrame(), 0);

    DbgCapture log;
    s->Play("Fail");
    lua_getglobal(L, "ok");
    // An unset global would also convert to false; the type check proves that Load returned a
    // value.
    EXPECT_TRUE(lua_isboolean(L, -1));
    EXPECT_FALSE(lua_toboolean(L, -1));
    lua_pop(L, 1);
    EXPECT_FALSE(s->GetAnimatedTexture());
}

TEST_F(AnimatedSpriteGLTest, AnimationScriptErrorsAreReported) {
    tree.Write("assets/bad.xml",
               "<sequence><img name=\"trio.png\"/><framelist><frame w=\"1\" h=\"1\"/></framelist>"
               "<script luascript=\"function DoAnim( end\"/></sequence>");
    // The file was added after SetUp, so the tree is scanned again before the animation is
    // requested.
    tree.Scan();
    boost::shared_ptr<TAnimatedSprite> s = Showing("bad");
    DbgCapture log;
    s->Play("DoAnim");
    // The script text is compiled during Play, after the capture began. It fails to parse, so
    // DoAnim is never defined and starting it fails too, which gives the second message.
    EXPECT_TRUE(log.contains("DoLuaString"));
    EXPECT_TRUE(log.contains("TAnimatedSprite::Play: lua_resume error:"));
}

}  // namespace
