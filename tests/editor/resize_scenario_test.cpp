// Resizing from a corner mark as a person does it: the opposite corner (a
// circle's centre, a point on a line's axis) stays, the rubber band follows
// the pointer, a left press sets the new size and a right press or Esc leaves
// the object as it was. Texts take their pitch and point size from the result.
#include "editor/page_geometry.h"
#include "editor/rendering.h"
#include "editor/selection.h"
#include "kit/kit.h"
#include "tests/editor/editor_scenario.h"

namespace {

using Resizing = EditorScenario;

// The last object's place in the view's window.
void expectPixels(Rect want) {
    ASSERT_FALSE(form().empty());
    const Rect got = pixelsOf(form().objects.back());
    EXPECT_EQ(got.left, want.left);
    EXPECT_EQ(got.top, want.top);
    EXPECT_EQ(got.right, want.right);
    EXPECT_EQ(got.bottom, want.bottom);
}

bool lastIsSelected() {
    return !form().empty() && form().selected == form().lastIndex();
}

TEST_F(Resizing, BoxCornersFollowThePointer) {
    // Box (100, 100)-(200, 160), marks 10 x 10.
    const struct {
        const char* name;
        Point grab, to;
        Rect result;
    } cases[] = {
        {"top-left past the bottom right", {102, 102}, {250, 220}, {200, 160, 250, 220}},
        {"bottom right straight up", {195, 155}, {200, 130}, {100, 100, 200, 130}},
        {"bottom right up to zero height", {195, 155}, {200, 100}, {100, 100, 200, 100}},
        {"top right to the left", {195, 105}, {60, 120}, {60, 120, 100, 160}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        headless::reset();
        pressAt(100, 100);
        pressAt(200, 160);
        pressAt(c.grab.x, c.grab.y);
        headless::call([&] {
            EXPECT_STREQ(editor().statusLine.status, "Resizing...");
            EXPECT_EQ(headless::cursorShape(), kitCursorCross);
            EXPECT_EQ(headless::cursorLimits().left, 70);
        });
        moveTo(c.to.x, c.to.y);
        pressAt(c.to.x, c.to.y);
        headless::call([&] {
            ASSERT_FALSE(form().empty());
            EXPECT_EQ(objectCount(), 1); // updated in place, nothing new
            expectPixels(c.result);
            const FormObject& o = form().objects.back();
            EXPECT_LE(o.left, o.right);
            EXPECT_LE(o.top, o.bottom);
            EXPECT_TRUE(lastIsSelected());
            EXPECT_STREQ(editor().statusLine.status, "Ready...");
            EXPECT_EQ(headless::cursorShape(), kitCursorArrow);
            EXPECT_EQ(headless::cursorLimits().right, 639);
            // Redrawn with its marks at the new corners (the marks of a flat
            // box overlap and cancel out).
            if (c.result.bottom - c.result.top >= 20) {
                EXPECT_EQ(pixelAt(sx(c.result.left), sy(c.result.top)), 8 ^ 11);
                EXPECT_EQ(pixelAt(sx(c.result.right), sy(c.result.bottom)), 8 ^ 11);
            }
        });
        EXPECT_EQ(runProgram(), 0);
    }
}

TEST_F(Resizing, ACircleKeepsItsCentre) {
    clickTool(Tool::circle);
    pressAt(200, 200);
    pressAt(230, 240); // radius 50
    pressAt(245, 245); // bottom-right mark
    moveTo(260, 200);
    pressAt(260, 200);
    headless::call([&] {
        ASSERT_EQ(objectCount(), 1);
        EXPECT_EQ(form().objects.back().kind, ObjectKind::circle);
        expectPixels({140, 140, 260, 260});
    });
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(Resizing, ALineStaysOnItsAxisAndMayTurn) {
    clickTool(Tool::line);
    pressAt(100, 300);
    pressAt(200, 300); // horizontal: (100, 297)-(200, 303) with the band
    pressAt(195, 302); // bottom-right mark: the anchor is (100, 300) on the axis
    moveTo(105, 380);
    pressAt(105, 380);
    headless::call([&] {
        ASSERT_EQ(objectCount(), 1);
        const FormObject& o = form().objects.back();
        EXPECT_EQ(o.kind, ObjectKind::line);
        EXPECT_EQ(o.left, o.right); // vertical now
        expectPixels({97, 300, 103, 380});
    });
    pressAt(98, 302); // top-left mark of the vertical line: anchored at its bottom
    moveTo(100, 350);
    pressAt(100, 350);
    headless::call([&] { expectPixels({97, 350, 103, 380}); });
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(Resizing, CancellingLeavesTheObjectAsItWas) {
    for (const bool byEsc : {false, true}) {
        SCOPED_TRACE(byEsc ? "Esc" : "right button");
        headless::reset();
        pressAt(100, 100);
        pressAt(200, 160);
        pressAt(195, 155);
        moveTo(300, 300);
        if (byEsc) {
            headless::key(keyEscape);
        } else {
            headless::press(2);
            headless::release();
        }
        headless::call([&] {
            expectPixels({100, 100, 200, 160});
            EXPECT_TRUE(lastIsSelected());
            EXPECT_STREQ(editor().statusLine.status, "Ready...");
            EXPECT_EQ(pixelAt(sx(255), sy(300)), 0); // no band left behind
        });
        EXPECT_EQ(runProgram(), 0);
    }
}

// A view of 100 pixels to the inch both ways, so a text's size in inches is
// exact, and a text "ABCDEF" at window (100, 100): 2 inches wide at 3
// characters per inch, pixels (100, 100)-(300, 128). Its rectangle lies on
// whole pixels, as a move leaves it, so it is 0.28 inches high for its 20
// points.
void placeSixLetterText() {
    headless::call([] {
        editor().view.inches = {0, 0, 5.64f, 4.10f};
        FormObject o;
        o.kind = ObjectKind::text;
        o.text = "ABCDEF";
        o.charsPerInch = 3.0f;
        o.pointSize = 20.0f;
        o.left = 1.0f, o.top = 1.0f, o.right = 3.0f, o.bottom = 1.28f;
        appendObject(form(), o);
        redrawPage(editor());
        selectLast(editor());
        expectPixels({100, 100, 300, 128});
    });
}

using TextResizing = EditorScenario;

TEST_F(TextResizing, PitchAndPointSizeComeFromTheNewRectangle) {
    const struct {
        const char* name;
        Point to; // from the bottom-right mark; the anchor is (100, 100)
        bool cancel;
        float charsPerInch, pointSize;
    } cases[] = {
        {"2 x 0.5 inches", {300, 150}, false, 3.0f, 36.127f},
        {"wider and lower", {400, 120}, false, 2.0f, 14.451f},
        // No width: the pitch stays, the height still sets the point size.
        {"zero width", {100, 150}, false, 3.0f, 36.127f},
        // Cancelled: both taken again from the unchanged 2 x 0.28 inches.
        {"cancelled", {300, 150}, true, 3.0f, 20.231f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        headless::reset();
        placeSixLetterText();
        pressAt(295, 123);
        moveTo(c.to.x, c.to.y);
        if (c.cancel)
            headless::key(keyEscape);
        else
            pressAt(c.to.x, c.to.y);
        headless::call([&] {
            ASSERT_FALSE(form().empty());
            const FormObject& o = form().objects.back();
            EXPECT_EQ(o.kind, ObjectKind::text);
            EXPECT_EQ(o.text, "ABCDEF");
            EXPECT_NEAR(o.charsPerInch, c.charsPerInch, 1e-3);
            EXPECT_NEAR(o.pointSize, c.pointSize, 1e-2);
            if (!c.cancel) {
                EXPECT_EQ(pixelsOf(o).bottom, c.to.y);
            }
        });
        EXPECT_EQ(runProgram(), 0);
    }
}

TEST_F(TextResizing, AFontWithoutPointSizeRefuses) {
    placeSixLetterText();
    int tones = 0;
    headless::call([&] {
        form().objects.back().fontIndex = 2; // the entry whose point size is 0
        tones = tonesPlayed();
    });
    pressAt(295, 123);
    headless::call([&] {
        EXPECT_STREQ(editor().statusLine.status, "Object is not resizable.");
        EXPECT_EQ(tonesPlayed(), tones + 3);
        EXPECT_EQ(headless::toneFrequency(), 0);
        expectPixels({100, 100, 300, 128});
        EXPECT_EQ(form().objects.back().kind, ObjectKind::text);
        EXPECT_EQ(form().objects.back().pointSize, 20.0f);
        EXPECT_TRUE(lastIsSelected());
    });
    EXPECT_EQ(runProgram(), 0);
}

} // namespace
