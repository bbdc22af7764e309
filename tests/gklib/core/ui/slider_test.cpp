// The slider without pixels: orientation, size, the thumb's place, values
// and their messages, the mouse (drag, rail clicks, rollover), the rail
// pieces' geometry, and the thumb's ownership.
#include "core/ui/slider.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/render/texture.h"
#include "core/render/vertexset.h"
#include "core/ui/image.h"
#include "gklib/core/ui/widgetenv.h"
#include "gklib/support/imagewriter.h"

namespace {

// Checks the slider by its numbers and messages, with small pictures written to a data tree and no
// drawing. Make builds a slider inside a modal dialog, and the dialog's log shows what the slider
// told its parent. Values are set directly or by mouse events, then compared with the thumb's
// rectangle and with the lines Told picks out. Told empties the log, so each call covers only what
// happened since the one before. Tests that count messages clear the log after building the
// slider, so that setup lines do not mix in.
class SliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.tree.Write("assets/thumb.png", MakeSolidPng(20, 20, 0xFFFFFF));
        env.tree.Write("assets/thumbover.png", MakeSolidPng(20, 20, 0xFFFF00));
        env.tree.Write("assets/thin.png", MakeSolidPng(10, 16, 0xFFFFFF));
        env.tree.Write("assets/rail12.png", MakeSolidPng(12, 10, 0x808080));
        env.tree.Write("assets/rail12mid.png", MakeSolidPng(12, 4, 0x808080));
        env.tree.Scan();
        dialog = env.PushDialog();
    }
    TSlider* Make(const std::string& style) {
        // The slider is made through its class id, so the window factory is exercised along with
        // the slider itself.
        TSlider* s = static_cast<TSlider*>(TWindow::CreateFromId(TSlider::ClassId()));
        dialog->AdoptChild(s, true);
        s->Init(env.Style(style));
        return s;
    }
    // The slider messages the dialog got since the last call.
    std::vector<std::string> Told() {
        std::vector<std::string> out;
        for (const std::string& line : env.log) {
            // The space after 9 makes that an exact match. The second pattern has none, because it
            // must catch 10, 11 and 12.
            if (line.find("message 9 ") != std::string::npos || line.find("message 1") != std::string::npos) {
                out.push_back(line);
            }
        }
        env.log.clear();
        return out;
    }
    typedef std::vector<std::string> Lines;

    TWidgetEnv env;
    TModalWindow* dialog = nullptr;
};

TEST_F(SliderTest, OrientationComesFromHsliderOrTheShape) {
    // A given hslider wins over the shape, as a boolean or as a number. Without it, or with a
    // negative one, the slider is horizontal only if it is wider than high, so a square one is
    // vertical.
    struct Case {
        const char* style;
        bool horizontal;
    } cases[] = {
        {"{ w = 200, h = 20 }", true},
        {"{ w = 20, h = 200 }", false},
        {"{ w = 200, h = 20, hslider = false }", false},
        {"{ w = 20, h = 200, hslider = true }", true},
        {"{ w = 20, h = 200, hslider = 1 }", true},
        {"{ w = 200, h = 20, hslider = 0 }", false},
        {"{ w = 200, h = 20, hslider = -1 }", true},  // negative: by the shape
        {"{ w = 20, h = 20 }", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Make(c.style)->IsHorizontal(), c.horizontal) << c.style;
    }
}

TEST_F(SliderTest, ThicknessComesFromTheRailAndTheThumb) {
    // The thickness is the larger of the scaled rail and the scaled thumb plus the size of its
    // offset, and it replaces the side given in the style. In the second case the rail gives 12 x
    // 2 = 24 against 10 x 2 = 20. In the third the thumb gives 20 + 6 = 26, so a negative offset
    // adds too. The fourth is horizontal and uses the thumb's height: 16 + 3 = 19.
    struct Case {
        const char* style;
        TRect rect;
        int thickness;
    } cases[] = {
        // 12-wide rail at scale 2 beats a 20-wide thumb... (the thumb is scaled too)
        {"{ w = 30, h = 100, railtop = 'rail12.png', scale = 2 }", {0, 0, 24, 100}, 24},
        {"{ w = 30, h = 100, railtop = 'rail12.png', sliderimage = 'thin.png', scale = 2 }",
         {0, 0, 24, 100},
         24},
        // ...unless the thumb with its offset across is thicker.
        {"{ w = 30, h = 100, railmid = 'rail12.png', sliderimage = 'thumb.png', yoffset = -6 }",
         {0, 0, 26, 100},
         26},
        {"{ w = 100, h = 5, railbot = 'rail12.png', sliderimage = 'thin.png', yoffset = 3 }",
         {0, 0, 100, 19},
         19},
        {"{ w = 100, h = 40 }", {0, 0, 100, 0}, 0},  // nothing at all
    };
    for (const Case& c : cases) {
        TSlider* s = Make(c.style);
        EXPECT_EQ(s->GetThickness(), c.thickness) << c.style;
        EXPECT_EQ(s->GetRect(), c.rect) << c.style;
    }
}

// A scale from a definition can be anything: the thickness is held within
// the int range, and NaN gives none (the conversion was undefined).
TEST_F(SliderTest, AScaleOutsideEveryRangeHoldsTheThickness) {
    // In Lua 0/0 is NaN, and 1e39 is beyond what a float can hold. The last scale fits a float,
    // but 12 x 1e9 is past INT_MAX, so the product has to be limited as well as the scale.
    const struct {
        const char* style;
        int thickness;
    } cases[] = {
        {"{ w = 30, h = 100, railtop = 'rail12.png', scale = 0/0 }", 0},
        {"{ w = 30, h = 100, railtop = 'rail12.png', scale = 1e39 }", INT_MAX},
        {"{ w = 30, h = 100, railtop = 'rail12.png', scale = -1e39 }", 0},
        {"{ w = 30, h = 100, railtop = 'rail12.png', scale = 1e9 }", INT_MAX},
    };
    for (const auto& c : cases) EXPECT_EQ(Make(c.style)->GetThickness(), c.thickness) << c.style;
}

TEST_F(SliderTest, ValuesAreHeldInRangeMoveTheThumbAndTellTheParent) {
    TSlider* s = Make("{ name = 'vol', w = 20, h = 200, sliderimage = 'thumb.png' }");
    ASSERT_EQ(s->GetThumb()->GetParent(), s);
    env.log.clear();
    // The thumb's top is the value times its travel of 200 - 20 = 180, so 0.3 gives 54. Values
    // outside 0 to 1 are pulled to the nearer end, and NaN becomes 0. The silent flag holds back
    // the message but not the move.
    struct Case {
        float set;
        bool silent;
        float value;
        int thumbY;
        Lines told;
    } cases[] = {
        {0.5f, false, 0.5f, 90, {"dialog message 9 vol"}},
        {1.5f, false, 1.0f, 180, {"dialog message 9 vol"}},
        {0.3f, true, 0.3f, 54, {}},
        {-2.0f, true, 0.0f, 0, {}},
        {std::numeric_limits<float>::quiet_NaN(), false, 0.0f, 0, {"dialog message 9 vol"}},
        {std::numeric_limits<float>::infinity(), true, 1.0f, 180, {}},
    };
    for (const Case& c : cases) {
        s->SetValue(c.set, c.silent);
        EXPECT_FALSE(std::isnan(s->GetValue())) << c.set;
        EXPECT_FLOAT_EQ(s->GetValue(), c.value) << c.set;
        EXPECT_EQ(s->GetThumb()->GetRect(), TRect(0, c.thumbY, 20, c.thumbY + 20)) << c.set;
        EXPECT_EQ(Told(), c.told) << c.set;
    }

    TSlider orphan;  // no parent: nobody to tell
    orphan.SetValue(0.5f, false);
    EXPECT_FLOAT_EQ(orphan.GetValue(), 0.5f);
}

TEST_F(SliderTest, DraggingTheThumbSetsTheValueAlongTheLength) {
    TSlider* s = Make(
        "{ name = 'h', x = 100, y = 100, w = 100, h = 20, sliderimage = 'thumb.png', "
        "sliderrollimage = 'thumbover.png' }");
    ASSERT_TRUE(s->IsHorizontal());
    // Asking for the same name again gives the same texture object, so the thumb's look can be
    // checked by comparing pointers.
    const boost::shared_ptr<TTexture> normal = TTexture::Get("thumb.png");
    const boost::shared_ptr<TTexture> over = TTexture::Get("thumbover.png");
    env.log.clear();

    // Events sent through the manager use screen positions, so 105 is 5 pixels into a slider that
    // starts at 100.
    env.ui.Send(TEvent::kMouseMove, 105, 110);  // over the thumb (0..20)
    EXPECT_EQ(s->GetThumb()->GetTexture(), over);
    EXPECT_TRUE(env.Manager()->IsMouseListener(s));
    env.ui.Send(TEvent::kMouseMove, 150, 110);  // on the rail
    EXPECT_EQ(s->GetThumb()->GetTexture(), normal);
    env.ui.Send(TEvent::kMouseMove, 105, 110);
    env.ui.Send(TEvent::kMouseDown, 105, 110);
    EXPECT_TRUE(s->IsDragging());
    // The thumb was gripped 5 pixels in, and that offset is kept. The mouse moved by 20, so the
    // thumb does too: 20 / 80 = 0.25.
    env.ui.Send(TEvent::kMouseMove, 125, 130);  // off the slider's bottom: the drag goes on
    EXPECT_FLOAT_EQ(s->GetValue(), 0.25f);
    EXPECT_EQ(s->GetThumb()->GetRect().left, 20) << "0.25 x (100 - 20)";
    EXPECT_EQ(s->GetThumb()->GetTexture(), over) << "the drag keeps the look";
    EXPECT_TRUE(env.Manager()->IsMouseListener(s));
    // Far beyond the end the value stops at 1.
    env.ui.Send(TEvent::kMouseMove, 400, 110);
    EXPECT_FLOAT_EQ(s->GetValue(), 1.0f);
    env.ui.Send(TEvent::kMouseUp, 400, 110);
    EXPECT_FALSE(s->IsDragging());
    // While the mouse is over the slider or dragging, the slider stays a listener. A release
    // outside has to end that itself.
    EXPECT_FALSE(env.Manager()->IsMouseListener(s)) << "released outside";
    EXPECT_EQ(s->GetThumb()->GetTexture(), normal);
    // The two drag moves each send a 9 and the release sends the 10. Hovering and the press itself
    // send nothing.
    EXPECT_EQ(Told(), (Lines{"dialog message 9 h", "dialog message 9 h", "dialog message 10 h"}));
    // Direct calls take points in the slider's own coordinates. Without a drag the release is not
    // handled, so nothing is sent either.
    EXPECT_FALSE(s->OnMouseUp(TPoint(5, 5))) << "no drag";
}

TEST_F(SliderTest, RailClicksPageWithoutChangingTheValue) {
    TSlider* s = Make("{ name = 'v', w = 20, h = 200, sliderimage = 'thumb.png' }");
    s->SetValue(0.5f, true);  // thumb at 90..110
    env.log.clear();
    // A click before the thumb sends 11 and one after it sends 12. The click counts as handled
    // although the value stays, since the slider only tells its parent.
    EXPECT_TRUE(s->OnMouseDown(TPoint(5, 20)));
    EXPECT_TRUE(s->OnMouseDown(TPoint(5, 150)));
    // The thumb covers 90 up to but not including 110, so this point is already on the rail.
    EXPECT_TRUE(s->OnMouseDown(TPoint(5, 110)));  // just past the thumb
    EXPECT_EQ(Told(), (Lines{"dialog message 11 v", "dialog message 12 v", "dialog message 12 v"}));
    EXPECT_FLOAT_EQ(s->GetValue(), 0.5f);
    EXPECT_FALSE(s->IsDragging());
    EXPECT_TRUE(s->OnMouseLeave());
}

TEST_F(SliderTest, AThumbWithoutARolloverPictureKeepsItsLook) {
    TSlider* s = Make("{ w = 100, h = 20, sliderimage = 'thumb.png' }");
    const boost::shared_ptr<TTexture> normal = TTexture::Get("thumb.png");
    // The mouse is over the thumb here, where a rollover picture would be shown if there were one.
    s->OnMouseMove(TPoint(5, 5));
    EXPECT_EQ(s->GetThumb()->GetTexture(), normal);
}

TEST_F(SliderTest, TheMiddlePieceStretchesBetweenTheEnds) {
    TSlider* s = Make(
        "{ w = 20, h = 100, railtop = 'rail12.png', railmid = 'rail12mid.png', "
        "railbot = 'rail12.png' }");
    ASSERT_EQ(s->GetRect(), TRect(0, 0, 12, 100));
    // Each BuildTexture call that makes a piece writes over these vertices, so they are checked
    // before the next such call.
    TTransformedLitVert v[6];
    const int start = s->BuildTexture(TTexture::Get("rail12.png"), 0, v, false);
    EXPECT_EQ(start, 10);
    // With the last argument true the piece fills what the ends leave free: 100 - 10 - 10 = 80,
    // whatever the picture's own height of 4. The return value is the length used, so adding it to
    // the start gives the place of the next piece.
    const int middle = s->BuildTexture(TTexture::Get("rail12mid.png"), start, v, true);
    EXPECT_EQ(middle, 80);
    EXPECT_FLOAT_EQ(v[0].position.y, 10.0f);
    // Vertex 4 is the corner opposite vertex 0, so these two give the whole rectangle: 10 + 80 =
    // 90.
    EXPECT_FLOAT_EQ(v[4].position.y, 90.0f);
    EXPECT_FLOAT_EQ(v[4].position.x, 12.0f);
    // The picture fills the top-left 12 x 4 of its 16 x 16 surface, stretched.
    EXPECT_FLOAT_EQ(v[4].uv.x, 0.75f);
    EXPECT_FLOAT_EQ(v[4].uv.y, 0.25f);
    // A missing picture takes up no length, so the next piece would start in the same place.
    EXPECT_EQ(s->BuildTexture(boost::shared_ptr<TTexture>(), 0, v, false), 0);

    // Horizontal: the strips lie across, centred in the thickness.
    TSlider* h = Make("{ w = 100, h = 20, railtop = 'rail12.png', sliderimage = 'thumb.png' }");
    ASSERT_EQ(h->GetRect(), TRect(0, 0, 100, 20));
    // The picture's height of 10 now runs along x, from 30 to 40, and its width of 12 lies across.
    EXPECT_EQ(h->BuildTexture(TTexture::Get("rail12.png"), 30, v, false), 10);
    EXPECT_FLOAT_EQ(v[0].position.x, 30.0f);
    EXPECT_FLOAT_EQ(v[0].position.y, 4.0f);  // (20 - 12) / 2
    EXPECT_FLOAT_EQ(v[4].position.x, 40.0f);
    EXPECT_FLOAT_EQ(v[4].position.y, 16.0f);
}

TEST_F(SliderTest, InitRunsOnceAndAThumbNeverAdoptedGoesWithItsSlider) {
    TSlider* s = Make("{ w = 20, h = 100, sliderimage = 'thumb.png', name = 'first' }");
    // A second Init reads the name but not hslider, so an initialised slider cannot change its
    // direction this way.
    s->Init(env.Style("{ w = 20, h = 100, name = 'second', hslider = true }"));
    EXPECT_EQ(s->GetName(), str("second")) << "the window's own keys are read again";
    EXPECT_FALSE(s->IsHorizontal()) << "the slider's are not";

    // A slider made in code and never given a thumb picture.
    TSlider* bare = new TSlider;
    TImage* thumb = bare->GetThumb();
    // The thumb exists from construction but has no parent yet, so no window's child list would
    // delete it. The slider has to do so itself.
    EXPECT_FALSE(thumb->GetParent());
    // A deleted window drops out of the manager's listeners. Afterwards the pointer is only looked
    // up there and not followed.
    env.Manager()->AddMouseListener(thumb);  // to see the thumb go
    delete bare;
    EXPECT_FALSE(env.Manager()->IsMouseListener(thumb)) << "the thumb was deleted with the slider";
}

TEST_F(SliderTest, AThumbTakenOutBelongsToWhoeverTookIt) {
    TSlider* s = Make("{ name = 's', x = 100, y = 100, w = 20, h = 100, sliderimage = 'thumb.png' }");
    s->DestroyAllChildren();  // the thumb is queued for deletion
    // The slider lets go of the thumb at once, although the thumb itself is deleted only when the
    // next event is handled. Keeping the pointer would leave it dangling from then on.
    EXPECT_EQ(s->GetThumb(), nullptr);
    env.ui.Send(TEvent::kMouseMove, 105, 105);  // the thumb is deleted first
    // The press lands where the thumb used to be, and the slider must get through it without one.
    env.ui.Send(TEvent::kMouseDown, 105, 105);
    EXPECT_FALSE(s->IsDragging());
    env.log.clear();
    // The value is still stored, but with no thumb to move the call ends before the parent is
    // told.
    s->SetValue(0.5f, false);
    EXPECT_FLOAT_EQ(s->GetValue(), 0.5f);
    EXPECT_EQ(Told(), Lines{}) << "without a thumb nothing else happens";
    s->SetSliderTexture(TTexture::Get("thumb.png"), boost::shared_ptr<TTexture>());
    EXPECT_EQ(s->GetThumb(), nullptr) << "no thumb to show it in";
}

}  // namespace
