// A button's looks on the screen (one picture per layer, the label over
// all of them) and its click mask, which needs a lockable texture.
#include "core/ui/button.h"

#include <gtest/gtest.h>

#include "core/ui/text.h"
#include "gklib/core/ui/uiglenv.h"

namespace {

// Puts known pictures on disk, builds a button in a modal dialog, and judges it by pixels read
// back from the drawn frame or by its answers to clicks. SetUp needs a working GL context, and a
// GL error left by any step fails the test in TearDown.
class ButtonDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(env.gl.Ready());
        env.tree.Write("assets/normal.png", MakeSolidPng(40, 20, 0xFF0000));
        env.tree.Write("assets/pressed.png", MakeSolidPng(40, 20, 0x00FF00));
        env.tree.Write("assets/hover.png", MakeSolidPng(40, 20, 0x0000FF));
        // Four columns: (19, 19, 19) and black are not clickable, (20, 0, 0)
        // and white are.
        env.tree.Write("assets/mask.png",
                       MakeRgbaPng(4, 1, {0xFF131313, 0xFF140000, 0xFF000000, 0xFFFFFFFF}));
        // The scan comes after the writes, so that it finds every picture the styles name.
        env.tree.Scan();
        dialog = new TModalWindow;
        env.ui.Manager()->PushModal(dialog);
    }
    void TearDown() override { EXPECT_EQ(env.gl.GLError(), 0u); }
    // The label has to be adopted between Init and PostChildrenInit, so that PostChildrenInit
    // finds it among the children and shows it over every layer.
    TButton* Make(const std::string& style, bool label) {
        TButton* b = new TButton;
        dialog->AdoptChild(b, true);
        TWindowStyle& s = env.Style(style);
        b->Init(s);
        if (label) {
            TText* text = new TText(true);
            text->SetName("label");
            b->AdoptChild(text, true);
            text->Init(
                env.Style("{ w = 40, h = 20, flags = 5, label = 'Go', font = { nil, 16, { 1, 1, 1, 1 } } }"));
        }
        b->PostChildrenInit(s);
        return b;
    }

    TUiGlEnv env;
    TModalWindow* dialog = nullptr;
};

TEST_F(ButtonDrawing, EachStateShowsItsPictureUnderTheLabel) {
    TButton* b = Make("{ x = 100, y = 100, graphics = { 'normal.png', 'pressed.png', 'hover.png' } }", true);
    const TRect area(100, 100, 140, 120);
    struct Case {
        TButton::EMouseState state;
        uint32_t colour;
    } cases[] = {{TButton::kStateNormal, 0xFF0000},
                 {TButton::kStatePressed, 0x00FF00},
                 {TButton::kStateHover, 0x0000FF},
                 {TButton::kStateNormal, 0xFF0000}};
    for (const Case& c : cases) {
        b->SetState(c.state);
        env.Draw(dialog);
        const uint32_t picture = c.colour;
        EXPECT_EQ(env.Rgb(101, 101), picture) << c.state;
        EXPECT_EQ(env.Rgb(138, 118), picture) << c.state;
        // None of the three pictures contains white, so white pixels can only come from the
        // label's font colour.
        EXPECT_GT(env.Count(area, [](uint32_t p) { return p == 0xFFFFFF; }), 10)
            << "the label, state " << c.state;
        // The button covers x from 100 to 139, so 140 is the first column beside it.
        EXPECT_EQ(env.Rgb(140, 110), 0u) << "nothing beside the button";
        env.EndFrame();
    }
}

TEST_F(ButtonDrawing, TheClickMaskLimitsTheClickableArea) {
    // The mask is 4 by 1 and the button 40 by 10, so each mask column covers ten button columns: x
    // = 9 falls on column 0 and x = 10 on column 1.
    TButton* b = Make("{ x = 100, y = 100, w = 40, h = 10, mask = 'mask.png' }", false);
    struct Case {
        int x;
        bool clickable;
    } cases[] = {{0, false},  {9, false},  {10, true}, {19, true},
                 {20, false}, {29, false}, {30, true}, {39, true}};
    for (const Case& c : cases) {
        // ReleaseCapture answers true for a point that is not clickable, hence the negation.
        EXPECT_EQ(b->ReleaseCapture(TPoint(c.x, 5)), !c.clickable) << c.x;
    }
    // Through the mouse: a press on a dark column does not take.
    env.ui.Send(TEvent::kMouseDown, 105, 105);
    EXPECT_EQ(b->GetMouseState(), TButton::kStateNormal) << "the press fell outside";
    env.ui.Send(TEvent::kMouseDown, 115, 105);
    EXPECT_EQ(b->GetMouseState(), TButton::kStatePressed);

    // A texture that gives no pixels leaves the mask as it was.
    b->SetClickMask(boost::shared_ptr<TTexture>());
    // Point 5 lies on dark column 0, so true shows that the old mask still applies.
    EXPECT_TRUE(b->ReleaseCapture(TPoint(5, 5)));
}

}  // namespace
