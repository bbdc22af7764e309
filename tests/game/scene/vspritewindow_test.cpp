// The sprite window: class identity, its scene on the modal window's clock,
// one screen invalidator however often it starts (and none left behind when
// it goes), the focus taken when it is built, and mouse and key forwarding.
#include "game/scene/vspritewindow.h"

#include <gtest/gtest.h>

#include "core/platform/tasklist.h"
#include "core/ui/windowanim.h"
#include "game/scene/vspritemanager.h"
#include "gklib/core/ui/widgetenv.h"
#include "kit/util/rscreeninvalidator.h"
#include "tests/game/scene/spritemanagerfixture.h"

namespace {

// These tests place a sprite window in a modal window and check what ties the two together: the
// clock, the redraw task, the animation, the focus and the input. Make builds a window the way the
// window system does, adopting it before the init calls, and Frame moves the time on and runs the
// modal window's tasks, which in turn update the scene. Mouse calls therefore need a Frame before
// a press can find its sprite. Box sprites log what the window passes on to its scene.
class SpriteWindowTest : public ::testing::Test {
protected:
    void SetUp() override { modal = env.PushDialog(); }
    VSpriteWindow* Make(TWindow* parent, const char* style = "{ x = 0, y = 0, w = 800, h = 600 }") {
        VSpriteWindow* w = static_cast<VSpriteWindow*>(TWindow::CreateFromId(VSpriteWindow::ClassId()));
        // The parent comes first so that the window already has a modal window above it when the
        // init calls run; without one, Start starts nothing.
        if (parent) parent->AdoptChild(w, true);
        TWindowStyle& s = env.Style(style);
        w->Init(s);
        w->PostChildrenInit(s);
        return w;
    }
    // One frame of the modal window's tasks after `ms`.
    void Frame(uint64_t ms = 16) {
        env.ui.Advance(ms);
        // The list is run directly, even while another modal window covers this one. The test of
        // the covered window relies on that.
        modal->GetTaskList()->DoAll(TTask::kEventPass);
    }
    TWidgetEnv env;
    TModalWindow* modal = nullptr;
};

TEST_F(SpriteWindowTest, ItIsASpriteWindowAndNotOpaque) {
    // This window is not adopted by a parent, so the test owns it.
    std::unique_ptr<TWindow> made(VSpriteWindowDynamicCreate());
    EXPECT_STREQ(made->GetTypeName(), "VSpriteWindow");
    EXPECT_TRUE(made->IsKindOf(VSpriteWindow::ClassId()));
    EXPECT_TRUE(made->IsKindOf(RWindow::ClassId()));
    EXPECT_TRUE(made->IsKindOf(TImage::ClassId()));
    EXPECT_FALSE(made->IsKindOf(TModalWindow::ClassId()));
    EXPECT_EQ(made->GetFlags() & TWindow::kWindowOpaque, 0u);
    VSpriteWindow* window = made->GetCast<VSpriteWindow>();
    ASSERT_TRUE(window);
    EXPECT_STREQ(window->GetName().c_str(), "sprite_window");
    EXPECT_STREQ(window->GetManager()->GetWindowName().c_str(), "sprite_window");
    // Renaming the window must rename its scene too, since the manager keeps a window name of its
    // own.
    window->SetName("shop");
    EXPECT_STREQ(window->GetName().c_str(), "shop");
    EXPECT_STREQ(window->GetManager()->GetWindowName().c_str(), "shop");
    EXPECT_FALSE(window->GetInvalidator());
    window->Start();
    EXPECT_FALSE(window->GetInvalidator()) << "no modal window: nothing starts";
}

// Built in a modal window: the scene takes the modal window's clock and the
// window's name, one invalidator runs in the modal window's list, the
// animation runs also in draw passes, and the focus is taken.
TEST_F(SpriteWindowTest, BuildingStartsTheSceneInItsModalWindow) {
    TProbe* before = new TProbe(&env.log, "before");
    modal->AdoptChild(before, true);
    env.Manager()->SetFocusWindow(before);
    // Giving the probe the focus may have logged something. The log starts empty here so that a
    // later entry could come from the new window taking the focus.
    env.log.clear();

    VSpriteWindow* w = Make(modal, "{ name = 'map', x = 0, y = 0, w = 800, h = 600 }");
    boost::shared_ptr<VSpriteManager> scene = w->GetManager();
    EXPECT_EQ(scene->GetClock(), modal->GetClock());
    EXPECT_STREQ(scene->GetWindowName().c_str(), "map");
    EXPECT_EQ(scene->GetParentWindow(), w);
    RScreenInvalidator* task = w->GetInvalidator();
    ASSERT_TRUE(task);
    EXPECT_TRUE(modal->GetTaskList()->Contains(task));
    ASSERT_TRUE(w->GetWindowAnim());
    EXPECT_TRUE(w->GetWindowAnim()->Ready(TTask::kDrawPass)) << "run in draw passes too";
    EXPECT_EQ(env.Manager()->GetFocusWindow(), w);
    EXPECT_TRUE(env.log.empty()) << "the previous focus window is not told";

    // A second Start leaves one invalidator.
    const unsigned tasks = modal->GetTaskList()->Count();
    // The invalidator is asked for again instead of reusing the earlier pointer, because a second
    // Start may have replaced it. The unchanged task count shows that none was added.
    w->Start();
    EXPECT_TRUE(modal->GetTaskList()->Contains(w->GetInvalidator()));
    EXPECT_EQ(modal->GetTaskList()->Count(), tasks);

    // The window goes: its invalidator leaves the modal window's list, and
    // its roots leave the scene.
    SceneLog log;
    boost::shared_ptr<BoxSprite> root = BoxSprite::Make(&log, "root", 10, 10);
    w->AddObject(root);
    w->AddObject(boost::shared_ptr<VSprite>());
    EXPECT_EQ(w->FindSpriteByName("root"), root);
    EXPECT_EQ(root->GetManager(), scene);
    // Kept now, because the window cannot be asked for it after the delete.
    RScreenInvalidator* last = w->GetInvalidator();
    // Detached before the delete, so that the modal window does not keep a child that is gone.
    modal->OrphanChild(w);
    delete w;
    EXPECT_FALSE(modal->GetTaskList()->Contains(last)) << "no redraws forced for a window that is gone";
    // The test still holds both the scene and the root, so neither has been destroyed. The cleared
    // link shows that the window takes its roots out of the scene when it goes.
    EXPECT_FALSE(root->GetManager());
}

TEST_F(SpriteWindowTest, TheSceneRunsOnTheModalWindowsClockAndStopsWhenCovered) {
    VSpriteWindow* w = Make(modal);
    SceneLog log;
    boost::shared_ptr<BoxSprite> root = BoxSprite::Make(&log, "root", 100, 100);
    w->AddObject(root);
    EXPECT_EQ(root->GetSpriteClock(), modal->GetClock());
    w->OnMouseMove(TPoint(10, 10));
    Frame();
    Frame();
    EXPECT_EQ(w->GetManager()->GetHoverSprite(), root) << "the animation updates the scene";
    // The hover time is compared with this value, so the check does not depend on how much time
    // the first frames counted.
    const unsigned hover = root->lastHover;
    Frame();
    EXPECT_EQ(root->lastHover, hover + 16);

    TModalWindow* cover = env.PushDialog("cover");
    // The modal window's tasks still run, but its clock stands under the cover. Had it kept going,
    // the hover time would have grown by 500.
    env.ui.Advance(500);
    modal->GetTaskList()->DoAll(TTask::kEventPass);
    EXPECT_EQ(root->lastHover, hover + 16) << "the covered modal window's clock stands";

    // Moved under the other modal window: its clock.
    modal->OrphanChild(w);
    // Adoption by another modal window switches the scene to that window's clock, and the roots
    // follow, so sprites do not go on reading the clock of the window they left.
    cover->AdoptChild(w, true);
    EXPECT_EQ(w->GetManager()->GetClock(), cover->GetClock());
    EXPECT_EQ(root->GetSpriteClock(), cover->GetClock());
    cover->OrphanChild(w);
    EXPECT_TRUE(w->OnNewParent());
    EXPECT_EQ(w->GetManager()->GetClock(), nullptr) << "no modal window: no clock";
    delete w;
}

TEST_F(SpriteWindowTest, MouseAndKeysGoToTheScene) {
    VSpriteWindow* w = Make(modal);
    SceneLog log;
    boost::shared_ptr<BoxSprite> button = BoxSprite::Make(&log, "button", 50, 50);
    button->SetPosition(TVec2(100, 100));
    button->SetClickable(true);
    w->AddObject(button);

    EXPECT_FALSE(w->OnMouseMove(TPoint(10, 10)));
    Frame();
    // The button covers 100 to 150 on both axes, so the hit test at (10,10) found no sprite. The
    // window passes on the scene's answer and leaves the press to others.
    EXPECT_FALSE(w->OnMouseDown(TPoint(10, 10))) << "no sprite took it";
    EXPECT_FALSE(w->OnMouseUp(TPoint(10, 10)));
    w->OnMouseMove(TPoint(120, 110));
    Frame();
    EXPECT_TRUE(w->OnMouseDown(TPoint(120, 110)));
    EXPECT_TRUE(w->OnMouseUp(TPoint(120, 110)));
    // Positions are relative to the button: 120 - 100 = 20 and 110 - 100 = 10. The release answers
    // true and brings the click with it.
    EXPECT_EQ(log, (SceneLog{"button enter", "button move 20,10", "button down 20,10", "button up 20,10",
                             "button click"}));

    // The key switches the overlay and still answers false, so a true result must not be expected
    // as a sign that it had an effect.
    EXPECT_FALSE(w->OnKeyDown('T', 2)) << "the key goes on";
    EXPECT_EQ(w->GetManager()->GetDebugFlags(), VSpriteManager::kDebugAssetStatus);
    EXPECT_FALSE(w->OnKeyDown('s', 2));
    EXPECT_EQ(w->GetManager()->GetDebugFlags(), 3u);
    w->Reset();
    EXPECT_EQ(w->GetManager()->GetDebugFlags(), 0u);

    // Through the window system: a click at screen coordinates.
    log.clear();
    env.ui.Send(TEvent::kMouseMove, 130, 130);
    Frame();
    env.ui.Send(TEvent::kMouseDown, 130, 130);
    env.ui.Send(TEvent::kMouseUp, 130, 130);
    // No enter or leave appears although Reset moved the pointer away: the new move arrives before
    // the next frame, so the hit test finds the button still hovered. The position is 130 - 100 =
    // 30.
    EXPECT_EQ(log, (SceneLog{"button move 30,30", "button down 30,30", "button up 30,30", "button click"}));

    w->RemoveObject(button);
    EXPECT_FALSE(w->FindSpriteByName("button"));
    EXPECT_EQ(w->GetDrawSpec(), w->GetManager()->GetDrawSpec());
}

}  // namespace
