// The scrollable's interior: positions, ticks, both directions, a linked
// slider and interiors too small to scroll.
#include "kit/control/rscrollable.h"

#include <memory>

#include <gtest/gtest.h>

#include "core/ui/message.h"
#include "core/ui/slider.h"
#include "gklib/core/ui/widgetenv.h"

namespace {

// Each test builds a scrollable under a pushed dialog, lets its fill callback add the children,
// and then scrolls by ticks, by position or through a linked slider. Offsets follow one rule: the
// interior's top or left is minus the position times the interior's size less the view's, with
// positions held between 0 and 1. Children have to be adopted between Init and PostChildrenInit,
// the order Make keeps, so that the second call finds them when the interior is set up.
class RScrollableTest : public ::testing::Test {
protected:
    void SetUp() override { modal = env.PushDialog(); }
    // A scrollable of w x h whose children come from `fill`, then built
    // from the style.
    template <class Fill>
    RScrollable* Make(const std::string& style, Fill fill) {
        RScrollable* s = new RScrollable;
        modal->AdoptChild(s, true);
        // One style object serves both init calls, so the scrollable sees the same settings before
        // and after its children arrive.
        TWindowStyle& st = env.Style(style);
        s->Init(st);
        fill(s);
        s->PostChildrenInit(st);
        return s;
    }
    TWidgetEnv env;
    TModalWindow* modal = nullptr;
};

TEST_F(RScrollableTest, AVerticalInteriorScrollsByPositionAndTicks) {
    RScrollable* s = Make("{ w = 100, h = 100 }", [](RScrollable* w) {
        w->AdoptChild(Place(new TWindow, 0, 0, 100, 150), true);
        w->AdoptChild(Place(new TWindow, 0, 150, 100, 300), true);
    });
    // The test handed both windows to the scrollable itself; by now they sit in the interior,
    // whose height reaches the lower child's bottom edge at 300.
    RWindow* interior = s->GetInterior();
    ASSERT_EQ(interior->GetParent(), s);
    EXPECT_EQ(s->GetChildren().front(), interior) << "the front child";
    EXPECT_EQ(interior->GetChildren().size(), 2u);
    EXPECT_EQ(interior->GetWindowHeight(), 300u);
    EXPECT_FLOAT_EQ(s->GetTick(), 50.0f);

    // The range is 300 - 100 = 200 pixels, so a tick of 50 moves the position by 50 / 200 = 0.25
    // and the top to -0.25 * 200 = -50.
    s->ScrollForward();
    EXPECT_FLOAT_EQ(s->GetPosition(), 0.25f);
    EXPECT_EQ(interior->GetRect().top, -50);
    // Positions outside 0 to 1 are clamped: 2.0 ends at 1.0, the full 200 pixels, and -1.0 further
    // down ends at the top.
    s->SetInteriorPosition(2.0f);
    EXPECT_FLOAT_EQ(s->GetPosition(), 1.0f);
    EXPECT_EQ(interior->GetRect().top, -200);
    EXPECT_EQ(interior->GetRect().left, 0);
    s->ScrollBack();
    EXPECT_FLOAT_EQ(s->GetPosition(), 0.75f);
    EXPECT_EQ(interior->GetRect().top, -150);
    s->SetInteriorPosition(-1.0f);
    EXPECT_EQ(interior->GetRect().top, 0);
}

TEST_F(RScrollableTest, AHorizontalInteriorScrollsAlongX) {
    RScrollable* s = Make("{ w = 100, h = 100, vscroll = false, tick = 20 }",
                          [](RScrollable* w) { w->AdoptChild(Place(new TWindow, 0, 10, 300, 60), true); });
    // Here the range is 300 - 100 = 200 pixels across, so the style's tick of 20 gives 20 / 200 =
    // 0.1.
    s->ScrollForward();
    EXPECT_FLOAT_EQ(s->GetPosition(), 0.1f);
    EXPECT_EQ(s->GetInterior()->GetRect().left, -20);
    s->SetInteriorPosition(1.0f);
    EXPECT_EQ(s->GetInterior()->GetRect().left, -200);
    EXPECT_EQ(s->GetInterior()->GetRect().top, 0) << "the other axis stays";
}

TEST_F(RScrollableTest, TheFirstSliderAndTheExceptedChildrenStayOutside) {
    TSlider* first = nullptr;
    TSlider* second = nullptr;
    RScrollable* s = Make("{ w = 100, h = 100, except = { 'title' } }", [&](RScrollable* w) {
        TWindow* title = Place(new TWindow, 0, 0, 100, 10);
        title->SetName("title");
        w->AdoptChild(title, true);
        w->AdoptChild(Place(new TWindow, 0, 0, 80, 500), true);
        second = new TSlider;
        w->AdoptChild(Place(second, 0, 0, 10, 100), true);
        first = new TSlider;  // adopted last: the front child, visited first
        w->AdoptChild(Place(first, 90, 0, 100, 100), true);
    });
    // Only one slider is linked, the first one met among the children. As the front child is
    // visited first, adoption order decides which one that is.
    EXPECT_EQ(s->GetSlider(), first);
    EXPECT_EQ(first->GetParent(), s);
    EXPECT_EQ(second->GetParent(), s->GetInterior()) << "a second slider is moved in";
    EXPECT_EQ(s->GetChildWindow("title", 1)->GetParent(), s);
    EXPECT_EQ(s->GetChildren().size(), 3u) << "interior, title, the linked slider";

    // The 500 pixel child leaves a range of 400, so a slider value of 0.5 puts the interior's top
    // at -200.
    first->SetValue(0.5f, false);  // tells its parent
    EXPECT_FLOAT_EQ(s->GetPosition(), 0.5f);
    EXPECT_EQ(s->GetInterior()->GetRect().top, -200);
    s->ScrollForward();
    EXPECT_FLOAT_EQ(first->GetValue(), s->GetPosition()) << "the slider follows";
    TMessage released(TMessage::kSliderMouseUp, str("slider"), nullptr);
    EXPECT_FALSE(s->OnMessage(&released)) << "only a value change is the scrollable's";
}

TEST_F(RScrollableTest, ASliderOrInteriorTakenOutIsForgotten) {
    // The window library's DestroyWindow takes a named window out of its
    // parent and deletes it later: the scrollable must not reach it again.
    TSlider* slider = nullptr;
    RScrollable* s = Make("{ w = 100, h = 100 }", [&](RScrollable* w) {
        w->AdoptChild(Place(new TWindow, 0, 0, 80, 300), true);
        slider = new TSlider;
        slider->SetName("scrollbar");
        w->AdoptChild(Place(slider, 90, 0, 100, 100), true);
    });
    ASSERT_EQ(s->GetSlider(), slider);
    // Orphaning comes before the delete, so the scrollable can drop its slider pointer while the
    // object still exists.
    s->OrphanChild(slider);
    delete slider;
    EXPECT_EQ(s->GetSlider(), nullptr);
    s->ScrollForward();  // no slider to follow (the sanitizer build sees any use of it)
    EXPECT_FLOAT_EQ(s->GetPosition(), 0.25f);
    EXPECT_EQ(s->GetInterior()->GetRect().top, -50);

    // The interior goes the same way, and afterwards both scroll calls must cope with having
    // nothing to move.
    RWindow* interior = s->GetInterior();
    s->OrphanChild(interior);
    delete interior;
    EXPECT_EQ(s->GetInterior(), nullptr);
    s->SetInteriorPosition(1.0f);
    s->ScrollBack();
    // The test keeps ownership of this window because AddToInterior refuses it; the unique_ptr
    // frees it at the end.
    std::unique_ptr<TWindow> loose(Place(new TWindow, 0, 0, 10, 10));
    EXPECT_FALSE(s->AddToInterior(loose.get())) << "no interior to take it";
    // The dialog has to let go of the scrollable before the delete, or it would keep a pointer to
    // a dead child.
    modal->OrphanChild(s);
    delete s;  // nothing is deleted twice
}

TEST_F(RScrollableTest, AnInteriorNoLargerThanTheViewNeverScrolls) {
    // One interior is shorter than the view and one fits exactly. With 100 in 100 the range is 0,
    // where dividing a tick by the range would give no usable position.
    for (int height : {60, 100}) {
        TSlider* slider = nullptr;
        RScrollable* s = Make("{ w = 100, h = 100 }", [&](RScrollable* w) {
            w->AdoptChild(Place(new TWindow, 0, 0, 100, height), true);
            slider = new TSlider;
            w->AdoptChild(Place(slider, 90, 0, 100, 100), true);
        });
        s->ScrollForward();
        EXPECT_FLOAT_EQ(s->GetPosition(), 0.0f) << height;
        s->ScrollBack();
        s->SetInteriorPosition(0.5f);
        EXPECT_FLOAT_EQ(s->GetPosition(), 0.0f) << height;
        EXPECT_FLOAT_EQ(slider->GetValue(), 0.0f) << height;
        EXPECT_EQ(s->GetInterior()->GetRect().top, 0) << height;
    }
}

}  // namespace
