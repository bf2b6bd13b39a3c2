// Drawing on the page as a person does it: choosing tools and line styles,
// pressing twice in the page window, cancelling, and what lands in the list
// and on the screen.
#include "tests/editor/editor_scenario.h"

#include "editor/selection.h"
#include "kit/kit.h"

namespace {

using Drawing = EditorScenario;

TEST_F(Drawing, BoxOnTheGridSnapsBothCorners) {
    pressAt(13, 27);
    headless::call([&] {
        EXPECT_EQ(statusText(), std::string("Drawing..."));
        EXPECT_EQ(headless::cursorShape(), kitCursorCross);
        const Rect limits = headless::cursorLimits();
        EXPECT_EQ(limits.left, 70);
        EXPECT_EQ(limits.top, 40);
        EXPECT_EQ(limits.right, 634);
        EXPECT_EQ(limits.bottom, 450);
        // The pointer sits on the grid point it snapped to.
        EXPECT_EQ(headless::pointer().x, sx(10));
        EXPECT_EQ(headless::pointer().y, sy(30));
    });
    moveTo(46, 61);
    headless::call([&] {
        // The rubber band by exclusive-or in yellow over the grey paper.
        EXPECT_EQ(pixelAt(sx(35), sy(30)), 14);
        EXPECT_EQ(pixelAt(sx(30), sy(30)), 8 ^ 14); // over a grid dot
        EXPECT_EQ(pixelAt(sx(50), sy(45)), 14);
        EXPECT_EQ(coordinateText(), std::string("x:0.75, y:1.61"));
    });
    pressAt(46, 61);
    headless::call([&] {
        ASSERT_NE(objectTail, nullptr);
        EXPECT_EQ(objectHead, objectTail);
        const FormObject* o = objectTail;
        EXPECT_EQ(o->kind, kindBox);
        EXPECT_EQ(o->pixLeft, 10);
        EXPECT_EQ(o->pixTop, 30);
        EXPECT_EQ(o->pixRight, 50);
        EXPECT_EQ(o->pixBottom, 60);
        EXPECT_FLOAT_EQ(o->left, 10 * (8.5f / 564));
        EXPECT_FLOAT_EQ(o->bottom, 60 * (11.0f / 410));
        EXPECT_EQ(o->lineStyle, 1);
        EXPECT_EQ(selectedObject, o);
        EXPECT_EQ(statusText(), std::string("Ready..."));
        EXPECT_EQ(headless::cursorShape(), kitCursorArrow);
        EXPECT_EQ(headless::cursorLimits().right, 639);
        // Outline in black, filled with colour 1, marks cyan by exclusive-or.
        EXPECT_EQ(pixelAt(sx(30), sy(30)), 8);
        EXPECT_EQ(pixelAt(sx(50), sy(45)), 8);
        EXPECT_EQ(pixelAt(sx(30), sy(45)), 1);
        EXPECT_EQ(pixelAt(sx(10), sy(30)), 8 ^ 11);
        EXPECT_EQ(pixelAt(sx(19), sy(34)), 1 ^ 11);
        EXPECT_EQ(pixelAt(sx(20), sy(34)), 1);
    });
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(Drawing, BoxCornersAreOrderedWhicheverWayItIsDragged) {
    pressAt(200, 150);
    pressAt(120, 90);
    headless::call([&] {
        ASSERT_NE(objectTail, nullptr);
        EXPECT_EQ(objectTail->pixLeft, 120);
        EXPECT_EQ(objectTail->pixTop, 90);
        EXPECT_EQ(objectTail->pixRight, 200);
        EXPECT_EQ(objectTail->pixBottom, 150);
        EXPECT_LT(objectTail->left, objectTail->right);
    });
    runProgram();
}

TEST_F(Drawing, ThickVerticalLinesAreShiftedRight) {
    const struct { int16 entry, style, stored; } cases[] = {{8, 8, 102}, {4, 1, 100}, {5, 5, 101}};
    for (const auto& c : cases) {
        headless::reset();
        clickStyle(c.entry);
        clickTool(3);
        pressAt(100, 50);
        pressAt(102, 200); // steeper than flat: vertical, x taken from the start
        headless::call([&] {
            ASSERT_NE(objectTail, nullptr);
            const FormObject* o = objectTail;
            EXPECT_EQ(o->kind, kindLine);
            EXPECT_EQ(o->lineStyle, c.style);
            EXPECT_EQ(o->left, o->right);
            EXPECT_FLOAT_EQ(o->left, c.stored * (8.5f / 564)) << c.style;
            EXPECT_EQ(o->pixTop, 50);
            EXPECT_EQ(o->pixBottom, 200);
            const int16 band = c.style < 4 ? 3 : c.style - 1;
            EXPECT_EQ(o->pixLeft, c.stored - band);
            EXPECT_EQ(o->pixRight, c.stored + band);
            EXPECT_EQ(pixelAt(sx(c.stored), sy(125)), 8);
        });
        runProgram();
    }
}

TEST_F(Drawing, LinesAreHorizontalOrVertical) {
    // Grid hidden (G): the direction follows the larger distance, a tie is vertical.
    const struct {
        int16 dx, dy;
        bool vertical;
    } cases[] = {{5, 5, true}, {6, 5, false}, {-30, 4, false}, {2, -40, true}};
    for (const auto& c : cases) {
        headless::reset();
        clickTool(3);
        headless::key('g');
        pressAt(200, 200);
        pressAt(static_cast<int16>(200 + c.dx), static_cast<int16>(200 + c.dy));
        headless::call([&] {
            ASSERT_NE(objectTail, nullptr);
            const FormObject* o = objectTail;
            if (c.vertical) {
                EXPECT_EQ(o->left, o->right) << c.dx << "," << c.dy;
                EXPECT_EQ(o->pixTop, std::min(200, 200 + c.dy));
                EXPECT_EQ(o->pixBottom, std::max(200, 200 + c.dy));
            } else {
                EXPECT_EQ(o->top, o->bottom) << c.dx << "," << c.dy;
                EXPECT_EQ(o->pixLeft, std::min(200, 200 + c.dx));
                EXPECT_EQ(o->pixRight, std::max(200, 200 + c.dx));
            }
        });
        runProgram();
    }
}

TEST_F(Drawing, CircleRadiusIsTheTruncatedDistance) {
    clickTool(2);
    headless::key('g');
    pressAt(200, 200);
    moveTo(203, 204);
    pressAt(203, 204);
    headless::call([&] {
        ASSERT_NE(objectTail, nullptr);
        const FormObject* o = objectTail;
        EXPECT_EQ(o->kind, kindCircle);
        EXPECT_EQ(o->pixLeft, 195);
        EXPECT_EQ(o->pixTop, 195);
        EXPECT_EQ(o->pixRight, 205);
        EXPECT_EQ(o->pixBottom, 205);
    });
    // 4 right and 4 down is 5.66: still 5.
    pressAt(300, 300);
    pressAt(304, 304);
    headless::call([&] {
        ASSERT_NE(objectTail, nullptr);
        EXPECT_EQ(objectTail->pixRight - objectTail->pixLeft, 10);
    });
    runProgram();
}

// The page window below the cross-hair's ticks on the top and left edges.
const Rect paperBelowTicks = {78, 48, 634, 450};

TEST_F(Drawing, CancellingLeavesThePageAsItWas) {
    const struct {
        const char* name;
        int16 tool;
        bool byEsc;
    } cases[] = {
        {"box-right-button", 1, false},
        {"circle-esc", 2, true},
        {"line-right-button", 3, false},
        {"line-esc", 3, true},
    };
    for (const auto& c : cases) {
        headless::reset();
        clickTool(c.tool);
        ScreenShot before;
        headless::call([&] { before = captureScreen(); });
        pressAt(100, 100);
        moveTo(150, 200); // the band follows through several shapes
        moveTo(120, 130);
        moveTo(180, 240);
        headless::call(
            [&] { EXPECT_GT(pixelsDiffering(before, paperBelowTicks), 0) << "the band shows"; });
        if (c.byEsc) {
            headless::key(27);
        } else {
            moveTo(180, 240);
            headless::press(2);
            headless::release();
        }
        headless::call([&] {
            EXPECT_EQ(objectHead, nullptr);
            EXPECT_EQ(selectedObject, nullptr);
            EXPECT_EQ(statusText(), std::string("Ready..."));
            EXPECT_EQ(headless::cursorLimits().right, 639);
            EXPECT_TRUE(screenMatches(c.name, before, paperBelowTicks));
        });
        runProgram();
    }
}

TEST_F(Drawing, CancellingSelectsTheLastObjectAgain) {
    pressAt(10, 10);
    pressAt(50, 50);
    headless::key('q');
    pressAt(200, 200);
    headless::key(27);
    headless::call([&] {
        EXPECT_EQ(selectedObject, objectTail);
        EXPECT_EQ(pixelAt(sx(10), sy(10)), 8 ^ 11);
    });
    runProgram();
}

TEST_F(Drawing, ASecondPressOnTheStartCreatesNothing) {
    for (int16 tool : {1, 2, 3}) {
        headless::reset();
        clickTool(tool);
        ScreenShot before;
        headless::call([&] { before = captureScreen(); });
        pressAt(100, 100);
        moveTo(104, 102); // snaps back to the start
        pressAt(103, 98);
        headless::call([&] {
            EXPECT_EQ(objectHead, nullptr) << tool;
            // No stray pixel of the band is left behind either.
            EXPECT_TRUE(screenMatches("no-extent", before, paperBelowTicks)) << tool;
        });
        runProgram();
    }
}

TEST_F(Drawing, ZeroWidthBoxIsCreated) {
    pressAt(100, 100);
    pressAt(100, 160);
    headless::call([&] {
        ASSERT_NE(objectTail, nullptr);
        EXPECT_EQ(objectTail->left, objectTail->right);
        EXPECT_EQ(objectTail->pixBottom, 160);
    });
    runProgram();
}

TEST_F(Drawing, TheTextToolWithoutATextCreatesNothing) {
    clickTool(4);
    pressAt(100, 100);
    headless::key(27); // the Enter Text box closed with Esc
    headless::call([&] {
        EXPECT_EQ(currentTool, 4);
        EXPECT_EQ(objectHead, nullptr);
        EXPECT_EQ(statusText(), std::string("Ready..."));
    });
    runProgram();
}

// Whether the tool button's background shows it chosen.
bool toolLit(int16 tool) {
    return pixelAt(2, 23 + 50 * (tool - 1)) == 14;
}
// Whether the palette entry (1 to 11) is filled yellow.
bool entryLit(int16 entry) {
    static const int16 tops[12] = {0, 6, 18, 30, 42, 56, 69, 84, 97, 111, 124, 138};
    return pixelAt(7, 304 + tops[entry] + 1) == 14;
}

TEST_F(Drawing, ToolBoxAndPaletteShowTheirChoice) {
    headless::call([&] {
        EXPECT_TRUE(toolLit(1));
        EXPECT_FALSE(toolLit(2));
        EXPECT_TRUE(entryLit(4)); // style 1
        EXPECT_FALSE(entryLit(1));
    });
    pressAt(10, 10);
    pressAt(50, 50);
    clickTool(3);
    headless::call([&] {
        EXPECT_EQ(currentTool, 3);
        EXPECT_TRUE(toolLit(3));
        EXPECT_FALSE(toolLit(1));
        EXPECT_EQ(selectedObject, nullptr);
        EXPECT_EQ(pixelAt(sx(10), sy(10)), 8); // marks gone
    });
    headless::key('t'); // nothing selected: nothing to bring forward
    headless::press(2);
    headless::release();
    headless::move(sx(20), sy(20));
    headless::press(2);
    headless::release();
    clickStyle(11);
    headless::call([&] {
        EXPECT_EQ(currentLineStyle, 11);
        EXPECT_TRUE(entryLit(11));
        EXPECT_FALSE(entryLit(4));
        EXPECT_EQ(currentTool, 3);
        EXPECT_TRUE(toolLit(3));
        EXPECT_EQ(selectedObject, nullptr);
        EXPECT_EQ(objectHead->lineStyle, 1);
    });
    // Between the entries nothing changes.
    headless::click(25, 304 + 17);
    headless::call([&] { EXPECT_EQ(currentLineStyle, 11); });
    runProgram();
}

} // namespace
