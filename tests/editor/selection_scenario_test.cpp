// Selecting with the right button, the corner zones, and the commands that
// work on the selection or the whole list: D, T, Q and E.
#include "tests/editor/editor_scenario.h"

#include "editor/rendering.h"
#include "editor/selection.h"
#include "kit/kit.h"

namespace {

using Selecting = EditorScenario;

// Makes one object with two presses, the first fixing a corner and the second the opposite one, in
// either order: (150, 150) then (50, 50) gives a box from 50 to 150. The shape depends on the
// current tool, so the tests call it while the box tool is active. Keep the first press off the
// selected object's corner marks, where it would begin a resize instead.
void drawBox(int16 l, int16 t, int16 r, int16 b) {
    EditorScenario::pressAt(l, t);
    EditorScenario::pressAt(r, b);
}

// The press carries only the button, so the pointer has to be moved first; x and y are window
// pixels.
void rightPressAt(int16 x, int16 y) {
    EditorScenario::moveTo(x, y);
    headless::press(2);
    headless::release();
}

// A top-left mark shows as the exclusive-or of cyan over the black outline.
bool markedAt(int16 x, int16 y) {
    // 8 ^ 11 is 3, which neither the bare outline (8) nor the fill (1) shows, so one pixel tells a
    // marked corner from an unmarked one. It has to be an object's own corner pixel, with the
    // outline in view.
    return pixelAt(EditorScenario::sx(x), EditorScenario::sy(y)) == (8 ^ 11);
}

TEST_F(Selecting, RightPressesStepThroughStackedObjects) {
    drawBox(10, 10, 100, 100); // A
    drawBox(150, 150, 50, 50); // B, on top (started outside A, which is selected)
    const int a = 0, b = 1;    // drawing order
    headless::call([&] {
        EXPECT_EQ(objectCount(), 2);
        EXPECT_EQ(form().selected, b);
        EXPECT_TRUE(markedAt(50, 50));
    });
    // Drops the selection of B, so that the stepping below starts from nothing selected.
    headless::key('q');
    headless::call([&] {
        EXPECT_EQ(form().selected, noSelection);
        EXPECT_FALSE(markedAt(50, 50));
    });
    int expected[] = {noSelection, noSelection, noSelection};
    for (int i = 0; i < 3; ++i) {
        // (75, 75) lies in both boxes: the first press finds B on top, the second A beneath it,
        // the third comes round to B again.
        rightPressAt(75, 75);
        // i is copied because the step runs later, inside runProgram, when the loop variable is
        // gone.
        headless::call([&, i] {
            const int want = i == 1 ? a : b;
            expected[i] = want;
            EXPECT_EQ(form().selected, want) << "press " << i + 1;
            EXPECT_STREQ(editor().statusLine.status, "Object Selected.");
            EXPECT_EQ(markedAt(10, 10), want == a);
            EXPECT_EQ(markedAt(50, 50), want == b);
        });
    }
    // A spot covered by one object keeps it selected.
    rightPressAt(20, 20);
    // With A already selected and nothing else under the pointer, the press must come back to A
    // and not clear the selection.
    rightPressAt(20, 20);
    headless::call([&] {
        EXPECT_EQ(form().selected, a);
        EXPECT_TRUE(markedAt(10, 10));
    });
    // The right and bottom edges belong to the object.
    rightPressAt(150, 150);
    headless::call([&] { EXPECT_EQ(form().selected, b); });
    // One pixel past B's right edge at 150 there is no object, and such a press clears the
    // selection.
    rightPressAt(151, 150);
    headless::call([&] {
        EXPECT_EQ(form().selected, noSelection);
        EXPECT_STREQ(editor().statusLine.status, "Nothing Selected");
        EXPECT_FALSE(markedAt(50, 50));
        EXPECT_FALSE(markedAt(10, 10));
    });
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(Selecting, ARightPressOutsideThePageDoesNothing) {
    drawBox(10, 10, 100, 100);
    // Screen coordinates this time, not window ones: row 470 is below the page window.
    headless::move(300, 470);
    headless::press(2);
    headless::release();
    headless::call([&] {
        EXPECT_EQ(form().selected, form().lastIndex());
        // A miss within the page would have left "Nothing Selected" here.
        EXPECT_STREQ(editor().statusLine.status, "Ready...");
    });
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(Selecting, LinesAreHitWithinTheirBand) {
    headless::key('g'); // no grid
    clickTool(Tool::line);
    pressAt(200, 100);
    pressAt(200, 300);
    headless::key('q');
    rightPressAt(203, 150);
    headless::call([&] { EXPECT_EQ(form().selected, form().lastIndex()); });
    // The band reaches 3 pixels either side of the axis at x = 200, so 203 still hits and 204
    // misses.
    rightPressAt(204, 150);
    headless::call([&] { EXPECT_EQ(form().selected, noSelection); });
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(Selecting, DeletingTheMiddleObjectSelectsTheLast) {
    drawBox(10, 10, 60, 60);
    drawBox(100, 10, 150, 60);
    drawBox(200, 10, 250, 60);
    rightPressAt(120, 30);
    headless::call([&] { EXPECT_EQ(form().selected, 1); });
    headless::key('d');
    headless::call([&] {
        ASSERT_FALSE(form().empty());
        EXPECT_EQ(objectCount(), 2);
        EXPECT_EQ(form().selected, form().lastIndex());
        EXPECT_TRUE(markedAt(200, 10));
        EXPECT_FALSE(markedAt(10, 10));
        EXPECT_NE(pixelAt(sx(125), sy(10)), 8); // the middle box is gone
        EXPECT_EQ(pixelAt(sx(125), sy(30)), 0);
    });
    // Both cases of the letter work, and each deletion selects the last object left, so the second
    // needs no new press.
    headless::key('D');
    headless::key('d');
    headless::call([&] {
        EXPECT_TRUE(form().empty());
        EXPECT_EQ(form().selected, noSelection);
    });
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(Selecting, BringingToTheFrontRedrawsItOnTop) {
    drawBox(10, 10, 100, 100); // A
    drawBox(150, 150, 50, 50); // B covers A's bottom-right corner
    // (100, 75) is on A's right edge but inside B, whose fill hides it while B is on top.
    headless::call([&] { EXPECT_EQ(pixelAt(sx(100), sy(75)), 1); });
    rightPressAt(20, 20);
    headless::key('t');
    headless::call([&] {
        EXPECT_EQ(pixelsOf(form().objects.back()).left, 10);
        EXPECT_EQ(form().selected, form().lastIndex());
        EXPECT_EQ(pixelAt(sx(100), sy(75)), 8); // A's right edge now over B
        EXPECT_TRUE(markedAt(10, 10));
    });
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(Selecting, ClearAllEmptiesTheFormAndThePage) {
    // Taken before the first box, as the picture the cleared page has to return to.
    ScreenShot empty;
    headless::call([&] { empty = captureScreen(); });
    drawBox(10, 10, 100, 100);
    drawBox(150, 150, 50, 50);
    headless::key('e');
    headless::call([&] {
        EXPECT_TRUE(form().empty());
        EXPECT_EQ(form().selected, noSelection);
        EXPECT_TRUE(screenMatches("clear-all", empty, {78, 48, 634, 450}));
    });
    drawBox(20, 20, 40, 40);
    headless::call([&] {
        ASSERT_FALSE(form().empty());
        EXPECT_EQ(objectCount(), 1);
    });
    EXPECT_EQ(runProgram(), 0);
}

// A box whose place in the view's window is `pixels`.
FormObject boxAtPixels(const View& view, Rect pixels) {
    FormObject o;
    placeAtPixels(view, o, WideRect{pixels.left, pixels.top, pixels.right, pixels.bottom});
    const Rect back = pixelRect(view, o);
    // The inches are floats, and a place that came back one pixel off would shift every zone and
    // mark the callers expect, so the round trip is checked here first.
    EXPECT_TRUE(back.left == pixels.left && back.top == pixels.top && back.right == pixels.right &&
                back.bottom == pixels.bottom)
        << "its inches do not give the pixels back";
    return o;
}

TEST(CornerZones, AreExactlyTheMarks) {
    const View view;                                        // the whole portrait page
    FormObject o = boxAtPixels(view, {100, 200, 130, 230}); // 30 x 30: marks of 10
    using enum Corner;
    // The points lie on both sides of each limit: the left zone is x 100 to 109 and the right one
    // 121 to 130, the top zone y 200 to 209 and the bottom one 221 to 230. Both coordinates must
    // be in a zone.
    const struct {
        int16 x, y;
        Corner corner;
    } cases[] = {
        {109, 209, topLeft},     {110, 209, none},     {109, 210, none}, {100, 221, bottomLeft},
        {100, 220, none},        {121, 200, topRight}, {120, 200, none}, {130, 230, bottomRight},
        {121, 221, bottomRight}, {115, 215, none},
    };
    // cornerAt takes screen points, hence the shift by the page window's corner at (70, 40).
    for (const auto& c : cases)
        EXPECT_EQ(cornerAt(view, o, {static_cast<int16>(c.x + 70), static_cast<int16>(c.y + 40)}),
                  c.corner)
            << c.x << "," << c.y;
    // A narrow object has narrow zones.
    o = boxAtPixels(view, {100, 200, 109, 230}); // 9 wide: marks of 2
    // Marks of 2 leave x 100 to 101 at the left and 108 to 109 at the right.
    EXPECT_EQ(cornerAt(view, o, {101 + 70, 200 + 40}), topLeft);
    EXPECT_EQ(cornerAt(view, o, {102 + 70, 200 + 40}), none);
    EXPECT_EQ(cornerAt(view, o, {108 + 70, 200 + 40}), topRight);
}

TEST_F(Selecting, MarksCoverTheirCornersEdgesIncluded) {
    const struct { int16 w, mark; } cases[] = {{9, 2}, {15, 5}, {30, 10}};
    for (const auto& c : cases) {
        headless::call([&] {
            // All widths run in one session, so each starts from a fresh editor.
            editor() = Editor{};
            editor().grid.hidden = true; // plain paper
            redrawPage(editor());
            const int16 r = static_cast<int16>(100 + c.w), m = c.mark;
            // The object is never added to the form, so no outline lies under the marks and they
            // show as plain 11 on paper of 0.
            const FormObject o = boxAtPixels(editor().view, {100, 100, r, 150});
            KitPort saved;
            kitSavePort(&saved);
            // The marks rely on the caller's raster operation; saving and restoring the port keeps
            // exclusive-or out of later drawing.
            kitRasterOp(kitOpXorTransparent);
            drawSelectionMarks(editor().view, o, 11);
            for (int16 x = 99; x <= r + 1; ++x) {
                // For width 30, r is 130 and m is 10: columns 100 to 109 and 121 to 130, the same
                // as the corner zones.
                const bool inMark = (x >= 100 && x < 100 + m) || (x > r - m && x <= r);
                EXPECT_EQ(pixelAt(sx(x), sy(100)), inMark ? 11 : 0) << c.w << " x=" << x;
                EXPECT_EQ(pixelAt(sx(x), sy(150)), inMark ? 11 : 0) << c.w << " x=" << x;
                EXPECT_EQ(pixelAt(sx(x), sy(99)), 0);
            }
            EXPECT_EQ(pixelAt(sx(100), sy(109)), 11); // marks on a 50-high object are 10 high
            EXPECT_EQ(pixelAt(sx(100), sy(110)), 0);
            EXPECT_EQ(pixelAt(sx(100), sy(141)), 11);
            // Exclusive-or undoes itself: 11 ^ 11 is 0, the paper again.
            drawSelectionMarks(editor().view, o, 11); // again: gone
            EXPECT_EQ(pixelAt(sx(100), sy(100)), 0);
            kitRestorePort(&saved);
        });
    }
    EXPECT_EQ(runProgram(), 0);
}

} // namespace
