// The thought bubble: where bubbles are stacked, how they are tinted, the
// fade and slide after serving, moods and clearing.
#include "game/customers/vthoughtbubble.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/app/vvaluemanager.h"
#include "game/scene/vspritemanager.h"
#include "game/scene/vtinteffect.h"
#include "tests/game/scene/vobjectfixture.h"

namespace {

// Runs a thought bubble inside a sprite manager on a clock the test moves by hand. The fixture
// loads a bubble asset with a default, a happy and an angry state from an inline Lua table. Tests
// queue orders with AddOrder, serve them with NextBubble and let Frames update and draw the scene,
// so that fades and slides make progress. Results are read back through GetBubbles. Settings such
// as thought_tint and transition_time live in the VValueManager singleton and are set before the
// orders are added.
class ThoughtBubbleTest : public ObjectTest {
protected:
    ThoughtBubbleTest() {
        // Starts from a fresh value manager, so a tint or transition time set by an earlier test
        // cannot carry over.
        VValueManager::DestroyInstance();
        Fake("bubble.png");
        Fake("bubble_happy.png");
        Fake("bubble_angry.png");
        Fake("choc.png");
        bubble = VThoughtBubble::Create();
        bubble->LoadFromTable(
            Def("def = {assets = {anim = false, bubble_single = {{file = 'bubble.png'},"
                " {state = 'happy', file = 'bubble_happy.png'}, {state = 'angry', file = "
                "'bubble_angry.png'}}}}"));
        // The bubble, the scene and the items all run on the one clock that Frames advances, so
        // one step moves every fade and slide together.
        bubble->SetClock(&env.clock);
        scene = VSpriteManager::Create();
        scene->SetClock(&env.clock);
        scene->AddObject(bubble);
    }
    ~ThoughtBubbleTest() override { VValueManager::DestroyInstance(); }

    boost::shared_ptr<VObject> Item() {
        boost::shared_ptr<VObject> item = VObject::Create("", "chocolate", 0);
        item->SetClock(&env.clock);
        return item;
    }
    // `ms` of frames of 16 ms.
    void Frames(unsigned ms) {
        // Whole frames only, so the time rounds up to a multiple of 16: 400 gives 25 frames, 96
        // gives 6, and 10 would still give one.
        for (unsigned t = 0; t < ms; t += 16) {
            env.Advance(16);
            scene->UpdateObjects();
            scene->Draw();  // fades take their alpha to the sprite when drawn
        }
    }
    // The entry must still hold its object: a served bubble keeps its entry but loses the pointer,
    // and this would then dereference null.
    static TVec2 At(const VThoughtBubble::Bubble& b) { return b.second->GetPosition(); }

    boost::shared_ptr<VThoughtBubble> bubble;
    boost::shared_ptr<VSpriteManager> scene;
};

TEST_F(ThoughtBubbleTest, BubblesStackBehindAndUpLeftAndTheUnavailableOneIsReddish) {
    VValueManager::GetInstance()->SetValue("thought_tint", 0.5f, false);
    boost::shared_ptr<VObject> first = Item(), second = Item(), third = Item();
    bubble->AddOrder(first, "chocolate", true);
    bubble->AddOrder(second, "chocolate", false);
    bubble->AddOrder(third, "sauce", true);
    ASSERT_EQ(bubble->GetBubbles().size(), 3u);
    // Each further order sits 5 units further up and left and one layer lower, so the third is at
    // (-10, -10) on layer -2. The flag is the inverse of AddOrder's last argument. The colour
    // columns are compared only in the unavailable row, where blue has to match green.
    const struct {
        float xy;
        int layer;
        int unavailable;
        float red, green;
    } table[] = {{0, 0, 0, 1, 1}, {-5, -1, 1, 1, 0.75f}, {-10, -2, 0, 1, 1}};
    for (int i = 0; i < 3; ++i) {
        const VThoughtBubble::Bubble& b = bubble->GetBubbles()[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(b.first, table[i].unavailable);
        EXPECT_EQ(At(b).x, table[i].xy);
        EXPECT_EQ(At(b).y, table[i].xy);
        EXPECT_EQ(b.second->mLayer, table[i].layer);
        EXPECT_TRUE(b.second->IsLeaf());
        if (table[i].unavailable) {
            EXPECT_EQ(b.second->mDrawSpec.mTint.r, table[i].red);
            EXPECT_EQ(b.second->mDrawSpec.mTint.g, table[i].green);
            EXPECT_EQ(b.second->mDrawSpec.mTint.b, table[i].green);
        }
    }
    // The item hangs below its own bubble object, so it moves and goes with that bubble.
    EXPECT_EQ(first->GetParent(), bubble->GetBubbles()[0].second);
    EXPECT_TRUE(first->IsLeaf());
    EXPECT_EQ(third->GetParent(), bubble->GetBubbles()[2].second);
}

TEST_F(ThoughtBubbleTest, ServingFadesTheFrontOutAndTheNextSlidesForwardLosingItsTint) {
    VValueManager::GetInstance()->SetValue("thought_tint", 0.5f, false);
    bubble->AddOrder(Item(), "chocolate", true);
    bubble->AddOrder(Item(), "chocolate", true);
    // These pointers keep both objects alive after the bubble has let go of the served one, so its
    // lost parent can still be checked.
    boost::shared_ptr<VObject> front = bubble->GetBubbles()[0].second;
    boost::shared_ptr<VObject> back = bubble->GetBubbles()[1].second;
    Frames(400);  // both faded in, the back one tinted
    EXPECT_EQ(At(bubble->GetBubbles()[1]).x, -5);

    EXPECT_TRUE(bubble->NextBubble());
    // Six frames have to land inside the slide from -5 to 0 and before the fade-out ends; the 400
    // ms that follow have to outlast both.
    Frames(96);
    const TVec2 halfway = back->GetPosition();
    EXPECT_GT(halfway.x, -5) << "it moves forward";
    EXPECT_LT(halfway.x, 0) << "but not in one step";
    EXPECT_EQ(halfway.x, halfway.y);
    EXPECT_EQ(front->GetParent(), bubble) << "still fading";
    Frames(400);
    EXPECT_EQ(back->GetPosition().x, 0);
    EXPECT_EQ(back->GetPosition().y, 0);
    EXPECT_FALSE(bubble->GetBubbles()[0].second) << "the served bubble is gone";
    EXPECT_FALSE(front->GetParent());
    EXPECT_EQ(bubble->GetBubbles().size(), 2u) << "its entry stays";

    // The second order was already in front, so this call serves the last one, and false says that
    // no bubble follows.
    EXPECT_FALSE(bubble->NextBubble()) << "nothing left";
}

TEST_F(ThoughtBubbleTest, WithoutTransitionTimeTheBubbleJumpsIntoPlace) {
    // Zero is the edge case of a timed slide: a single frame has to bring the second bubble
    // exactly to 0, with no position left part of the way.
    VValueManager::GetInstance()->SetValue("transition_time", 0, false);
    bubble->AddOrder(Item(), "chocolate", true);
    bubble->AddOrder(Item(), "chocolate", true);
    bubble->NextBubble();
    Frames(16);
    // The second order is still at index 1 because served entries are not erased. The check is
    // fatal since At dereferences the pointer.
    ASSERT_TRUE(bubble->GetBubbles()[1].second);
    EXPECT_EQ(At(bubble->GetBubbles()[1]).x, 0);
    EXPECT_EQ(At(bubble->GetBubbles()[1]).y, 0);
}

TEST_F(ThoughtBubbleTest, MoodsPickTheBubbleStatesWithDefaultAsFallback) {
    bubble->AddOrder(Item(), "chocolate", true);
    // The fixture's asset has no neutral state, so kNeutral shows the default one, while the
    // numbers 0 and 9 both come out as happy.
    const struct {
        int mood;
        const char* state;
    } table[] = {{kHappy, "happy"}, {kAngryMood, "angry"}, {kNeutral, "default"}, {0, "happy"}, {9, "happy"}};
    for (const auto& row : table) {
        bubble->SetMood(row.mood);
        EXPECT_STREQ(bubble->GetBubbles()[0].second->GetCurrentState().c_str(), row.state) << row.mood;
    }
    // The asset has no states of these names either, so the mapping is checked directly and not
    // through a bubble.
    EXPECT_STREQ(VThoughtBubble::StateForMood(kContent).c_str(), "content");
    EXPECT_STREQ(VThoughtBubble::StateForMood(kAnnoyed).c_str(), "annoyed");
}

TEST_F(ThoughtBubbleTest, ClearStartsAgainInFrontAndAMenuAloneEndsWithNextBubble) {
    bubble->AddOrder(Item(), "menu", true);
    bubble->AddOrder(Item(), "chocolate", true);
    bubble->NextBubble();
    bubble->Clear();
    EXPECT_TRUE(bubble->GetBubbles().empty());
    EXPECT_TRUE(bubble->GetChildren().empty());
    EXPECT_EQ(bubble->GetCurrent(), 0);
    EXPECT_FALSE(bubble->NextBubble()) << "after Clear nothing is shown";

    bubble->Clear();
    bubble->AddOrder(Item(), "menu", true);
    const VThoughtBubble::Bubble& menu = bubble->GetBubbles()[0];
    // Stacking starts over after Clear: had the two earlier orders still counted, this card would
    // be at -10 on layer -2.
    EXPECT_EQ(At(menu).x, 0);
    EXPECT_EQ(menu.second->mLayer, 0);
    EXPECT_FALSE(bubble->NextBubble()) << "the menu card was the only bubble";
}

TEST_F(ThoughtBubbleTest, WithoutTheBubbleAssetNothingIsAdded) {
    // No table is loaded here, so there is no bubble picture, and AddOrder must leave the list
    // empty and not add an entry without an object.
    boost::shared_ptr<VThoughtBubble> bare = VThoughtBubble::Create();
    bare->AddOrder(Item(), "chocolate", true);
    EXPECT_TRUE(bare->GetBubbles().empty());
}

}  // namespace
