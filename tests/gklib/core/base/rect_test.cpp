#include "core/base/rect.h"

#include <gtest/gtest.h>

namespace {

TEST(Rect, UnionAndIntersection) {
    TRect a(0, 0, 10, 10), b(20, 20, 30, 30), r;
    r.Intersect(a, b);
    EXPECT_EQ(r, TRect(20, 20, 10, 10));  // inverted: no overlap
    r.Union(a, b);
    EXPECT_EQ(r, TRect(0, 0, 30, 30));

    TRect c(5, -5, 15, 8);
    r.Intersect(a, c);
    EXPECT_EQ(r, TRect(5, 0, 10, 8));

    // A zero rectangle still pulls the union to the origin.
    TRect grown(5, 5, 6, 6);
    grown.Union(grown, TRect());
    EXPECT_EQ(grown, TRect(0, 0, 6, 6));

    // Both arguments may be the rectangle itself.
    TRect self(-3, 4, 7, 9);
    self.Union(self, self);
    EXPECT_EQ(self, TRect(-3, 4, 7, 9));
    self.Intersect(TRect(0, 0, 5, 5), self);
    EXPECT_EQ(self, TRect(0, 4, 5, 5));
}

TEST(Rect, URectAndPoint) {
    TURect u(1, 2, 3, 4);
    EXPECT_EQ(u.left, 1u);
    EXPECT_EQ(u.bottom, 4u);
    EXPECT_EQ(TURect(), TURect(0, 0, 0, 0));
    EXPECT_NE(u, TURect(1, 2, 3, 5));
    TPoint p(-4, 9);
    EXPECT_EQ(p.x, -4);
    EXPECT_EQ(p, TPoint(-4, 9));
    EXPECT_NE(p, TPoint());
    EXPECT_EQ(TPoint(), TPoint(0, 0));
}

}  // namespace
