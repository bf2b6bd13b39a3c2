// Lines, points, pen sizes and dashes by their pixels.
#include "tests/kit/raster_fixture.h"

#include <string>

// Draws lines and points with the current pen and reads the screen back in pixels. kitMoveTo sets
// where a line starts and kitLineTo draws from there and leaves the pen at its end, so calls chain
// and their order matters. Pen size, dash, colour and raster operation are kit state that stays
// until it is changed or the kit is reset.
TEST_F(Raster, LinesDrawBothEndPointsAndMoveThePen) {
    kitPenColour(6);
    kitMoveTo(10, 10);
    kitLineTo(20, 15);
    EXPECT_EQ(px(10, 10), 6);
    EXPECT_EQ(px(20, 15), 6);
    // One pixel per column along the longer axis: x 10..20 makes 11.
    EXPECT_EQ(count(6), 11);
    Point pen;
    kitGetPen(&pen);
    EXPECT_EQ(pen.x, 20);
    EXPECT_EQ(pen.y, 15);
}

TEST_F(Raster, LinesIgnoreTheFillPattern) {
    // Pattern 0 has no set bits, so a line that followed it would show none of the pen colour.
    kitFillPattern(0);
    kitPenColour(6);
    kitMoveTo(0, 0);
    kitLineTo(9, 0);
    EXPECT_EQ(count(6), 10);
}

// Width 4 starts 4 / 2 = 2 before the line and ends 1 after it: 100 - 2 = 98 to 110 + 1 = 111.
// Sizes of zero or less count as 1.
TEST_F(Raster, ThickPenCoversMinusHalfToPlusRest) {
    struct Case {
        int w, h;
        Rect box;
    } cases[] = {
        {5, 5, {98, 48, 112, 52}},  {4, 4, {98, 48, 111, 51}},   {0, 0, {100, 50, 110, 50}},
        {1, 3, {100, 49, 110, 51}}, {-4, 2, {100, 49, 110, 50}},
    };
    for (const Case& c : cases) {
        kitRasterReset();
        kitPenColour(8);
        kitPenSize(static_cast<int16>(c.w), static_cast<int16>(c.h));
        kitMoveTo(100, 50);
        kitLineTo(110, 50);
        EXPECT_EQ(inkBox(), c.box) << c.w << "x" << c.h;
    }
}

// The dash walk goes on round a frame's corners; "#" drawn, "." not.
TEST_F(Raster, DashStyleFiveDefinedTwoOnOneOff) {
    const uint8 lengths[] = {2, 1, 2, 1};
    KitDash dash{4, lengths};
    kitDefineDash(5, &dash);
    kitPenDash(5);
    kitPenColour(1);
    Rect r{0, 0, 4, 2};
    kitFrameRect(&r);
    // Clockwise from (0,0): top x 0..4, right y 1..2, bottom x 3..0, left y 1.
    const std::string walk = "##.##.##.##.";
    // The walk has 5 + 2 + 4 + 1 = 12 steps, two full rounds of the dash's 6, so no corner is
    // visited twice.
    const int path[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1},
                           {4, 2}, {3, 2}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(px(path[i][0], path[i][1]), walk[i] == '#' ? 1 : 0) << "step " << i;
}

TEST_F(Raster, DashContinuesOverLineToAndRestartsOnMoveTo) {
    kitPenDash(1); // 1 on, 1 off
    kitPenColour(1);
    kitMoveTo(0, 0);
    kitLineTo(2, 0); // on off on
    // A dash that restarted here would give the opposite: (2,1) off and (2,2) on.
    kitLineTo(2, 2); // (2,0) again: off; (2,1) on; (2,2) off
    EXPECT_EQ(px(2, 1), 1);
    EXPECT_EQ(px(2, 2), 0);
    kitMoveTo(0, 5);
    kitLineTo(1, 5);
    EXPECT_EQ(px(0, 5), 1);
    EXPECT_EQ(px(1, 5), 0);
}

TEST_F(Raster, ExclusiveOrThickLineTwiceLeavesNothing) {
    kitPenColour(11);
    kitRasterOp(kitOpXorTransparent);
    kitPenSize(3, 3);
    for (int i = 0; i < 2; ++i) {
        // The first pass left the pen at (60, 23), so the second must be moved back to cover the
        // same pixels.
        kitMoveTo(5, 5);
        kitLineTo(60, 23);
    }
    EXPECT_EQ(nonZero(), 0);
}

TEST_F(Raster, FarOutsideLinesAndPointsAreSafe) {
    kitPenColour(3);
    kitPenSize(32767, -32768);
    kitMoveTo(-32768, -32768);
    kitLineTo(32767, 32767);
    kitPenSize(0, 0);
    kitMoveTo(-32768, 240);
    kitLineTo(32767, 240);
    kitDrawPoint(-1, 0);
    // Rows lie end to end in the bitmap: without clipping, (640, 0) would land on (0, 1) and (-1,
    // 0) before the first pixel.
    kitDrawPoint(640, 0);
    EXPECT_EQ(count(3, 0, 240, 640, 241), 640);
}

TEST_F(Raster, PointIsOnePixelWhateverThePen) {
    kitPenSize(5, 5);
    kitPenColour(8);
    kitDrawPoint(20, 20);
    EXPECT_EQ(nonZero(), 1);
    EXPECT_EQ(px(20, 20), 8);
}
