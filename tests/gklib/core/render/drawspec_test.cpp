/*
 * Checks how a draw spec is built from position, alpha and scale, and how GetRelative combines a
 * child with its parent. Vectors are rows multiplied from the left, so a move sits in the matrix's
 * third row and the child's matrix acts before the parent's. Alpha and the mirror flags combine,
 * and the blend mode may fall back to the parent's, while tint, centre and source rectangle come
 * from the child alone.
 */
#include "core/render/drawspec.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(DrawSpec, PositionAlphaScaleConstructor) {
    const TDrawSpec plain(TVec2(3, 4), 0.5f, 1.0f, 9);
    EXPECT_EQ(plain.mMatrix, TMat3(1, 0, 0, 0, 1, 0, 3, 4, 1));
    EXPECT_EQ(plain.mCentre, TVec2(0, 0));
    EXPECT_EQ(plain.mTint, TColor(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(plain.mAlpha, 0.5f);
    EXPECT_EQ(plain.mSourceRect, TRect());
    EXPECT_EQ(plain.mFlags, 9u);
    EXPECT_EQ(plain.mBlendMode, -1);
    const TDrawSpec scaled(TVec2(-1, 2), 1.0f, 2.5f, 0);
    // The scale fills the diagonal but leaves the position alone: (-1, 2) is not multiplied by
    // 2.5.
    EXPECT_EQ(scaled.mMatrix, TMat3(2.5f, 0, 0, 0, 2.5f, 0, -1, 2, 1));
}

// One row per property of the composition: the child's own value, the
// parent's, and what the child is drawn with.
TEST(DrawSpec, CompositionTable) {
    struct Case {
        const char* what;
        // Bits 1 and 2 are exclusive-ored, bits 4 and 8 come from the child only. Child 12 under
        // parent 1 gives 13; child 0 under parent 10 gives 2.
        unsigned childFlags, parentFlags, flags;
        // Unset is -1 and not 0, because 0 is a real mode that a child can insist on.
        int childBlend, parentBlend, blend;
        float childAlpha, parentAlpha, alpha;
    };
    const Case cases[] = {
        {"nothing set", 0, 0, 0, -1, -1, -1, 1, 1, 1},
        {"parent mirrors horizontally", 0, 1, 1, -1, -1, -1, 1, 0.5f, 0.5f},
        {"both mirror horizontally", 1, 1, 0, -1, -1, -1, 0.5f, 0.5f, 0.25f},
        {"mirrors toggle per axis", 1, 3, 2, -1, -1, -1, 0.2f, 1, 0.2f},
        {"source rectangle is not inherited", 0, 4, 0, -1, -1, -1, 1, 1, 1},
        {"centre pivot is not inherited", 0, 8 | 2, 2, -1, -1, -1, 1, 1, 1},
        {"child keeps its own 4 and 8", 12, 1, 13, -1, -1, -1, 1, 1, 1},
        {"blend -1 takes the parent's additive", 0, 0, 0, -1, 2, 2, 1, 1, 1},
        {"blend 0 stays normal under additive", 0, 0, 0, 0, 2, 0, 1, 1, 1},
        {"child blend over parent -1", 0, 0, 0, 4, -1, 4, 1, 1, 1},
        {"alpha multiplies", 0, 0, 0, -1, -1, -1, 0.5f, 0.4f, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TDrawSpec child, parent;
        child.mFlags = c.childFlags;
        parent.mFlags = c.parentFlags;
        child.mBlendMode = c.childBlend;
        parent.mBlendMode = c.parentBlend;
        child.mAlpha = c.childAlpha;
        parent.mAlpha = c.parentAlpha;
        const TDrawSpec result = child.GetRelative(parent);
        EXPECT_EQ(result.mFlags, c.flags);
        EXPECT_EQ(result.mBlendMode, c.blend);
        EXPECT_FLOAT_EQ(result.mAlpha, c.alpha);
    }
}

TEST(DrawSpec, ChildTransformIsAppliedFirstAndOwnFieldsStay) {
    TDrawSpec parent(TVec2(100, 50), 1.0f, 2.0f, 0);  // scale 2, then move
    parent.mTint = TColor(0.5f, 0.5f, 0.5f, 0.5f);
    parent.mCentre = TVec2(9, 9);
    parent.mSourceRect = TRect(1, 1, 2, 2);
    TDrawSpec child(TVec2(10, 0), 1.0f, 1.0f, 0);
    // The turn acts ahead of the move already in the matrix. Were it applied after the move, (1,
    // 0) would go to (11, 0) and then to (0, 11), not to (10, 1).
    child.mMatrix.Rotate(static_cast<float>(M_PI / 2));
    child.mTint = TColor(1, 0, 0, 1);
    child.mCentre = TVec2(3, 4);
    child.mSourceRect = TRect(5, 6, 7, 8);

    const TDrawSpec result = child.GetRelative(parent);
    // (1, 0): the child's rotation gives (0, 1), its move (10, 1); then the
    // parent's scale (20, 2) and move (120, 52).
    const TVec2 p = TVec2(1, 0) * result.mMatrix;
    // A float quarter turn leaves a tiny cosine, so the result is compared with a tolerance.
    EXPECT_NEAR(p.x, 120.0f, 1e-4);
    EXPECT_NEAR(p.y, 52.0f, 1e-4);
    EXPECT_EQ(result.mTint, child.mTint);
    EXPECT_EQ(result.mCentre, child.mCentre);
    EXPECT_EQ(result.mSourceRect, child.mSourceRect);

    // The other order: scale and move to (102, 50) first, then rotate to
    // (-50, 102) and move to (-40, 102).
    const TVec2 q = TVec2(1, 0) * parent.GetRelative(child).mMatrix;
    EXPECT_NEAR(q.x, -40.0f, 1e-4);
    EXPECT_NEAR(q.y, 102.0f, 1e-4);
}

}  // namespace
