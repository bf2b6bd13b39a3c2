// Moving and resizing zoomed far in: the view shows a few hundredths of an
// inch, so the object's far edges lie tens of thousands of pixels away, more
// than the screen's 16 bits hold. The drop and the resize must still give the
// inches of plain arithmetic: the width kept by a move, the anchor kept by a
// resize, left below right.
#include <cmath>

#include "editor/rendering.h"
#include "tests/editor/editor_scenario.h"

namespace {

using DeepZoom = EditorScenario;

// Z at window (x, y), then a left press 6 pixels further down and right: the
// view becomes those 6 x 6 pixels of the whole page.
void zoomIntoSixPixels(int16 x, int16 y) {
    EditorScenario::moveTo(x, y);
    headless::key('Z');
    EditorScenario::moveTo(static_cast<int16>(x + 6), static_cast<int16>(y + 6));
    headless::press();
    headless::release();
}

void addBox(InchRect at) {
    headless::call([at] {
        addObjectAt(ObjectKind::box, at);
        redrawPage(editor());
    });
}

} // namespace

TEST_F(DeepZoom, AMoveKeepsTheWidthAndGoesWhereItWasDragged) {
    addBox({0.5f, 1.0f, 8.0f, 10.0f});
    // Near the box's left edge (window 33), inside it: the box covers the window
    // and its right edge lies some 46,000 pixels away.
    zoomIntoSixPixels(40, 200);
    InchRect view;
    headless::call([&view] {
        view = editor().view.inches;
        ASSERT_LT(view.right - view.left, 0.1f);
    });
    pressAt(200, 200, 2); // selects the box
    pressAt(200, 200);    // picks it up
    moveTo(230, 200);     // 30 pixels to the right, on the grid
    pressAt(230, 200);    // drops it
    headless::key(keyEscape);
    EXPECT_EQ(runProgram(), 0);

    ASSERT_EQ(objectCount(), 1);
    const FormObject& box = form().objects[0];
    const float moved = 30 * (view.right - view.left) / 564;
    EXPECT_NEAR(box.left, 0.5f + moved, 1e-3f);
    EXPECT_NEAR(box.right, 8.0f + moved, 1e-3f);
    EXPECT_NEAR(box.right - box.left, 7.5f, 1e-3f);
    EXPECT_NEAR(box.top, 1.0f, 1e-3f);
    EXPECT_NEAR(box.bottom, 10.0f, 1e-3f);
}

TEST_F(DeepZoom, AResizeKeepsTheFarCornerAsItsAnchor) {
    const InchRect at = {1.55f, 1.0f, 8.0f, 10.0f};
    addBox(at);
    // Around the box's top left corner (window 103, 37 in the whole page).
    zoomIntoSixPixels(100, 35);
    FormObject box;
    box.left = at.left, box.top = at.top, box.right = at.right, box.bottom = at.bottom;
    const View zoomed = {pageWindowRect,
                         pixelsToInches(wholePageView(Orientation::portrait), 100, 35, 106, 41)};
    const Rect corner = pixelRect(zoomed, box);
    ASSERT_GT(corner.left, 10);
    ASSERT_GT(corner.top, 10);
    ASSERT_EQ(corner.right, 32767) << "the far corner lies beyond 16 bits";
    // Select by the right button, grab the top left mark, and let it go
    // 40 pixels further left.
    pressAt(static_cast<int16>(corner.left + 2), static_cast<int16>(corner.top + 2), 2);
    pressAt(static_cast<int16>(corner.left + 2), static_cast<int16>(corner.top + 2));
    pressAt(static_cast<int16>(corner.left - 40), static_cast<int16>(corner.top + 2));
    headless::call([&zoomed] {
        const InchRect& v = editor().view.inches;
        EXPECT_FLOAT_EQ(v.left, zoomed.inches.left);
        EXPECT_FLOAT_EQ(v.right, zoomed.inches.right);
    });
    headless::key(keyEscape);
    EXPECT_EQ(runProgram(), 0);

    ASSERT_EQ(objectCount(), 1);
    const FormObject& resized = form().objects[0];
    EXPECT_LT(resized.left, 1.55f) << "the grabbed corner went left";
    EXPECT_GT(resized.left, 1.5f);
    EXPECT_NEAR(resized.right, 8.0f, 1e-3f) << "the anchor stays where it was";
    EXPECT_NEAR(resized.bottom, 10.0f, 1e-3f);
    EXPECT_LT(resized.left, resized.right);
}
