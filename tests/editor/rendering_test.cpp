// The renderers by their pixels: box outlines inset for thick pens, fills
// without outlines, double lines, text cells, a long text drawn to its end,
// the frame of an empty text and clipping at the page window's edges.
#include "tests/editor/editor_scenario.h"

#include <functional>
#include <string>
#include <vector>

#include "editor/rendering.h"
#include "editor/tools.h"
#include "kit/kit.h"
#include "tests/support/oval_fill_check.h"

namespace {

using Rendering = EditorScenario;

// The page window of the running session, the port the renderers draw in.
const Rect& pageWindow() {
    return editor().view.window;
}

// Runs `check` on plain paper (no grid), the page window as the port.
void onPaper(const std::function<void()>& check) {
    headless::call([check] {
        editor().grid.hidden = true;
        redrawPage(editor());
        check();
    });
}

// Columns of window row y, from x0 to x1, that show `colour`.
std::string row(int16 y, int16 x0, int16 x1, uint8 colour) {
    std::string s;
    for (int16 x = x0; x <= x1; ++x)
        s += pixelAt(EditorScenario::sx(x), EditorScenario::sy(y)) == colour ? '#' : '.';
    return s;
}

TEST_F(Rendering, ThickBoxOutlinesStayInsideTheBox) {
    onPaper([] {
        // A middle row of the box (100..120): the outline's columns from 98 to 122.
        using enum LineStyle;
        const struct {
            LineStyle style;
            const char* columns;
        } cases[] = {
            {thin, "..#...................#.."},
            {pen2, "..##.................##.."},       // inset 1 at the left, 0 at the right
            {pen4, "..####.............####.."},       // 2 and 1
            {pen5, "..#####...........#####.."},       // 2 and 2
            {doubleLine, "..#.#...............#.#.."}, // the inner outline 2 inside
        };
        for (const auto& c : cases) {
            drawBoxObject(pageWindow(), {100, 100, 120, 140}, c.style, FillKind::none);
            EXPECT_EQ(row(120, 98, 122, 8), c.columns) << static_cast<int>(c.style);
            redrawPage(editor());
        }
    });
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(Rendering, FillsAndOutlinesByStyleAndFillKind) {
    onPaper([] {
        const Rect box = {100, 100, 120, 140};
        drawBoxObject(pageWindow(), box, LineStyle::none, FillKind::none); // nothing at all
        EXPECT_EQ(row(120, 98, 122, 0), std::string(25, '#'));
        drawBoxObject(pageWindow(), box, LineStyle::none, FillKind::solid); // filled, no outline
        EXPECT_EQ(row(120, 98, 122, 1), "..#####################..");
        EXPECT_EQ(row(140, 98, 122, 1), "..#####################..");
        EXPECT_EQ(row(141, 98, 122, 1), std::string(25, '.'));
        // fill 5 inside a black outline
        drawBoxObject(pageWindow(), box, LineStyle::thin, FillKind{5});
        EXPECT_EQ(row(120, 98, 122, 5), "...###################...");
        EXPECT_EQ(row(120, 98, 122, 8), "..#...................#..");
    });
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(Rendering, DoubleLinesLieOnePixelEitherSide) {
    onPaper([] {
        drawLineObject(pageWindow(), {100, 200, 140, 200}, LineStyle::doubleLine);
        for (int16 y = 197; y <= 203; ++y)
            EXPECT_EQ(pixelAt(sx(120), sy(y)), y == 199 || y == 201 ? 8 : 0) << y;
        drawLineObject(pageWindow(), {300, 100, 300, 140}, LineStyle::doubleLine);
        EXPECT_EQ(row(120, 296, 304, 8), "...#.#...");
    });
    EXPECT_EQ(runProgram(), 0);
}

// The text as drawn by hand with a given cell, standing on the bottom edge of
// its framed box, on plain paper.
ScreenShot textWithCell(int16 width, int16 cell) {
    redrawPage(editor());
    KitPort saved;
    kitSavePort(&saved);
    kitMovePort(EditorScenario::sx(0), EditorScenario::sy(0));
    kitRasterOp(kitOpReplaceTransparent);
    kitSetFont(kitFontRomanTriplex());
    kitTextStyle(kitFacePlain);
    kitPenColour(8);
    kitTextSize(cell, 30);
    kitTextAlign(0, 1);
    kitMoveTo(10, 50);
    kitDrawText("ABCDEFGHIJ");
    const Rect frame = {10, 20, static_cast<int16>(10 + width), 50};
    kitFrameRect(&frame);
    kitRestorePort(&saved);
    return captureScreen();
}

TEST_F(Rendering, TextCellsDivideTheBox) {
    onPaper([] {
        // Ten characters in a box 100 pixels wide use 10-pixel cells; in 95, 9.
        // One inch a pixel: the corners below read the same in inches and pixels.
        editor().view.inches = {0, 0, 564, 410};
        for (const auto& c : {std::pair<int16, int16>{100, 10}, std::pair<int16, int16>{95, 9}}) {
            const ScreenShot expected = textWithCell(c.first, c.second);
            const ScreenShot wrong = textWithCell(c.first, static_cast<int16>(c.second + 1));
            ASSERT_NE(expected.pixels, wrong.pixels) << "the cell width must show";
            redrawPage(editor());
            drawTextObject(pageWindow(), "ABCDEFGHIJ",
                           {10, 20, static_cast<int16>(10 + c.first), 50}, false);
            EXPECT_TRUE(screenMatches("text-cells-" + std::to_string(c.first), expected));
        }
    });
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(Rendering, ALongTextIsDrawnToItsEnd) {
    onPaper([] {
        // 160 characters in 3-pixel cells: ink beyond the 127th cell too.
        editor().view.inches = {0, 0, 564, 410};
        const std::string text(160, 'H');
        drawTextObject(pageWindow(), text, {10, 20, 490, 50}, false);
        int inked = 0;
        for (int16 y = 21; y < 50; ++y)
            for (int16 x = 10 + 3 * 130; x < 489; ++x)
                inked += pixelAt(sx(x), sy(y)) == 8;
        EXPECT_GT(inked, 100);
    });
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(Rendering, AnEmptyTextShowsItsFrameOnly) {
    headless::call([] {
        editor().grid.hidden = true;
        const std::string empty;
        placeObject(editor(), noSelection, ObjectKind::text, {100, 100}, {0, 0}, &empty);
        form().selected = noSelection;
        redrawPage(editor());
        const Rect o = pixelsOf(form().objects.back());
        EXPECT_EQ(o.left, o.right);
        EXPECT_EQ(o.bottom - o.top, 10); // 20 points high
        for (int16 y = o.top; y <= o.bottom; ++y)
            EXPECT_EQ(pixelAt(sx(100), sy(y)), 8);
        EXPECT_EQ(pixelAt(sx(100), sy(static_cast<int16>(o.bottom + 1))), 0);
        EXPECT_EQ(pixelAt(sx(101), sy(105)), 0);
    });
    EXPECT_EQ(runProgram(), 0);
}

// Circles of radius 1 to 200 around one centre in every line style, filled in
// colour 1. With an outline the fill lies within it and fills it, row by row;
// without one (style 0) the fill is the circle widened by a pixel all round:
// it covers what style 1 draws and is as symmetric about the centre.
TEST_F(Rendering, CirclesAreFilledWithinTheirOutline) {
    onPaper([] {
        constexpr int16 cx = 282, cy = 205;
        auto at = [](int x, int y) {
            return pixelAt(sx(static_cast<int16>(x)), sy(static_cast<int16>(y)));
        };
        for (int16 radius = 1; radius <= 200; ++radius) {
            const Rect square = {static_cast<int16>(cx - radius), static_cast<int16>(cy - radius),
                                 static_cast<int16>(cx + radius), static_cast<int16>(cy + radius)};
            const int y0 = cy - radius - 2, y1 = cy + radius + 2;
            const int x0 = cx - radius - 2, x1 = cx + radius + 2;
            std::vector<bool> thin; // what style 1 covers
            for (int16 style = 1; style <= 11; ++style) {
                redrawPage(editor());
                drawCircleObject(pageWindow(), square, LineStyle{style}, FillKind::solid);
                const OvalFillFaults f = ovalFillFaults(at, square, 2, 1, 8, 0);
                ASSERT_EQ(f.outside + f.gaps, 0) << "radius " << radius << " style " << style
                                                 << ", first at " << f.first.x << "," << f.first.y;
                if (style == 1)
                    for (int y = y0; y <= y1; ++y)
                        for (int x = x0; x <= x1; ++x)
                            thin.push_back(at(x, y) != 0);
            }
            redrawPage(editor());
            drawCircleObject(pageWindow(), square, LineStyle::none, FillKind::solid);
            size_t i = 0;
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x, ++i) {
                    ASSERT_TRUE(at(x, y) == 1 || !thin[i])
                        << "radius " << radius << " at " << x << "," << y;
                    ASSERT_EQ(at(x, y), at(2 * cx - x, y))
                        << "radius " << radius << " at " << x << "," << y;
                    ASSERT_EQ(at(x, y), at(x, 2 * cy - y))
                        << "radius " << radius << " at " << x << "," << y;
                }
        }
    });
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(Rendering, ObjectsAreClippedAtTheWindowEdge) {
    headless::call([] {
        editor().grid.hidden = true;
        editor().view.inches = {2, 2, 10.5f, 13}; // scrolled right and down
        placeObject(editor(), noSelection, ObjectKind::box, {-100, -100}, {40, 40},
                    nullptr); // partly outside
        placeObject(editor(), noSelection, ObjectKind::box, {-300, -300}, {-200, -200},
                    nullptr); // wholly outside
        form().selected = noSelection;
        redrawPage(editor());
        EXPECT_EQ(pixelAt(sx(40), sy(20)), 8);
        EXPECT_EQ(pixelAt(sx(20), sy(20)), 1);
        EXPECT_EQ(pixelAt(sx(0), sy(0)), 1);
        // Nothing spills onto the rulers or the frame.
        EXPECT_EQ(pixelAt(69, 60), 11);
        EXPECT_EQ(pixelAt(60, 60), 0);
        EXPECT_EQ(pixelAt(80, 39), 11);
    });
    EXPECT_EQ(runProgram(), 0);
}

} // namespace
