// Moving and copying as a person does it: a left press inside the selected
// object picks it up, the outline follows the pointer on the grid with the
// place in inches on the status line, a left press drops and a right press
// puts it back; C copies the selection and drags the copy.
#include <string>

#include "editor/page_geometry.h"
#include "editor/rendering.h"
#include "editor/selection.h"
#include "kit/kit.h"
#include "tests/editor/editor_scenario.h"

namespace {

using Moving = EditorScenario;

// An object at exact inches, drawn and selected, as if it had been drawn in
// another view. Its index.
int addObject(ObjectKind kind, InchRect at, LineStyle style = LineStyle::thin,
              const char* text = nullptr) {
    FormObject o;
    o.kind = kind;
    o.left = at.left, o.top = at.top, o.right = at.right, o.bottom = at.bottom;
    o.lineStyle = style;
    o.fillKind = FillKind::solid;
    o.charsPerInch = 3.0f;
    o.pointSize = 20.0f;
    if (text) o.text = text;
    appendObject(form(), o);
    redrawPage(editor());
    selectLast(editor());
    return form().lastIndex();
}

const FormObject& objectAt(int index) {
    return form().objects[index];
}
// The object's window pixels in the present view, a line's band included.
Rect pixelsAt(int index) {
    return pixelsOf(objectAt(index));
}

std::string statusText() {
    return editor().statusLine.status;
}
std::string coordinateText() {
    return editor().statusLine.coordinates;
}

// The outline shows as cyan by exclusive-or over the plain paper (colour 0).
bool outlineAt(int16 x, int16 y) {
    return pixelAt(EditorScenario::sx(x), EditorScenario::sy(y)) == 11;
}

void rightPress() {
    headless::press(2);
    headless::release();
}

const float inchX = 8.5f / 564, inchY = 11.0f / 410; // whole portrait page

TEST_F(Moving, TheOutlineFollowsOnTheGridAndDrops) {
    int box = noSelection;
    headless::call([&] {
        box = addObject(ObjectKind::box, {1, 1, 2, 2});
        EXPECT_EQ(pixelsAt(box).left, 66);
        EXPECT_EQ(pixelsAt(box).top, 37);
        EXPECT_EQ(pixelsAt(box).right, 133);
        EXPECT_EQ(pixelsAt(box).bottom, 75);
    });
    pressAt(100, 56); // inside, off the marks; snaps to (100, 60)
    headless::call([&] {
        EXPECT_EQ(statusText(), std::string("Moving: 1.00, 1.00, 2.00, 2.00"));
        EXPECT_EQ(headless::cursorShape(), kitCursorHand);
        const Rect limits = headless::cursorLimits();
        EXPECT_EQ(limits.left, 70);
        EXPECT_EQ(limits.bottom, 450);
        EXPECT_EQ(headless::pointer().x, sx(100));
        EXPECT_EQ(headless::pointer().y, sy(60));
        EXPECT_EQ(pixelAt(sx(100), sy(37)), 8 ^ 11); // over the box's own outline
    });
    moveTo(130, 80);
    headless::call([&] {
        EXPECT_EQ(statusText(), std::string("Moving: 1.45, 1.53, 2.46, 2.55"));
        EXPECT_TRUE(outlineAt(120, 95));        // bottom edge of (96, 57)-(163, 95)
        EXPECT_TRUE(outlineAt(163, 80));        // right edge
        EXPECT_EQ(pixelAt(sx(100), sy(37)), 8); // the first outline is gone
        EXPECT_EQ(coordinateText(), std::string("x:1.96, y:2.15"));
    });
    moveTo(133, 84); // snaps to the same grid point: nothing moves
    headless::call([&] { EXPECT_EQ(statusText(), std::string("Moving: 1.45, 1.53, 2.46, 2.55")); });
    moveTo(136, 80); // the next grid point: one step of 10 pixels
    headless::call([&] {
        EXPECT_EQ(statusText(), std::string("Moving: 1.60, 1.53, 2.61, 2.55"));
        EXPECT_TRUE(outlineAt(173, 80));
        EXPECT_FALSE(outlineAt(163, 80));
    });
    pressAt(136, 80);
    headless::call([&] {
        EXPECT_EQ(statusText(), std::string("Object moved."));
        EXPECT_EQ(form().selected, box);
        EXPECT_EQ(pixelsAt(box).left, 106);
        EXPECT_EQ(pixelsAt(box).top, 57);
        EXPECT_EQ(pixelsAt(box).right, 173);
        EXPECT_EQ(pixelsAt(box).bottom, 95);
        EXPECT_FLOAT_EQ(objectAt(box).left, 106 * inchX);
        EXPECT_FLOAT_EQ(objectAt(box).bottom, 95 * inchY);
        EXPECT_EQ(headless::cursorShape(), kitCursorArrow);
        EXPECT_EQ(headless::cursorLimits().right, 639);
        // Redrawn at the new place with its marks; nothing left at the old one.
        EXPECT_EQ(pixelAt(sx(140), sy(57)), 8);
        EXPECT_EQ(pixelAt(sx(106), sy(57)), 8 ^ 11);
        EXPECT_EQ(pixelAt(sx(80), sy(37)), 0);
    });
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(Moving, ARightPressPutsItBack) {
    int box = noSelection;
    ScreenShot before;
    headless::call([&] {
        box = addObject(ObjectKind::box, {1, 1, 2, 2});
        before = captureScreen();
    });
    pressAt(100, 56);
    moveTo(200, 200);
    headless::call([&] { EXPECT_TRUE(outlineAt(200, 177)); }); // top edge of (166, 177)-(233, 215)
    rightPress();
    headless::call([&] {
        EXPECT_EQ(statusText(), std::string("Nothing moved."));
        EXPECT_EQ(pixelsAt(box).left, 66);
        EXPECT_EQ(objectAt(box).left, 1.0f);
        EXPECT_EQ(form().selected, box);
        EXPECT_EQ(headless::cursorShape(), kitCursorArrow);
        EXPECT_TRUE(screenMatches("move-cancelled", before, {78, 48, 634, 450}));
    });
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(Moving, ADropWhereItWasTakesTheInchesFromItsPixels) {
    int box = noSelection;
    headless::call([&] { box = addObject(ObjectKind::box, {1, 1, 2, 2}); });
    pressAt(100, 56);
    pressAt(100, 56);
    headless::call([&] {
        EXPECT_EQ(statusText(), std::string("Object moved."));
        EXPECT_EQ(pixelsAt(box).left, 66);
        EXPECT_EQ(pixelsAt(box).bottom, 75);
        EXPECT_FLOAT_EQ(objectAt(box).left, 66 * inchX);
        EXPECT_FLOAT_EQ(objectAt(box).top, 37 * inchY);
        EXPECT_NE(objectAt(box).left, 1.0f);
    });
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(Moving, LinesKeepTheirDirectionAndBand) {
    // A 6-pixel line's rectangle with its band is square; the direction comes
    // from its inches, not from the rectangle's shape.
    const struct {
        const char* name;
        int16 entry;
        LineStyle style;
        Point from, to, grab, dropAt;
        Rect moved; // pixel rectangle after the move, band included
        bool vertical;
    } cases[] = {
        {"horizontal-6px",
         4,
         LineStyle::thin,
         {200, 200},
         {206, 200},
         {203, 200},
         {223, 230},
         {220, 227, 226, 233},
         false},
        {"vertical-pen-5",
         8,
         LineStyle::pen5,
         {100, 50},
         {100, 150},
         {102, 100},
         {112, 100},
         {105, 50, 119, 150},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        headless::reset();
        headless::key('g'); // grid hidden: pixel-exact positions
        clickStyle(c.entry);
        clickTool(Tool::line);
        pressAt(c.from.x, c.from.y);
        pressAt(c.to.x, c.to.y);
        pressAt(c.grab.x, c.grab.y);
        moveTo(c.dropAt.x, c.dropAt.y);
        pressAt(c.dropAt.x, c.dropAt.y);
        headless::call([&] {
            ASSERT_FALSE(form().empty());
            const FormObject& o = form().objects.back();
            const Rect p = pixelsOf(o);
            EXPECT_EQ(statusText(), std::string("Object moved."));
            EXPECT_EQ(o.lineStyle, c.style);
            EXPECT_EQ(c.vertical, o.left == o.right);
            EXPECT_EQ(!c.vertical, o.top == o.bottom);
            EXPECT_EQ(p.left, c.moved.left);
            EXPECT_EQ(p.top, c.moved.top);
            EXPECT_EQ(p.right, c.moved.right);
            EXPECT_EQ(p.bottom, c.moved.bottom);
        });
        EXPECT_EQ(runProgram(), 0);
    }
}

TEST_F(Moving, CopyDragsAFreshDuplicate) {
    int source = noSelection;
    headless::call([&] {
        source = addObject(ObjectKind::text, {1, 1, 2, 1.2768f}, LineStyle::thin, "ABC");
    });
    headless::key('c');
    headless::call([&] {
        // The copy starts on the source's centre, snapped: (99, 42) to (100, 40).
        EXPECT_EQ(statusText(), std::string("Copying: 1.00, 1.00, 2.00, 1.28"));
        EXPECT_EQ(objectCount(), 2);
        EXPECT_EQ(headless::pointer().x, sx(100));
        EXPECT_EQ(headless::pointer().y, sy(40));
    });
    moveTo(200, 200);
    pressAt(200, 200);
    headless::call([&] {
        ASSERT_EQ(objectCount(), 2);
        const int copy = form().lastIndex();
        EXPECT_EQ(statusText(), std::string("Object copied."));
        EXPECT_EQ(form().selected, copy);
        EXPECT_EQ(source, 0); // still first, under the copy
        EXPECT_EQ(pixelsAt(source).left, 66);
        EXPECT_EQ(objectAt(source).left, 1.0f);
        EXPECT_EQ(objectAt(copy).kind, ObjectKind::text);
        EXPECT_EQ(pixelsAt(copy).left, 166);
        EXPECT_EQ(pixelsAt(copy).top, 197);
        EXPECT_FLOAT_EQ(objectAt(copy).left, 166 * inchX);
        EXPECT_EQ(objectAt(copy).charsPerInch, 3.0f);
        // A text of its own: the source keeps its characters too.
        EXPECT_EQ(objectAt(copy).text, "ABC");
        EXPECT_EQ(objectAt(source).text, "ABC");
        // Drawn on top with its marks; the source lost its marks.
        EXPECT_EQ(pixelAt(sx(166), sy(197)), 8 ^ 11);
        EXPECT_EQ(pixelAt(sx(66), sy(37)), 8);
    });
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(Moving, WithTheGridHiddenACopyStartsOneSpacingAway) {
    headless::key('g');
    headless::call([&] { addObject(ObjectKind::box, {1, 1, 2, 2}); });
    headless::key('c');
    // The pointer stays 10 pixels right of and below the centre, so the
    // outline moves there at the first look: (76, 47)-(143, 85).
    headless::wait(1); // that first look
    headless::call([&] {
        EXPECT_EQ(statusText(), std::string("Copying: 1.15, 1.26, 2.16, 2.28"));
        EXPECT_TRUE(outlineAt(143, 80)); // its right edge, beside the source
    });
    headless::press();
    headless::release();
    headless::call([&] {
        ASSERT_EQ(objectCount(), 2);
        EXPECT_EQ(pixelsOf(form().objects.back()).left, 76);
        EXPECT_EQ(pixelsOf(form().objects.back()).top, 47);
        EXPECT_EQ(pixelsOf(form().objects.front()).left, 66);
    });
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(Moving, ACancelledCopyLeavesTheFormWithTheLastObjectSelected) {
    int box = noSelection, line = noSelection;
    headless::call([&] {
        box = addObject(ObjectKind::box, {1, 1, 2, 2});
        line = addObject(ObjectKind::line, {4, 2, 4, 4}); // last in the drawing order
        form().selected = noSelection;
        redrawPage(editor());
    });
    moveTo(100, 56);
    rightPress(); // selects the box
    headless::call([&] { EXPECT_EQ(form().selected, box); });
    headless::key('C');
    moveTo(300, 300);
    rightPress();
    headless::call([&] {
        ASSERT_EQ(objectCount(), 2);
        // The box first and the line last, as they were.
        EXPECT_EQ(box, 0);
        EXPECT_EQ(line, 1);
        EXPECT_EQ(objectAt(box).kind, ObjectKind::box);
        EXPECT_EQ(objectAt(line).kind, ObjectKind::line);
        EXPECT_EQ(form().selected, line);
        EXPECT_EQ(pixelsAt(box).left, 66);
        EXPECT_EQ(headless::cursorShape(), kitCursorArrow);
        // The line's top-left mark, on plain paper beside the line.
        EXPECT_EQ(pixelAt(sx(pixelsAt(line).left), sy(static_cast<int16>(pixelsAt(line).top + 5))),
                  11);
        EXPECT_EQ(pixelAt(sx(75), sy(56)), 1); // no copy drawn over the box's inside
    });
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(Moving, CopyWithNothingSelectedOnlyRings) {
    headless::call([&] {
        addObject(ObjectKind::box, {1, 1, 2, 2});
        deselect(editor());
    });
    int bells = 0;
    headless::call([&] { bells = bellsRung(); });
    headless::key('c');
    headless::call([&] {
        EXPECT_EQ(bellsRung(), bells + 1);
        EXPECT_EQ(objectCount(), 1);
        EXPECT_EQ(form().selected, noSelection);
    });
    EXPECT_EQ(runProgram(), 0);
}

} // namespace
