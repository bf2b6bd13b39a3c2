// Ovals: frame and fill touch all four edges, the frame encloses the fill of the
// same rectangle exactly, shapes are symmetric, degenerate rectangles give
// points and lines.
#include <vector>

#include "tests/kit/raster_fixture.h"
#include "tests/support/oval_fill_check.h"

TEST_F(Raster, OvalsFollowTheRectangleConventions) {
    const Rect cases[] = {{100, 100, 160, 140}, {100, 100, 101, 140}, {100, 100, 200, 103},
                          {100, 100, 107, 107}, {100, 100, 102, 102}, {100, 100, 100, 100},
                          {100, 100, 100, 130}, {100, 100, 130, 100}};
    for (const Rect& r : cases) {
        kitRasterReset();
        kitPenColour(3);
        kitFrameOval(&r);
        EXPECT_EQ(inkBox(), r) << "frame " << r;
        kitRasterReset();
        kitPenColour(3);
        kitFillOval(&r, 1);
        EXPECT_EQ(inkBox(), r) << "fill " << r;
    }
}

// Every circle of radius 1 to 200 with every pen the outline can have, and
// ellipses of odd and even sizes: the fill lies within the outline and fills it.
TEST_F(Raster, TheFrameEnclosesTheFillOfTheSameOval) {
    std::vector<Rect> ovals;
    for (int radius = 1; radius <= 200; ++radius)
        ovals.push_back({static_cast<int16>(320 - radius), static_cast<int16>(240 - radius),
                         static_cast<int16>(320 + radius), static_cast<int16>(240 + radius)});
    for (const Rect& r : {Rect{10, 10, 71, 40}, Rect{10, 10, 70, 41}, Rect{10, 10, 30, 90},
                          Rect{100, 100, 400, 103}, Rect{100, 100, 101, 300}, Rect{5, 5, 634, 474}})
        ovals.push_back(r);
    for (int16 pen = 1; pen <= 8; ++pen)
        for (const Rect& r : ovals) {
            kitRasterReset();
            kitPenColour(1);
            kitFillOval(&r, 1);
            kitPenColour(8);
            kitPenSize(pen, pen);
            kitFrameOval(&r);
            const OvalFillFaults f = ovalFillFaults(px, r, 4, 1, 8, 0);
            ASSERT_EQ(f.outside, 0)
                << r << " pen " << pen << ", first at " << f.first.x << "," << f.first.y;
            if (pen == 1) { // a wide pen may cover the whole of a small oval
                ASSERT_EQ(f.gaps, 0) << r << ", first at " << f.first.x << "," << f.first.y;
            }
        }
}

TEST_F(Raster, OvalsAreSymmetric) {
    for (const Rect& r : {Rect{10, 10, 71, 40}, Rect{10, 10, 70, 41}, Rect{10, 10, 30, 90}}) {
        for (bool fill : {false, true}) {
            kitRasterReset();
            kitPenColour(2);
            if (fill)
                kitFillOval(&r, 1);
            else
                kitFrameOval(&r);
            for (int y = r.top; y <= r.bottom; ++y)
                for (int x = r.left; x <= r.right; ++x) {
                    const int mx = r.left + r.right - x, my = r.top + r.bottom - y;
                    ASSERT_EQ(px(x, y), px(mx, y))
                        << r << " fill " << fill << " at " << x << "," << y;
                    ASSERT_EQ(px(x, y), px(x, my))
                        << r << " fill " << fill << " at " << x << "," << y;
                }
        }
    }
}

TEST_F(Raster, ExclusiveOrOvalTwiceLeavesNothingAndFillUsesThePattern) {
    kitPenColour(11);
    kitRasterOp(kitOpXorTransparent);
    kitPenSize(3, 2);
    Rect r{20, 20, 90, 60};
    kitFrameOval(&r);
    // Without this, a frame that drew nothing would pass the check for an empty screen below.
    EXPECT_GT(nonZero(), 100);
    kitFrameOval(&r);
    EXPECT_EQ(nonZero(), 0);
    kitPenSize(0, 0);
    kitRasterOp(kitOpReplace);
    kitPenColour(1);
    kitBackColour(2);
    kitFillOval(&r, 3);
    // Pattern 3 takes the pen where x + y is even: 95 gives the back colour 2, and 96 on the next
    // line the pen colour 1.
    EXPECT_EQ(px(55, 40), (55 + 40) % 2 == 0 ? 1 : 2);
    EXPECT_EQ(px(56, 40), (56 + 40) % 2 == 0 ? 1 : 2);
}

TEST_F(Raster, HugeAndReversedOvalsAreSafe) {
    kitPenColour(5);
    Rect reversed{50, 50, 40, 60};
    kitFrameOval(&reversed);
    kitFillOval(&reversed, 1);
    kitFrameOval(nullptr);
    EXPECT_EQ(nonZero(), 0);
    Rect huge{-32768, -32768, 32767, 32767};
    kitFillOval(&huge, 1);
    // The centre lies near (0, 0) with radii of about 32767, so even the far corner of the screen
    // is deep inside.
    EXPECT_EQ(count(5), 640 * 480); // the screen lies well inside
    kitRasterReset();
    kitPenColour(5);
    kitFrameOval(&huge);
    EXPECT_EQ(nonZero(), 0); // its outline runs far outside the screen
}
