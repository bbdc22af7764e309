// XML-described screens: the file's elements become windows, sprites and
// tasks in order; field readers; delayed animations and sounds on the
// platform task list, and what goes when the screen goes.
#include "kit/adapt/radapt.h"

#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "core/audio/audiooutput.h"
#include "core/audio/soundmanager.h"
#include "core/platform/tasklist.h"
#include "core/render/texture.h"
#include "core/sprite/animatedsprite.h"
#include "core/text/textgraphic.h"
#include "core/ui/text.h"
#include "gklib/core/ui/widgetenv.h"
#include "gklib/support/animfixture.h"
#include "gklib/support/imagewriter.h"
#include "gklib/support/oggtone.h"
#include "kit/adapt/radaptanim.h"
#include "kit/adapt/radaptimage.h"
#include "kit/adapt/radaptsound.h"
#include "kit/adapt/radapttext.h"
#include "kit/support/stringsheet.h"
#include "kit/window/rspritelayer.h"

namespace {

// The expected numbers are 0, 1, 2 across and 0, 4, 8 down, so one of each can be added without
// clashing. Case does not matter, and a word that is not known for the axis, the empty one
// included, reads as centred: "top" gives 1 as a horizontal alignment and "left" gives 4 as a
// vertical one.
TEST(RAdaptText, AlignmentsAndColours) {
    const struct {
        const char* text;
        int align;
    } horizontal[] = {{"0", 0},     {"left", 0},   {"LEFT", 0}, {"1", 1}, {"center", 1}, {"2", 2},
                      {"Right", 2}, {"middle", 1}, {"", 1},     {"3", 1}, {"top", 1}},
      vertical[] = {{"0", 0}, {"top", 0},    {"Top", 0},    {"1", 4}, {"CENTER", 4},
                    {"2", 8}, {"bottom", 8}, {"middle", 4}, {"", 4},  {"left", 4}};
    for (const auto& a : horizontal) EXPECT_EQ(RAdaptText::StringToHAlign(a.text), a.align) << a.text;
    for (const auto& a : vertical) EXPECT_EQ(RAdaptText::StringToVAlign(a.text), a.align) << a.text;
    const struct {
        const char* text;
        float r, g, b, a;
    } colours[] = {
        {"#ff8000", 1.0f, 128 / 255.0f, 0, 1},
        {"#FF8000", 1.0f, 128 / 255.0f, 0, 1},
        {"0000ff", 0, 0, 1, 1},
        {"##12#34#56", 0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 1},
        {"#FFF", 0, 0, 0, 0},
        {"#ff80001", 0, 0, 0, 0},
        {"", 0, 0, 0, 0},
        {"#gg0000", 0, 0, 0, 0},  // not hexadecimal
        {"#12 456", 0, 0, 0, 0},
        {"#-12345", 0, 0, 0, 0},
    };
    // A long text is no colour, and reading it costs no more than a short
    // one (it was rebuilt once per digit).
    const str longText(std::string(size_t(1) << 20, 'a').c_str());
    // Each character is a valid hexadecimal digit, so the length alone has to make this no colour.
    // Alpha 0 is how that shows.
    EXPECT_EQ(RAdaptText::HexToColor(longText).a, 0.0f);
    // Number signs are dropped wherever they stand and exactly six hexadecimal digits must remain.
    // "##12#34#56" leaves 123456, so red is 18 / 255, about 0.07; "#ff80001" leaves seven digits
    // and gives all zeros. A colour that was read has alpha 1.
    for (const auto& c : colours) {
        const TColor got = RAdaptText::HexToColor(c.text);
        EXPECT_NEAR(got.r, c.r, 1e-6) << c.text;
        EXPECT_NEAR(got.g, c.g, 1e-6) << c.text;
        EXPECT_NEAR(got.b, c.b, 1e-6) << c.text;
        EXPECT_NEAR(got.a, c.a, 1e-6) << c.text;
    }
}

// Gives each test a modal window, a set of small assets and silent sound. A test builds a screen
// with Make, moves time with Run and takes the screen away with Remove. `layer` is the sprite
// layer of the latest Make that added one, so it must not be used for a screen built without a
// layer.
class RAdaptTest : public ::testing::Test {
protected:
    void SetUp() override {
        TAudioOutput::SetOpener([]() { return TAudioOutput::OpenSilent(); });
        const bool sound = env.ui.Platform().InitSound();
        // The opener is taken back before the assertion below, which returns from SetUp on failure
        // and would otherwise leave it set for later tests.
        TAudioOutput::SetOpener(nullptr);
        ASSERT_TRUE(sound);
        sounds = env.ui.Platform().GetSoundManager();
        modal = env.PushDialog();
        env.tree.Write("assets/red.png", MakeSolidPng(40, 20, 0xFF0000));
        env.tree.Write("assets/blue.png", MakeSolidPng(10, 10, 0x0000FF));
        env.tree.Write("assets/walk.xml", kWalkXml);
        env.tree.Write("assets/walk.png", MakeSolidPng(72, 20, 0x00FF00));
        ToneSpec tone;
        // The sound test counts on this length to know when the tone has ended.
        tone.seconds = 2.0;
        env.tree.Write("assets/hum.ogg", EncodeOggTone(tone));
        // Scanned after the files are written, as Make does again for the screen file it adds.
        env.tree.Scan();
        MergeStrings(env.ui.Platform().GetStringTable(), {{"title", "Chocolate"}});
    }
    // An adapt window in the modal window with its sprite layer, built for
    // the file text (written as screens/test.xml).
    RAdapt* Make(const std::string& xml, bool withLayer = true) {
        // The same file is written anew on each call, so a test can build several screens one
        // after another.
        env.tree.Write("assets/screens/test.xml", xml);
        env.tree.Scan();
        RAdapt* adapt = new RAdapt;
        modal->AdoptChild(adapt, true);
        TWindowStyle& s = env.Style("{ x = 0, y = 0, w = 800, h = 600, xmlfile = 'screens/test.xml' }");
        adapt->Init(s);
        // The layer has to be a child before PostChildrenInit; with withLayer false the screen is
        // set up without one.
        if (withLayer) {
            layer = new RSpriteLayer;
            layer->SetName("adapt_spritelayer");
            adapt->AdoptChild(Place(layer, 0, 0, 800, 600), true);
        }
        adapt->PostChildrenInit(s);
        return adapt;
    }
    void Remove(RAdapt* adapt) {
        // Taken out of its parent before it is deleted, so the modal window is not left with a
        // pointer to a dead child.
        modal->OrphanChild(adapt);
        delete adapt;
    }
    // Time passes and the platform tasks run.
    void Run(uint64_t ms) {
        // The clock moves first, so that the tasks see the new time, and the sound manager is
        // polled last, after the tasks have started their sounds. The tasks get one pass per call
        // however large `ms` is: Run(999) does not replay the moments in between.
        env.ui.Advance(ms);
        env.ui.Platform().GetTaskList()->DoAll(TTask::kEventPass);
        sounds->HandleNotifications();
    }
    template <class T>
    T* Object(RAdapt* adapt, int index) {
        // The index must be below the number of objects, as nothing checks it here. An object of
        // another type gives null, which is why the tests assert the result.
        auto it = adapt->GetObjects().begin();
        std::advance(it, index);
        return dynamic_cast<T*>(*it);
    }
    TWidgetEnv env;
    TSoundManager* sounds = nullptr;  // the platform's
    TModalWindow* modal = nullptr;
    RSpriteLayer* layer = nullptr;
};

// Covers field reading and stacking in one file: a repeated field, an unknown element, an unknown
// field, a text with defaults and a text with its fields set.
TEST_F(RAdaptTest, ElementsBecomeWindowsInFileOrderUnderTheAnimations) {
    RAdapt* adapt = Make(
        "<?xml version=\"1.0\"?>\n<!-- a screen -->\n<other/>\n"
        "<adapt>\n"
        "  <image><x>10</x><y>20</y><source>red.png</source><alpha>0.5</alpha></image>\n"
        "  <unknown><x>1</x></unknown>\n"
        "  "
        "<image><x>15</x><y>25</y><x>30</x><source>blue.png</source><scale>2</scale><bogus>9</bogus></"
        "image>\n"
        "  <text><label>title</label></text>\n"
        "  <text><label>missing_key</label><x>5</x><y>6</y><width>100</width><height>40</height>"
        "<halign>right</halign><valign>2</valign><fontsize>12</fontsize><padding>3</padding>"
        "<rotation>90</rotation><alpha>0.25</alpha><color>#00ff00</color></text>\n"
        "</adapt>\n<adapt><image><source>red.png</source></image></adapt>\n");
    // Two images and two texts. The <other> and <unknown> elements make no objects, nor does the
    // second <adapt>.
    ASSERT_EQ(adapt->GetObjects().size(), 4u) << "the first adapt element only; unknown elements skipped";
    RAdaptImage* first = Object<RAdaptImage>(adapt, 0);
    RAdaptImage* second = Object<RAdaptImage>(adapt, 1);
    ASSERT_TRUE(first && second);
    // The rectangle holds edges, not a size: 40 x 20 placed at (10, 20) ends at (50, 40).
    EXPECT_EQ(first->GetImage()->GetRect(), TRect(10, 20, 50, 40));
    EXPECT_FLOAT_EQ(first->GetImage()->GetAlpha(), 0.5f);
    // x is given as 15 and then as 30. The 10 x 10 picture at scale 2 is 20 x 20, so the edges are
    // 30 + 20 = 50 and 25 + 20 = 45.
    EXPECT_EQ(second->GetImage()->GetRect(), TRect(30, 25, 50, 45))
        << "the last x wins; the scale sizes the window";

    RAdaptText* plain = Object<RAdaptText>(adapt, 2);
    ASSERT_TRUE(plain && plain->GetTextWindow());
    TText* t = plain->GetTextWindow();
    // With no place or size in the file the text covers the whole 800 x 600 window.
    EXPECT_EQ(t->GetRect(), TRect(0, 0, 800, 600));
    EXPECT_EQ(std::string(t->GetText().c_str()), "Chocolate");
    EXPECT_EQ(std::string(plain->GetFont().c_str()), "fonts/myriad_pro.mvec");
    EXPECT_EQ(plain->GetFontSize(), 20);
    // 1 for the horizontal centre plus 4 for the vertical one.
    EXPECT_EQ(plain->GetHAlign() + plain->GetVAlign(), 5) << "centred both ways";
    EXPECT_EQ(plain->GetColor().a, 0.0f) << "no colour: (0, 0, 0, 0)";

    RAdaptText* styled = Object<RAdaptText>(adapt, 3);
    TText* s = styled->GetTextWindow();
    // 5 + 100 = 105 and 6 + 40 = 46.
    EXPECT_EQ(s->GetRect(), TRect(5, 6, 105, 46));
    EXPECT_EQ(std::string(s->GetText().c_str()), "#####") << "the table's marker for a missing key";
    EXPECT_EQ(styled->GetHAlign(), 2);
    EXPECT_EQ(styled->GetVAlign(), 8);
    // The file's padding field arrives as the text window's line spacing.
    EXPECT_EQ(s->GetLineSpacing(), 3);
    EXPECT_FLOAT_EQ(s->GetAlpha(), 0.25f);
    EXPECT_FLOAT_EQ(styled->GetRotation(), 90.0f);
    EXPECT_FLOAT_EQ(styled->GetColor().g, 1.0f);

    // Front to back: the sprite layer, then the later elements first.
    std::vector<TWindow*> order(adapt->GetChildren().begin(), adapt->GetChildren().end());
    // Four element windows and the sprite layer. Being first in the list, the layer is in front,
    // which puts the animations over pictures and texts.
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order[0], layer);
    EXPECT_EQ(order[1], s);
    EXPECT_EQ(order[2], t);
    EXPECT_EQ(order[3], second->GetImage());
    EXPECT_EQ(order[4], first->GetImage());

    Remove(adapt);  // the element windows go with their objects
}

// An empty file, another root element, an unclosed one and text that is no XML must all leave a
// screen that can still be set up and removed.
TEST_F(RAdaptTest, EmptyMissingAndBrokenFilesGiveEmptyScreens) {
    for (const char* xml : {"", "<screen><image/></screen>", "<adapt>", "not xml at all <<"}) {
        RAdapt* adapt = Make(xml);
        EXPECT_LE(adapt->GetObjects().size(), 0u) << xml;
        Remove(adapt);
    }
    // Built by hand, because Make would write the file that has to be absent here. It also gets no
    // sprite layer, hence the null below.
    RAdapt* none = new RAdapt;
    modal->AdoptChild(none, true);
    TWindowStyle& st = env.Style("{ w = 10, h = 10, xmlfile = 'screens/nothing_here.xml' }");
    none->Init(st);
    none->PostChildrenInit(st);
    EXPECT_TRUE(none->GetObjects().empty());
    EXPECT_EQ(none->GetSpriteLayer(), nullptr);
    Remove(none);
}

TEST_F(RAdaptTest, AnimationsStartAfterTheirDelayOnceOrAgainAndAgain) {
    RAdapt* adapt = Make(
        "<adapt><anim><x>100</x><y>50</y><source>walk.xml</source><delay>1000</delay></anim>"
        "<anim><source>walk.xml</source><delay>300</delay><loop>1</loop></anim></adapt>");
    RAdaptAnim* once = Object<RAdaptAnim>(adapt, 0);
    RAdaptAnim* again = Object<RAdaptAnim>(adapt, 1);
    ASSERT_TRUE(once && again);
    // Both sprites hang in the layer from the start, before either has played.
    EXPECT_EQ(layer->GetRootSprite()->mChildren.size(), 2u);
    // m[2] of the matrix carries the translation, here the x and y from the file.
    EXPECT_FLOAT_EQ(once->GetSprite()->mDrawSpec.mMatrix.m[2].x, 100.0f);
    EXPECT_FLOAT_EQ(once->GetSprite()->mDrawSpec.mMatrix.m[2].y, 50.0f);
    EXPECT_TRUE(once->GetSprite()->mTexture) << "the animation's frames";

    // One millisecond short of the first animation's delay; the Run(1) further down reaches it
    // exactly. This pass is also the first one after the looping animation's 300 ms, so its walk
    // is still going at 1000 ms.
    Run(999);
    EXPECT_FALSE(once->GetSprite()->IsPlaying(-1)) << "not before its delay";
    ASSERT_TRUE(once->GetTask());
    Run(1);
    EXPECT_TRUE(once->GetSprite()->IsPlaying(-1));
    EXPECT_EQ(once->GetTask(), nullptr) << "played once: the task has ended and is gone";
    ASSERT_TRUE(again->GetTask()) << "a looping animation keeps its task";
    EXPECT_TRUE(again->GetSprite()->IsPlaying(-1));

    // The screen goes after a task ended: nothing reaches the deleted task
    // (the sanitizer build would see it), the sprites leave the layer, the
    // looping task is taken off the list and deleted with its animation.
    boost::shared_ptr<TSprite> root = layer->GetRootSprite();
    // `root` is a shared pointer held by the test, so its children can still be looked at once the
    // screen has gone.
    Remove(adapt);
    EXPECT_TRUE(root->mChildren.empty());
    Run(1000);  // the list runs without the tasks
}

TEST_F(RAdaptTest, ALoopingAnimationIsRestartedWithinItsDelayAfterEachRun) {
    // The walk plays three frames of 100 ms.
    RAdapt* adapt =
        Make("<adapt><anim><source>walk.xml</source><delay>1000</delay><loop>1</loop></anim></adapt>");
    RAdaptAnim* anim = Object<RAdaptAnim>(adapt, 0);
    ASSERT_TRUE(anim);
    boost::shared_ptr<TAnimatedSprite> sprite = anim->GetSprite();
    std::vector<bool> playing;  // at 1.0, 1.2, 1.5, 1.9, 2.0, 2.2, 2.5 and 3.0 s
    // The steps add up to the times listed above.
    for (uint64_t step : {1000, 200, 300, 400, 100, 200, 300, 500}) {
        Run(step);
        playing.push_back(sprite->IsPlaying(-1));
    }
    // The walk starts at 1.0 s and lasts 0.3 s, so it plays at 1.0 and 1.2 and is over at 1.5 and
    // 1.9. The delay comes round at 2.0 s and the pattern repeats: playing at 2.0 and 2.2, over at
    // 2.5, started again at 3.0.
    EXPECT_EQ(playing, std::vector<bool>({true, true, false, false, true, true, false, true}));
    EXPECT_TRUE(anim->GetTask()) << "the task stays";
    Remove(adapt);

    // A run still playing when its delay comes round again is not started
    // again: it plays to its end first.
    adapt = Make("<adapt><anim><source>walk.xml</source><delay>200</delay><loop>1</loop></anim></adapt>");
    // The delay of 200 ms is now shorter than the 300 ms walk, so the delay comes round in the
    // middle of a run.
    sprite = Object<RAdaptAnim>(adapt, 0)->GetSprite();
    std::vector<int> frames;  // every 100 ms from 0.2 s on
    for (int i = 0; i < 8; ++i) {
        Run(i == 0 ? 200 : 100);
        frames.push_back(sprite->IsPlaying(-1) ? sprite->GetCurrentFrame() : -1);
    }
    // The samples are taken from 0.2 to 0.9 s. The run that starts at 0.2 s is matched by the next
    // one at 0.6 s: the round at 0.4 s passes without a start, which makes the cycle two delays
    // long, 400 ms.
    EXPECT_EQ(frames, std::vector<int>({2, 0, -1, -1, 2, 0, -1, -1}))
        << "the frame shown, -1 when not playing: at 0.4 s the run was still in its last frame";
    Remove(adapt);
}

// Three cases side by side: a looping sound, one that plays once, and one whose file does not
// exist. The stream count tells which of them are sounding.
TEST_F(RAdaptTest, SoundsStartAfterTheirDelayAndStopWhenTheScreenGoes) {
    RAdapt* adapt = Make(
        "<adapt><sound><source>hum.ogg</source><delay>200</delay><loop>1</loop></sound>"
        "<sound><source>hum.ogg</source><delay>100</delay></sound>"
        "<sound><source>no_such_sound.ogg</source></sound></adapt>");
    RAdaptSound* loop = Object<RAdaptSound>(adapt, 0);
    RAdaptSound* once = Object<RAdaptSound>(adapt, 1);
    RAdaptSound* missing = Object<RAdaptSound>(adapt, 2);
    EXPECT_EQ(sounds->GetStreamCount(), 0u);
    // 100 ms reaches the second sound's delay but not the first one's 200 ms. The third has no
    // delay, so its task has had its turn as well.
    Run(100);
    EXPECT_EQ(once->GetTask(), nullptr) << "started and ended";
    EXPECT_EQ(missing->GetTask(), nullptr) << "nothing to play: ended";
    EXPECT_FALSE(missing->GetSound());
    EXPECT_TRUE(once->GetSound()) << "kept, so that it plays";
    EXPECT_EQ(sounds->GetStreamCount(), 1u);
    // Now at 200 ms, where the looping sound starts beside the one already playing.
    Run(100);
    EXPECT_TRUE(loop->GetInstance());
    EXPECT_EQ(sounds->GetStreamCount(), 2u);
    // At 3200 ms in all, the tone begun at 100 ms has been over since about 2100 ms.
    Run(3000);
    EXPECT_EQ(sounds->GetStreamCount(), 1u) << "the two-second sound ended, the looping one plays on";
    Remove(adapt);
    // Gives the sound manager another poll before the streams are counted.
    Run(16);
    EXPECT_EQ(sounds->GetStreamCount(), 0u) << "the looping sound stopped with its screen";
}

// The animation object and its sprite still exist, so the rest of the screen need not treat the
// missing layer as a failed load.
TEST_F(RAdaptTest, WithoutASpriteLayerAnimationsAreNotShown) {
    RAdapt* adapt = Make("<adapt><anim><source>walk.xml</source></anim></adapt>", false);
    RAdaptAnim* anim = Object<RAdaptAnim>(adapt, 0);
    ASSERT_TRUE(anim);
    // The element has no delay, so with a layer one pass would have been enough to start it.
    Run(10);
    EXPECT_FALSE(anim->GetSprite()->IsPlaying(-1));
    Remove(adapt);
}

TEST_F(RAdaptTest, WindowsTakenOutOfTheScreenAreForgottenAndEmptyNamesReachNone) {
    RAdapt* adapt = Make(
        "<adapt><text><label>title</label><x>2147483600</x><y>-2147483600</y></text>"
        "<text><label>title</label></text><image><source>red.png</source></image></adapt>");
    RAdaptText* far = Object<RAdaptText>(adapt, 0);
    RAdaptText* text = Object<RAdaptText>(adapt, 1);
    RAdaptImage* image = Object<RAdaptImage>(adapt, 2);
    ASSERT_TRUE(far && text && image && far->GetTextWindow() && text->GetTextWindow() && image->GetImage());
    // Placed from the file near the int range: the edges hold.
    EXPECT_EQ(far->GetTextWindow()->GetRect(), TRect(2147483600, -2147483600, INT_MAX, -2147483600 + 600));

    // A script's DestroyWindow with no name finds none of the screen's
    // (unnamed) windows.
    EXPECT_EQ(LuaRun(env.L(), "DestroyWindow('') DestroyWindow(nil)"), "");
    // Destroyed windows are deleted in the idle pass, so it has to run before the count can show
    // that none was taken.
    env.ui.Send(TEvent::kIdle);
    EXPECT_EQ(adapt->GetChildren().size(), 4u) << "three element windows and the sprite layer";

    // Others take a window out and delete it, or keep it elsewhere: the
    // screen forgets both and deletes neither when it goes.
    TText* doomed = text->GetTextWindow();
    adapt->OrphanChild(doomed);
    // The deletion waits for the idle event below, yet the text object must already have let go of
    // the window here.
    env.Manager()->SafeDestroyWindow(doomed);
    EXPECT_EQ(text->GetTextWindow(), nullptr);
    env.ui.Send(TEvent::kIdle);  // deleted
    // The pointer is fetched first, since GetImage gives null once the window has been taken out.
    TImage* kept = image->GetImage();
    adapt->OrphanChild(kept);
    modal->AdoptChild(kept, true);
    EXPECT_EQ(image->GetImage(), nullptr);
    // The image object holds no window any more, so deleting it must leave `kept` alone. The
    // doomed text window is gone already, and a second delete of it would happen here if the
    // screen still knew it.
    Remove(adapt);
    EXPECT_EQ(kept->GetParent(), modal) << "still alive where it went";
    // The window no longer belongs to a screen, so the test takes it out of the modal window and
    // deletes it itself.
    modal->OrphanChild(kept);
    delete kept;
}

}  // namespace
