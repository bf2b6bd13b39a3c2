// Ovals: the frame touches all four edges, the fill stays within left..right-1 and
// top..bottom-1, shapes are symmetric, degenerate rectangles give points and lines.
#include "tests/kit/raster_fixture.h"

// Draws framed and filled ovals from bounding rectangles and checks their extent, symmetry and
// colours on the screen. A frame reaches the right and bottom edges while a fill stops one short
// of them, so the same rectangle gives two different boxes. Resets between cases matter, because
// the checks look at every non-zero pixel on the screen.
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
        // A rectangle without width or height still has a frame, a point or a line, but nothing to
        // fill.
        if (r.right > r.left && r.bottom > r.top) {
            EXPECT_EQ(inkBox(), (Rect{r.left, r.top, static_cast<int16>(r.right - 1),
                                      static_cast<int16>(r.bottom - 1)}))
                << "fill " << r;
        } else {
            EXPECT_EQ(nonZero(), 0) << "fill " << r;
        }
    }
}

TEST_F(Raster, OvalsAreSymmetricAndTheFrameEnclosesTheFill) {
    // Odd and even spans are mixed, since the centre falls between two pixels for one and on a
    // pixel for the other.
    for (const Rect& r : {Rect{10, 10, 71, 40}, Rect{10, 10, 70, 41}, Rect{10, 10, 30, 90}}) {
        kitRasterReset();
        kitPenColour(2);
        // Only left and top move in, as the fill already stops before right and bottom. For {10,
        // 10, 71, 40} it covers 11..70 by 11..39, one pixel inside the frame on all sides.
        Rect inner{static_cast<int16>(r.left + 1), static_cast<int16>(r.top + 1), r.right,
                   r.bottom};
        kitFillOval(&inner, 1);
        kitPenColour(8);
        kitFrameOval(&r);
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x) {
                // The mirror image about the centre: with edges 10 and 71, x = 12 pairs with 69.
                const int mx = r.left + r.right - x, my = r.top + r.bottom - y;
                ASSERT_EQ(px(x, y) != 0, px(mx, y) != 0) << r << " at " << x << "," << y;
                ASSERT_EQ(px(x, y) != 0, px(x, my) != 0) << r << " at " << x << "," << y;
            }
        // Along every row the fill lies between two outline pixels, nothing outside them.
        for (int y = r.top; y <= r.bottom; ++y) {
            int first = -1, last = -1;
            for (int x = r.left; x <= r.right; ++x)
                if (px(x, y)) {
                    if (first < 0) first = x;
                    last = x;
                }
            ASSERT_GE(first, 0) << r << " row " << y;
            // The frame was drawn last in colour 8, so a 2 at either end means that the fill
            // sticks out.
            EXPECT_EQ(px(first, y), 8) << r << " row " << y;
            EXPECT_EQ(px(last, y), 8) << r << " row " << y;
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
