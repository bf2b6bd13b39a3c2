// The renderers by their pixels: box outlines inset for thick pens, fills
// without outlines, double lines, text cells, a long text drawn to its end,
// the frame of an empty text and clipping at the page window's edges.
#include "tests/editor/editor_scenario.h"

#include <cstdlib>
#include <cstring>

#include "editor/rendering.h"
#include "editor/tools.h"
#include "kit/kit.h"

namespace {

using Rendering = EditorScenario;

char* copyOf(const char* s) {
    char* t = static_cast<char*>(std::malloc(std::strlen(s) + 1));
    std::strcpy(t, s);
    return t;
}

// Runs `check` on plain paper (no grid), the page window as the port.
void onPaper(const std::function<void()>& check) {
    headless::call([check] {
        gridHidden = 1;
        redrawPage(objectHead);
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
        const struct {
            int16 style;
            const char* columns;
        } cases[] = {
            {1, "..#...................#.."},
            {5, "..##.................##.."}, // pen 2: inset 1 at the left, 0 at the right
            {7, "..####.............####.."}, // pen 4: 2 and 1
            {8, "..#####...........#####.."}, // pen 5: 2 and 2
            {2, "..#.#...............#.#.."}, // double: the inner outline 2 inside
        };
        for (const auto& c : cases) {
            drawBoxObject(&pageWindow, 100, 100, 120, 140, c.style, 0, 0);
            EXPECT_EQ(row(120, 98, 122, 8), c.columns) << c.style;
            redrawPage(objectHead);
        }
    });
    runProgram();
}

TEST_F(Rendering, FillsAndOutlinesByStyleAndFillKind) {
    onPaper([] {
        drawBoxObject(&pageWindow, 100, 100, 120, 140, 0, 0, 0); // nothing at all
        EXPECT_EQ(row(120, 98, 122, 0), std::string(25, '#'));
        drawBoxObject(&pageWindow, 100, 100, 120, 140, 0, 1, 0); // filled, no outline
        EXPECT_EQ(row(120, 98, 122, 1), "..#####################..");
        EXPECT_EQ(row(140, 98, 122, 1), "..#####################..");
        EXPECT_EQ(row(141, 98, 122, 1), std::string(25, '.'));
        drawBoxObject(&pageWindow, 100, 100, 120, 140, 1, 5, 0); // fill 5 inside a black outline
        EXPECT_EQ(row(120, 98, 122, 5), "...###################...");
        EXPECT_EQ(row(120, 98, 122, 8), "..#...................#..");
    });
    runProgram();
}

TEST_F(Rendering, DoubleLinesLieOnePixelEitherSide) {
    onPaper([] {
        drawLineObject(&pageWindow, 100, 200, 140, 200, 2, 0);
        for (int16 y = 197; y <= 203; ++y)
            EXPECT_EQ(pixelAt(sx(120), sy(y)), y == 199 || y == 201 ? 8 : 0) << y;
        drawLineObject(&pageWindow, 300, 100, 300, 140, 2, 0);
        EXPECT_EQ(row(120, 296, 304, 8), "...#.#...");
    });
    runProgram();
}

// The text as drawn by hand with a given cell, standing on the bottom edge of
// its framed box, on plain paper.
ScreenShot textWithCell(int16 width, int16 cell) {
    redrawPage(objectHead);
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
        viewRect = {0, 0, 564, 410}; // one inch a pixel, so the corners are exact
        for (const auto& c : {std::pair<int16, int16>{100, 10}, std::pair<int16, int16>{95, 9}}) {
            const ScreenShot expected = textWithCell(c.first, c.second);
            const ScreenShot wrong = textWithCell(c.first, static_cast<int16>(c.second + 1));
            ASSERT_NE(expected.pixels, wrong.pixels) << "the cell width must show";
            redrawPage(objectHead);
            drawTextObject(&pageWindow, "ABCDEFGHIJ", 10, 20, static_cast<float>(10 + c.first), 50,
                           0);
            EXPECT_TRUE(screenMatches("text-cells-" + std::to_string(c.first), expected));
        }
    });
    runProgram();
}

TEST_F(Rendering, ALongTextIsDrawnToItsEnd) {
    onPaper([] {
        // 160 characters in 3-pixel cells: ink beyond the 127th cell too.
        viewRect = {0, 0, 564, 410};
        const std::string text(160, 'H');
        drawTextObject(&pageWindow, text.c_str(), 10, 20, 490, 50, 0);
        int inked = 0;
        for (int16 y = 21; y < 50; ++y)
            for (int16 x = 10 + 3 * 130; x < 489; ++x)
                inked += pixelAt(sx(x), sy(y)) == 8;
        EXPECT_GT(inked, 100);
    });
    runProgram();
}

TEST_F(Rendering, AnEmptyTextShowsItsFrameOnly) {
    headless::call([] {
        gridHidden = 1;
        placeObject(nullptr, kindTextObject, {100, 100}, {0, 0}, copyOf(""));
        selectedObject = nullptr;
        redrawPage(objectHead);
        const FormObject* o = objectTail;
        EXPECT_EQ(o->pixLeft, o->pixRight);
        EXPECT_EQ(o->pixBottom - o->pixTop, 10); // 20 points high
        for (int16 y = o->pixTop; y <= o->pixBottom; ++y)
            EXPECT_EQ(pixelAt(sx(100), sy(y)), 8);
        EXPECT_EQ(pixelAt(sx(100), sy(static_cast<int16>(o->pixBottom + 1))), 0);
        EXPECT_EQ(pixelAt(sx(101), sy(105)), 0);
    });
    runProgram();
}

TEST_F(Rendering, ObjectsAreClippedAtTheWindowEdge) {
    headless::call([] {
        gridHidden = 1;
        viewRect = {2, 2, 10.5f, 13};                                   // scrolled right and down
        placeObject(nullptr, kindBox, {-100, -100}, {40, 40}, nullptr); // partly outside
        placeObject(nullptr, kindBox, {-300, -300}, {-200, -200}, nullptr); // wholly outside
        selectedObject = nullptr;
        redrawPage(objectHead);
        EXPECT_EQ(pixelAt(sx(40), sy(20)), 8);
        EXPECT_EQ(pixelAt(sx(20), sy(20)), 1);
        EXPECT_EQ(pixelAt(sx(0), sy(0)), 1);
        // Nothing spills onto the rulers or the frame.
        EXPECT_EQ(pixelAt(69, 60), 11);
        EXPECT_EQ(pixelAt(60, 60), 0);
        EXPECT_EQ(pixelAt(80, 39), 11);
    });
    runProgram();
}

} // namespace
