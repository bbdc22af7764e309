// The nine-slice table, empty slices, the inner rectangle and the sizes the
// three frame windows choose.
#include "kit/frame/ksplit9.h"

#include <gtest/gtest.h>

#include "core/render/drawspec.h"
#include "core/sprite/sprite.h"
#include "core/text/textgraphic.h"
#include "gklib/core/ui/widgetenv.h"
#include "gklib/support/imagewriter.h"
#include "kit/frame/ksplit9image.h"
#include "kit/frame/rsplit9expander.h"
#include "kit/frame/rsplit9text.h"
#include "kit/support/builtwindows.h"

namespace {

// The tests build frames over a 30 x 30 picture and read the slices back from the root sprite's
// children, without drawing. The picture must be written and scanned before the first Build, which
// SetUp takes care of.
class KSplit9Test : public ::testing::Test {
protected:
    void SetUp() override {
        env.tree.Write("assets/frame.png", MakeSolidPng(30, 30, 0x336699));
        env.tree.Scan();
    }
    template <class W>
    W* Build(W* w, const std::string& style) {
        return built.Build(w, style);
    }
    TWidgetEnv env;
    // Declared after env because it is constructed from it; members are destroyed in reverse
    // order, so it also goes first.
    TBuiltWindows built{env};
};

// Where a slice's source corners land in the window.
TRect Destination(const TSprite& slice) {
    // Recovers the window rectangle from the source size and the matrix. A 10 x 10 slice scaled 8
    // by 1 and centred at (50, 5) runs from -5 * 8 + 50 = 10 to 5 * 8 + 50 = 90 across, and from 0
    // to 10 down.
    const TRect& s = slice.mDrawSpec.mSourceRect;
    const float hw = static_cast<float>(s.right - s.left) / 2, hh = static_cast<float>(s.bottom - s.top) / 2;
    // Pictures are drawn centred on their position.
    const TVec2 a = TVec2(-hw, -hh) * slice.mDrawSpec.mMatrix;
    const TVec2 b = TVec2(hw, hh) * slice.mDrawSpec.mMatrix;
    // Rounding to the nearest pixel keeps a tiny float error from moving an edge by one, as
    // truncation could.
    return TRect(static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)),
                 static_cast<int>(std::lround(b.x)), static_cast<int>(std::lround(b.y)));
}

TEST_F(KSplit9Test, NineSlicesStretchTheEdgesAndTheCentreOnly) {
    KSplit9Image* frame = Build(
        new KSplit9Image, "{ w = 100, h = 50, x1 = 10, x2 = 10, y1 = 10, y2 = 10, image = 'frame.png' }");
    EXPECT_EQ(frame->GetWindowWidth(), 100u);
    EXPECT_EQ(frame->GetWindowHeight(), 50u);
    const std::vector<boost::shared_ptr<TSprite>>& slices = frame->GetRootSprite()->mChildren;
    ASSERT_EQ(slices.size(), 9u);
    // Slices are listed row by row from the top left. The middle column stretches 10 source pixels
    // over 100 - 10 - 10 = 80, a scale of 8, and the middle row 10 over 50 - 10 - 10 = 30, a scale
    // of 3.
    const struct {
        TRect source, destination;
        float sx, sy;
    } table[9] = {
        {{0, 0, 10, 10}, {0, 0, 10, 10}, 1, 1},      {{10, 0, 20, 10}, {10, 0, 90, 10}, 8, 1},
        {{20, 0, 30, 10}, {90, 0, 100, 10}, 1, 1},   {{0, 10, 10, 20}, {0, 10, 10, 40}, 1, 3},
        {{10, 10, 20, 20}, {10, 10, 90, 40}, 8, 3},  {{20, 10, 30, 20}, {90, 10, 100, 40}, 1, 3},
        {{0, 20, 10, 30}, {0, 40, 10, 50}, 1, 1},    {{10, 20, 20, 30}, {10, 40, 90, 50}, 8, 1},
        {{20, 20, 30, 30}, {90, 40, 100, 50}, 1, 1},
    };
    for (int i = 0; i < 9; ++i) {
        const TSprite& slice = *slices[size_t(i)];
        EXPECT_TRUE(slice.mDrawSpec.mFlags & TDrawSpec::kUseSourceRect) << i;
        EXPECT_EQ(slice.mDrawSpec.mSourceRect, table[i].source) << i;
        EXPECT_EQ(Destination(slice), table[i].destination) << i;
        // The matrix's diagonal holds the horizontal and vertical scale; corners must keep 1 in
        // both.
        EXPECT_FLOAT_EQ(slice.mDrawSpec.mMatrix.m[0].x, table[i].sx) << i;
        EXPECT_FLOAT_EQ(slice.mDrawSpec.mMatrix.m[1].y, table[i].sy) << i;
        EXPECT_EQ(slice.mTexture, frame->GetImage()) << i;
    }
}

TEST_F(KSplit9Test, SlicesWithoutPixelsAreLeftOut) {
    // No margins: only the centre has pixels.
    KSplit9Image* plain = Build(new KSplit9Image, "{ w = 100, h = 50, image = 'frame.png' }");
    // With all margins 0 the centre's source is the whole picture, so the one slice left fills the
    // window.
    ASSERT_EQ(plain->GetRootSprite()->mChildren.size(), 1u);
    EXPECT_EQ(Destination(*plain->GetRootSprite()->mChildren[0]), TRect(0, 0, 100, 50));

    // Margins wider than the window or the picture, and a frame of size 0:
    // every slice that is left has a finite, positive scale.
    const char* styles[] = {
        "{ w = 15, h = 50, x1 = 10, x2 = 10, y1 = 10, y2 = 10, image = 'frame.png' }",
        "{ w = 100, h = 50, x1 = 20, x2 = 20, y1 = 5, y2 = 5, image = 'frame.png' }",
        "{ x1 = 10, x2 = 10, y1 = 10, y2 = 10, image = 'frame.png' }",
    };
    // The first style leaves 15 - 20 = -5 window pixels for the middle column, the second 30 - 40
    // = -10 picture pixels, and the third no window at all.
    for (const char* style : styles) {
        KSplit9Image* frame = Build(new KSplit9Image, style);
        for (const boost::shared_ptr<TSprite>& slice : frame->GetRootSprite()->mChildren) {
            const TMat3& m = slice->mDrawSpec.mMatrix;
            // Both checks are needed: infinity, as from a division by zero, is greater than 0, and
            // a negative scale is finite but would mirror the slice.
            EXPECT_TRUE(std::isfinite(m.m[0].x) && m.m[0].x > 0) << style;
            EXPECT_TRUE(std::isfinite(m.m[1].y) && m.m[1].y > 0) << style;
            EXPECT_TRUE(std::isfinite(m.m[2].x) && std::isfinite(m.m[2].y)) << style;
        }
    }
    KSplit9Image* narrow = Build(new KSplit9Image, styles[0]);
    // Two columns remain in each of the three rows, hence 6.
    EXPECT_EQ(narrow->GetRootSprite()->mChildren.size(), 6u) << "the middle column has no room in 15 pixels";
    KSplit9Image* empty = Build(new KSplit9Image, styles[2]);
    // Both the middle column and the middle row come to 0 - 20 = -20 pixels, so the edges and the
    // centre all drop out.
    EXPECT_EQ(empty->GetRootSprite()->mChildren.size(), 4u) << "a 0 x 0 frame keeps only its corners";
    KSplit9Image* none = Build(new KSplit9Image, "{ w = 40, h = 40, x1 = 5 }");
    EXPECT_TRUE(none->GetRootSprite()->mChildren.empty()) << "no picture, no slices";
}

TEST_F(KSplit9Test, TheInnerRectangleIsTheCentreGrownByThePadding) {
    KSplit9Image* frame = Build(new KSplit9Image, "{ w = 100, h = 100, x1 = 10, x2 = 20, y1 = 10, y2 = 20 }");
    // The right and bottom margins of 20 end the centre at 100 - 20 = 80.
    EXPECT_EQ(frame->GetInnerRect(), TRect(10, 10, 80, 80));
    frame->SetPadding(4);
    // Padding moves each side outwards by 4, from 10 to 6 and from 80 to 84, so it reaches into
    // the margins and the window keeps its size.
    EXPECT_EQ(frame->GetInnerRect(), TRect(6, 6, 84, 84));
}

TEST_F(KSplit9Test, AnExpanderWrapsItsChildren) {
    RSplit9Expander* expander = new RSplit9Expander;
    TWindowStyle& s = env.Style("{ w = 40, h = 30, x2 = 12, y2 = 8, padding = 2, image = 'frame.png' }");
    // Built by hand because the children must arrive between the two init calls, when the expander
    // has not yet chosen its size.
    expander->Init(s);
    expander->AdoptChild(Place(new TWindow, 20, 10, 150, 90), true);
    expander->AdoptChild(Place(new TWindow, 0, 0, 60, 40), true);
    expander->PostChildrenInit(s);
    // The children reach 150 x 90. Adding the margins and taking off the padding, by which content
    // may overlap them, gives 150 + 12 - 2 = 160 and 90 + 8 - 2 = 96.
    EXPECT_EQ(expander->GetWindowWidth(), 160u);
    EXPECT_EQ(expander->GetWindowHeight(), 96u);
    // This expander was given no parent and did not come from Build, so the test deletes it.
    delete expander;

    RSplit9Expander* bare = Build(new RSplit9Expander, "{ w = 40, h = 30, x2 = 12, y2 = 8, padding = 2 }");
    EXPECT_EQ(bare->GetWindowWidth(), 40u) << "no children: w x h";
    EXPECT_EQ(bare->GetWindowHeight(), 30u);
    EXPECT_TRUE(bare->IsKindOf(KSplit9Image::ClassId()));
}

TEST_F(KSplit9Test, ATextFrameWrapsItsText) {
    RSplit9Text* label = Build(
        new RSplit9Text,
        "{ w = 400, h = 100, label = 'Hello frames', x1 = 16, x2 = 16, y1 = 16, y2 = 16, padding = 4 }");
    ASSERT_TRUE(label->GetTextGraphic());
    TRect bounds;
    label->GetTextGraphic()->GetTextBounds(&bounds, 1.0f);
    const int tw = bounds.right - bounds.left, th = bounds.bottom - bounds.top;
    // An empty text would let the size comparisons below pass without proving that the frame wraps
    // anything.
    ASSERT_GT(tw, 0);
    ASSERT_GT(th, 0);
    // The padding cancels out of the outer size: a box of tw + 8 plus margins of 32, less the 8 by
    // which it overlaps them, is tw + 32.
    EXPECT_EQ(label->GetWindowWidth(), unsigned(tw + 32));
    EXPECT_EQ(label->GetWindowHeight(), unsigned(th + 32));
    // The left edge is 16 - 4 = 12 and the right edge tw + 32 - 16 + 4 = tw + 20.
    EXPECT_EQ(label->GetInnerRect(), TRect(12, 12, tw + 20, th + 20)) << "the box of (tw + 8) x (th + 8)";
    EXPECT_TRUE(label->IsKindOf(TText::ClassId()));
    EXPECT_EQ(std::string(label->GetText().c_str()), "Hello frames");

    // The text is laid out in a box of its own size plus the padding (one
    // pixel wider): centred, it starts the padding from the box's left, not
    // in the middle of the 400 pixels the definition gave.
    RSplit9Text* centred = Build(new RSplit9Text,
                                 "{ w = 400, h = 100, label = 'Hello frames', flags = 1, x1 = 16, x2 = 16, "
                                 "y1 = 16, y2 = 16, padding = 4 }");
    centred->GetTextGraphic()->GetTextBounds(&bounds, 1.0f);
    // An equal width shows that centring moved the text without wrapping or cutting it.
    EXPECT_EQ(bounds.right - bounds.left, tw);
    // The box is tw + 8 + 1 wide, which leaves 9 spare pixels. Half of that is 4.5, so either
    // rounding is accepted.
    EXPECT_GE(bounds.left, 4);
    EXPECT_LE(bounds.left, 5);
}

}  // namespace
