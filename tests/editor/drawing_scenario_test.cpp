// Drawing on the page as a person does it: choosing tools and line styles,
// pressing twice in the page window, cancelling, and what lands in the list
// and on the screen.
#include "tests/editor/editor_scenario.h"

#include <string>

#include "editor/selection.h"
#include "kit/kit.h"
#include "tests/support/oval_fill_check.h"

namespace {

using Drawing = EditorScenario;

// Returned as a std::string so that EXPECT_EQ compares the characters.
std::string statusText() {
    return editor().statusLine.status;
}
std::string coordinateText() {
    return editor().statusLine.coordinates;
}

// Follows one box from first press to finished object. The grid step is 10 pixels, so the press at
// (13, 27) counts as (10, 30) and the one at (46, 61) as (50, 60); the later numbers follow from
// these.
TEST_F(Drawing, BoxOnTheGridSnapsBothCorners) {
    pressAt(13, 27);
    headless::call([&] {
        EXPECT_EQ(statusText(), std::string("Drawing..."));
        EXPECT_EQ(headless::cursorShape(), kitCursorCross);
        const Rect limits = headless::cursorLimits();
        // While drawing, the pointer is kept to the page window: 70 to 634 is 564 pixels across
        // and 40 to 450 is 410 down, the same sizes that turn pixels into inches below.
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
        // The band must combine with what lies under it, giving 6 over a dot of colour 8. A band
        // painted over the page would show 14 here too and could not be taken away by drawing it
        // again.
        EXPECT_EQ(pixelAt(sx(30), sy(30)), 8 ^ 14); // over a grid dot
        EXPECT_EQ(pixelAt(sx(50), sy(45)), 14);
        // The coordinates are those of the snapped point (50, 60), not of the pointer: 50 * 8.5 /
        // 564 is 0.75 and 60 * 11 / 410 is 1.61.
        EXPECT_EQ(coordinateText(), std::string("x:0.75, y:1.61"));
    });
    pressAt(46, 61);
    headless::call([&] {
        // Guards back(), which is undefined on an empty list. Inside a lambda ASSERT leaves only
        // the lambda, and the test goes on after it.
        ASSERT_FALSE(form().empty());
        EXPECT_EQ(objectCount(), 1);
        const FormObject& o = form().objects.back();
        const Rect p = pixelsOf(o);
        EXPECT_EQ(o.kind, ObjectKind::box);
        EXPECT_EQ(p.left, 10);
        EXPECT_EQ(p.top, 30);
        EXPECT_EQ(p.right, 50);
        EXPECT_EQ(p.bottom, 60);
        EXPECT_FLOAT_EQ(o.left, 10 * (8.5f / 564));
        EXPECT_FLOAT_EQ(o.bottom, 60 * (11.0f / 410));
        EXPECT_EQ(o.lineStyle, LineStyle::thin);
        EXPECT_EQ(form().selected, form().lastIndex());
        EXPECT_EQ(statusText(), std::string("Ready..."));
        EXPECT_EQ(headless::cursorShape(), kitCursorArrow);
        // The right limit is the screen's edge again, so the pointer is no longer held in the page
        // window.
        EXPECT_EQ(headless::cursorLimits().right, 639);
        // Outline in black, filled with colour 1, marks cyan by exclusive-or.
        EXPECT_EQ(pixelAt(sx(30), sy(30)), 8);
        EXPECT_EQ(pixelAt(sx(50), sy(45)), 8);
        EXPECT_EQ(pixelAt(sx(30), sy(45)), 1);
        EXPECT_EQ(pixelAt(sx(10), sy(30)), 8 ^ 11);
        // The corner mark reaches 9 pixels in from the corner at 10: at 19 the fill is still
        // inverted, 1 ^ 11, and at 20 it is plain.
        EXPECT_EQ(pixelAt(sx(19), sy(34)), 1 ^ 11);
        EXPECT_EQ(pixelAt(sx(20), sy(34)), 1);
    });
    EXPECT_EQ(runProgram(), 0);
}

// Dragged from the lower right to the upper left, with both points on the grid, so that only the
// ordering of the corners is tested.
TEST_F(Drawing, BoxCornersAreOrderedWhicheverWayItIsDragged) {
    pressAt(200, 150);
    pressAt(120, 90);
    headless::call([&] {
        ASSERT_FALSE(form().empty());
        const FormObject& o = form().objects.back();
        EXPECT_EQ(pixelsOf(o).left, 120);
        EXPECT_EQ(pixelsOf(o).top, 90);
        EXPECT_EQ(pixelsOf(o).right, 200);
        EXPECT_EQ(pixelsOf(o).bottom, 150);
        EXPECT_LT(o.left, o.right);
    });
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(Drawing, ThickVerticalLinesAreShiftedRight) {
    // The stored column is 100 plus the shift for the style: none for thin, 1 for pen2 and 2 for
    // pen5.
    const struct {
        int16 entry;
        LineStyle style;
        int16 stored;
    } cases[] = {{8, LineStyle::pen5, 102}, {4, LineStyle::thin, 100}, {5, LineStyle::pen2, 101}};
    for (const auto& c : cases) {
        // Each case starts afresh, so back() below is this case's line and no earlier one.
        headless::reset();
        clickStyle(c.entry);
        clickTool(Tool::line);
        pressAt(100, 50);
        // 2 across and 150 down makes the line vertical. Both ends then share one x, which the
        // check for equal left and right holds to.
        pressAt(102, 200); // steeper than flat: vertical, x taken from the start
        headless::call([&] {
            ASSERT_FALSE(form().empty());
            const FormObject& o = form().objects.back();
            const Rect p = pixelsOf(o);
            const int style = static_cast<int>(c.style);
            EXPECT_EQ(o.kind, ObjectKind::line);
            EXPECT_EQ(o.lineStyle, c.style);
            EXPECT_EQ(o.left, o.right);
            EXPECT_FLOAT_EQ(o.left, c.stored * (8.5f / 564)) << style;
            EXPECT_EQ(p.top, 50);
            EXPECT_EQ(p.bottom, 200);
            // The pixel rectangle of a line is wider than its stored zero width, by this much on
            // both sides: 3 for style numbers below 4, and one less than the number from there on,
            // so 4 for style 5.
            const int band = style < 4 ? 3 : style - 1;
            EXPECT_EQ(p.left, c.stored - band);
            EXPECT_EQ(p.right, c.stored + band);
            // The shifted column itself must be inked, halfway between the ends at 50 and 200.
            EXPECT_EQ(pixelAt(sx(c.stored), sy(125)), 8);
        });
        EXPECT_EQ(runProgram(), 0);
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
        clickTool(Tool::line);
        // With the grid hidden the presses are not snapped. Snapping would turn offsets such as
        // (6, 5) into multiples of 10 and lose the near ties tested here.
        headless::key('g');
        pressAt(200, 200);
        pressAt(static_cast<int16>(200 + c.dx), static_cast<int16>(200 + c.dy));
        headless::call([&] {
            ASSERT_FALSE(form().empty());
            const FormObject& o = form().objects.back();
            const Rect p = pixelsOf(o);
            if (c.vertical) {
                EXPECT_EQ(o.left, o.right) << c.dx << "," << c.dy;
                // The ends are stored in order whichever way the line was dragged: from 200 by -40
                // gives 160 to 200. Only the extent along the line is checked in pixels, since the
                // rectangle is widened across it.
                EXPECT_EQ(p.top, std::min(200, 200 + c.dy));
                EXPECT_EQ(p.bottom, std::max(200, 200 + c.dy));
            } else {
                EXPECT_EQ(o.top, o.bottom) << c.dx << "," << c.dy;
                EXPECT_EQ(p.left, std::min(200, 200 + c.dx));
                EXPECT_EQ(p.right, std::max(200, 200 + c.dx));
            }
        });
        EXPECT_EQ(runProgram(), 0);
    }
}

// The first press is the centre and the second a point on the rim. 3 across and 4 down is exactly
// 5, so the square runs from 195 to 205 both ways.
TEST_F(Drawing, CircleRadiusIsTheTruncatedDistance) {
    clickTool(Tool::circle);
    headless::key('g');
    pressAt(200, 200);
    moveTo(203, 204);
    pressAt(203, 204);
    headless::call([&] {
        ASSERT_FALSE(form().empty());
        const FormObject& o = form().objects.back();
        EXPECT_EQ(o.kind, ObjectKind::circle);
        EXPECT_EQ(pixelsOf(o).left, 195);
        EXPECT_EQ(pixelsOf(o).top, 195);
        EXPECT_EQ(pixelsOf(o).right, 205);
        EXPECT_EQ(pixelsOf(o).bottom, 205);
    });
    // 4 right and 4 down is 5.66: still 5.
    pressAt(300, 300);
    // The tool is still the circle, so two more presses make a second one. Rounding to nearest
    // would give radius 6 and a width of 12.
    pressAt(304, 304);
    headless::call([&] {
        ASSERT_FALSE(form().empty());
        const Rect p = pixelsOf(form().objects.back());
        EXPECT_EQ(p.right - p.left, 10);
    });
    EXPECT_EQ(runProgram(), 0);
}

// Two circles drawn as a person draws them, with the grid hidden: radius 50 in
// the screen square (220, 90)-(320, 190) and radius 5 around (266, 236). Their
// fill (colour 1) lies within the black outline and fills it, row by row;
// these pixels once showed fill outside it.
TEST_F(Drawing, ACircleIsFilledWithinItsOutline) {
    clickTool(Tool::circle);
    headless::key('g');
    // 30 across and 40 down gives radius 50 around window (200, 100), which is (270, 140) on the
    // screen. The second pair, 3 across and 4 down, gives radius 5.
    pressAt(200, 100);
    pressAt(230, 140);
    pressAt(196, 196);
    pressAt(199, 200);
    headless::key('q');
    headless::call([&] {
        ASSERT_EQ(objectCount(), 2);
        // Screen points just outside the large circle's outline, which must show the bare paper.
        const Point once[] = {{254, 92},  {249, 94},  {247, 95},  {245, 96},
                              {230, 109}, {226, 115}, {225, 117}, {224, 119}};
        for (const Point& p : once)
            EXPECT_EQ(pixelAt(p.x, p.y), 0) << p.x << "," << p.y;
        const Rect squares[] = {{220, 90, 320, 190}, {261, 231, 271, 241}};
        for (const Rect& r : squares) {
            // Both directions are checked: outside counts fill beyond the outline and gaps counts
            // places within it left unfilled. The first such point is printed.
            const OvalFillFaults f = ovalFillFaults(pixelAt, r, 1, 1, 8, 0);
            EXPECT_EQ(f.outside, 0)
                << r.left << "," << r.top << ": first at " << f.first.x << "," << f.first.y;
            EXPECT_EQ(f.gaps, 0) << r.left << "," << r.top << ": first at " << f.first.x << ","
                                 << f.first.y;
        }
    });
    EXPECT_EQ(runProgram(), 0);
}

// The page window below the cross-hair's ticks on the top and left edges.
const Rect paperBelowTicks = {78, 48, 634, 450};

// Cancelling must undo the drawing in the list, the selection, the pointer's limits and the pixels
// alike. The right button and Esc are both tried, with different tools.
TEST_F(Drawing, CancellingLeavesThePageAsItWas) {
    const struct {
        const char* name;
        Tool tool;
        bool byEsc;
    } cases[] = {
        {"box-right-button", Tool::box, false},
        {"circle-esc", Tool::circle, true},
        {"line-right-button", Tool::line, false},
        {"line-esc", Tool::line, true},
    };
    for (const auto& c : cases) {
        headless::reset();
        clickTool(c.tool);
        // Declared outside the lambdas because one fills it and two later ones compare with it.
        ScreenShot before;
        headless::call([&] { before = captureScreen(); });
        pressAt(100, 100);
        moveTo(150, 200); // the band follows through several shapes
        moveTo(120, 130);
        moveTo(180, 240);
        // Shows that there was something to remove. Without this, the match after cancelling would
        // also hold if no band had been drawn.
        headless::call(
            [&] { EXPECT_GT(pixelsDiffering(before, paperBelowTicks), 0) << "the band shows"; });
        if (c.byEsc) {
            headless::key(keyEscape);
        } else {
            moveTo(180, 240);
            headless::press(2);
            headless::release();
        }
        headless::call([&] {
            EXPECT_TRUE(form().empty());
            EXPECT_EQ(form().selected, noSelection);
            EXPECT_EQ(statusText(), std::string("Ready..."));
            EXPECT_EQ(headless::cursorLimits().right, 639);
            // An exclusive-or band vanishes only if each shape it took was drawn a second time in
            // the same place, so a single missed step would leave pixels that differ here.
            EXPECT_TRUE(screenMatches(c.name, before, paperBelowTicks));
        });
        EXPECT_EQ(runProgram(), 0);
    }
}

// Starting a new object and giving it up must leave the last finished one selected, with its marks
// back on the screen: the corner at (10, 10) is inverted again.
TEST_F(Drawing, CancellingSelectsTheLastObjectAgain) {
    pressAt(10, 10);
    pressAt(50, 50);
    headless::key('q');
    pressAt(200, 200);
    headless::key(keyEscape);
    headless::call([&] {
        EXPECT_EQ(form().selected, form().lastIndex());
        EXPECT_NE(form().selected, noSelection);
        EXPECT_EQ(pixelAt(sx(10), sy(10)), 8 ^ 11);
    });
    EXPECT_EQ(runProgram(), 0);
}

// The presses at (100, 100) and (103, 98) both snap to (100, 100), so the object would have no
// extent in either direction. This must hold for all three tools.
TEST_F(Drawing, ASecondPressOnTheStartCreatesNothing) {
    for (Tool tool : {Tool::box, Tool::circle, Tool::line}) {
        headless::reset();
        clickTool(tool);
        ScreenShot before;
        headless::call([&] { before = captureScreen(); });
        pressAt(100, 100);
        moveTo(104, 102); // snaps back to the start
        pressAt(103, 98);
        headless::call([&] {
            EXPECT_TRUE(form().empty()) << static_cast<int>(tool);
            // No stray pixel of the band is left behind either.
            EXPECT_TRUE(screenMatches("no-extent", before, paperBelowTicks))
                << static_cast<int>(tool);
        });
        EXPECT_EQ(runProgram(), 0);
    }
}

// Only one direction has no extent here, 0 across and 60 down, and that is enough for a box to be
// made. Compare the test above, where both are zero.
TEST_F(Drawing, ZeroWidthBoxIsCreated) {
    pressAt(100, 100);
    pressAt(100, 160);
    headless::call([&] {
        ASSERT_FALSE(form().empty());
        const FormObject& o = form().objects.back();
        EXPECT_EQ(o.left, o.right);
        EXPECT_EQ(pixelsOf(o).bottom, 160);
    });
    EXPECT_EQ(runProgram(), 0);
}

// The press opens the box for the text, and leaving it without a text must add no object. The tool
// stays chosen for another try.
TEST_F(Drawing, TheTextToolWithoutATextCreatesNothing) {
    clickTool(Tool::text);
    pressAt(100, 100);
    headless::key(keyEscape); // the Enter Text box closed with Esc
    headless::call([&] {
        EXPECT_EQ(editor().tool, Tool::text);
        EXPECT_TRUE(form().empty());
        EXPECT_EQ(statusText(), std::string("Ready..."));
    });
    EXPECT_EQ(runProgram(), 0);
}

// Whether the tool button's background shows it chosen.
bool toolLit(Tool tool) {
    // The buttons are 50 pixels apart and the tools count from 1, so tool 1 is read at y 23 and
    // tool 2 at y 73.
    return pixelAt(2, 23 + 50 * (static_cast<int>(tool) - 1)) == 14;
}
// Whether the palette entry (1 to 11) is filled yellow.
bool entryLit(int16 entry) {
    // Entries count from 1, so the first number is only a filler. The sample lies one pixel below
    // an entry's top: for entry 4 that is 304 + 42 + 1 = 347.
    static const int16 tops[12] = {0, 6, 18, 30, 42, 56, 69, 84, 97, 111, 124, 138};
    return pixelAt(7, 304 + tops[entry] + 1) == 14;
}

TEST_F(Drawing, ToolBoxAndPaletteShowTheirChoice) {
    headless::call([&] {
        EXPECT_TRUE(toolLit(Tool::box));
        EXPECT_FALSE(toolLit(Tool::circle));
        EXPECT_TRUE(entryLit(4)); // style 1
        EXPECT_FALSE(entryLit(1));
    });
    // A finished box is selected at first, which gives the change of tool a selection to drop.
    pressAt(10, 10);
    pressAt(50, 50);
    clickTool(Tool::line);
    headless::call([&] {
        EXPECT_EQ(editor().tool, Tool::line);
        EXPECT_TRUE(toolLit(Tool::line));
        EXPECT_FALSE(toolLit(Tool::box));
        EXPECT_EQ(form().selected, noSelection);
        EXPECT_EQ(pixelAt(sx(10), sy(10)), 8); // marks gone
    });
    headless::key('t'); // nothing selected: nothing to bring forward
    headless::press(2);
    headless::release();
    // Inside the box from (10, 10) to (50, 50). With the line tool chosen, right presses must
    // leave the tool as it is, and nothing is selected afterwards.
    headless::move(sx(20), sy(20));
    headless::press(2);
    headless::release();
    clickStyle(11);
    headless::call([&] {
        EXPECT_EQ(editor().style.lineStyle, LineStyle::pen8);
        EXPECT_TRUE(entryLit(11));
        EXPECT_FALSE(entryLit(4));
        EXPECT_EQ(editor().tool, Tool::line);
        EXPECT_TRUE(toolLit(Tool::line));
        EXPECT_EQ(form().selected, noSelection);
        // The new style is for what is drawn next: with nothing selected, the box already on the
        // page keeps its thin line.
        EXPECT_EQ(form().objects.front().lineStyle, LineStyle::thin);
    });
    // Between the entries nothing changes.
    headless::click(25, 304 + 17);
    // The click was 17 pixels down the palette, between the tops of the first entry at 6 and the
    // second at 18, where no entry answers.
    headless::call([&] { EXPECT_EQ(editor().style.lineStyle, LineStyle::pen8); });
    EXPECT_EQ(runProgram(), 0);
}

} // namespace
