// The page arithmetic the generated program depends on: rounding, the
// conversions both ways, grid snapping and the hit band of lines.
#include <gtest/gtest.h>

#include <string>

#include "editor/editor_state.h"
#include "editor/form_objects.h"
#include "editor/page_geometry.h"
#include "editor/rendering.h"
#include "editor/shape_tracking.h"

namespace {

// A fresh editor: the whole portrait page in the page window, the grid of 10.
class Geometry : public ::testing::Test {
  protected:
    Editor editor;
    View& view = editor.view;
    const FormObject& last() const { return editor.form.objects.back(); }
};

TEST_F(Geometry, RoundPixelRoundsPositiveHalvesUpAndTruncatesNegatives) {
    const struct {
        float in;
        int16 out;
    } cases[] = {
        {2.5f, 3},  {2.49f, 2},  {2.0f, 2},   {0.5f, 1},        {0.0f, 0},     {-0.5f, 0},
        {-0.7f, 0}, {-1.2f, -1}, {-1.5f, -1}, {281.9999f, 282}, {1e9f, 32767}, {-1e9f, -32768},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundPixel(c.in), c.out) << c.in;
}

TEST_F(Geometry, WholePortraitPageMapsBothWays) {
    const InchRect r = pixelsToInches(view, 282, 205, 564, 410);
    EXPECT_NEAR(r.left, 4.25f, 1e-5);
    EXPECT_NEAR(r.top, 5.5f, 1e-5);
    EXPECT_NEAR(r.right, 8.5f, 1e-5);
    EXPECT_NEAR(r.bottom, 11.0f, 1e-5);
    const Rect p = inchesToPixels(view, {4.25f, 5.5f, 8.5f, 11.0f});
    EXPECT_EQ(p.left, 282);
    EXPECT_EQ(p.top, 205);
    EXPECT_EQ(p.right, 564);
    EXPECT_EQ(p.bottom, 410);
}

TEST_F(Geometry, ConversionsUseSingleFloatFactors) {
    // Whole portrait page, 564 x 410 pixels for 8.5 x 11 inches. The factor
    // 8.5 / 564 = 0.01507092... is held as the float 0x1.edd80ep-7, a little
    // below the exact ratio, so 10 pixels give 0x1.34a708p-3 inches where the
    // exact 0.1507092198 would round to the float 0x1.34a70ap-3; the printed
    // page takes these values.
    const struct {
        float x, y;     // window pixels
        float xIn, yIn; // inches, worked out by hand
    } cases[] = {
        {10, 41, 0x1.34a708p-3f, 0x1.19999ap+0f}, // 0.150709212, 1.1
        {20, 10, 0x1.34a708p-2f, 0x1.12bb52p-2f}, // 0.301418424, 0.268292695
        {282, 205, 4.25f, 5.5f},                  // the page's centre
        {0, 300, 0.0f, 0x1.018f9cp+3f},           // 0, 8.04878044
    };
    for (const auto& c : cases) {
        const InchRect r = pixelsToInches(view, c.x, c.y, 0, 0);
        EXPECT_EQ(r.left, c.xIn) << c.x;
        EXPECT_EQ(r.top, c.yIn) << c.y;
    }
}

TEST_F(Geometry, ZoomedViewOffsetsAndScales) {
    view.inches = {1.0f, 2.0f, 5.25f, 6.1f}; // 4.25 x 4.1 inches
    const Rect p = inchesToPixels(view, {1.0f, 2.0f, 3.125f, 4.05f});
    EXPECT_EQ(p.left, 0);
    EXPECT_EQ(p.top, 0);
    EXPECT_EQ(p.right, 282);
    EXPECT_EQ(p.bottom, 205);
    // Left of the view is negative and merely truncated: -0.66 and -1.33.
    const Rect q = inchesToPixels(view, {0.995f, 2.0f, 0.99f, 2.0f});
    EXPECT_EQ(q.left, 0);
    EXPECT_EQ(q.right, -1);
}

TEST_F(Geometry, SnappingFollowsTheRemainder) {
    const struct {
        int16 in, out;
    } cases[] = {
        {14, 10},   {15, 20},   {16, 20}, {20, 20},
        {0, 0},     {563, 560}, // would be 570, past the window's 564
        {568, 560}, {-3, 0},    {-6, 0},  {-13, -10},
    };
    for (const auto& c : cases) {
        int16 x = c.in, y = 0;
        snapPoint(editor.grid, view, &x, &y);
        EXPECT_EQ(x, c.out) << c.in;
    }
    int16 x = 3, y = 409; // 410 is on the window's bottom edge and stays
    snapPoint(editor.grid, view, &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 410);
}

TEST_F(Geometry, NoSnappingWithoutAGrid) {
    for (int16 spacing : {10, 0, -4}) {
        editor.grid.spacing = spacing;
        editor.grid.hidden = spacing == 10;
        int16 x = 13, y = 27;
        snapPoint(editor.grid, view, &x, &y);
        EXPECT_EQ(x, 13);
        EXPECT_EQ(y, 27);
    }
}

TEST_F(Geometry, LinesGetTheirHitBandAndThickPensAreShifted) {
    editor.grid.hidden = true;
    using enum LineStyle;
    const struct {
        LineStyle style;
        bool vertical;
        int16 stored; // pixel position of the line across its direction
        int16 band;
    } cases[] = {
        {thin, true, 100, 3},  {dashed, true, 100, 3},      {thinPlain, true, 100, 3},
        {pen2, true, 101, 4},  {pen5, true, 102, 7},        {pen8, true, 104, 10},
        {pen5, false, 102, 7}, {doubleLine, false, 100, 3},
    };
    for (const auto& c : cases) {
        const int style = static_cast<int>(c.style);
        editor.style.lineStyle = c.style;
        const WidePoint a = c.vertical ? WidePoint{100, 50} : WidePoint{50, 100};
        const WidePoint b = c.vertical ? WidePoint{100, 200} : WidePoint{200, 100};
        ASSERT_TRUE(placeObject(editor, noSelection, ObjectKind::line, a, b, nullptr));
        const FormObject& o = last();
        const Rect p = pixelRect(view, o);
        EXPECT_EQ(o.kind, ObjectKind::line);
        EXPECT_EQ(o.lineStyle, c.style);
        if (c.vertical) {
            EXPECT_EQ(o.left, o.right);
            EXPECT_EQ(p.left, c.stored - c.band) << style;
            EXPECT_EQ(p.right, c.stored + c.band) << style;
            EXPECT_EQ(p.top, 50);
            EXPECT_EQ(p.bottom, 200);
        } else {
            EXPECT_EQ(o.top, o.bottom);
            EXPECT_EQ(p.top, c.stored - c.band) << style;
            EXPECT_EQ(p.bottom, c.stored + c.band) << style;
            EXPECT_EQ(p.left, 50);
        }
    }
}

TEST_F(Geometry, RefreshingForANewViewKeepsTheBand) {
    editor.style.lineStyle = LineStyle::pen5;
    placeObject(editor, noSelection, ObjectKind::line, {100, 50}, {100, 200}, nullptr);
    placeObject(editor, noSelection, ObjectKind::box, {10, 30}, {50, 60}, nullptr);
    view.inches = {0, 0, 4.25f, 5.5f}; // twice the scale
    // The rectangles in the new view, from the inches placed in the old one.
    const Rect line = pixelRect(view, editor.form.objects.front());
    EXPECT_EQ(line.left, 204 - 7);
    EXPECT_EQ(line.right, 204 + 7);
    EXPECT_EQ(line.top, 100);
    const Rect box = pixelRect(view, editor.form.objects.back());
    EXPECT_EQ(box.left, 20);
    EXPECT_EQ(box.top, 60);
    EXPECT_EQ(box.right, 100);
    EXPECT_EQ(box.bottom, 120);
}

TEST_F(Geometry, NewObjectsTakeTheCurrentAttributes) {
    editor.style.lineStyle = LineStyle::pen3;
    ASSERT_TRUE(placeObject(editor, noSelection, ObjectKind::circle, {10, 20}, {30, 40}, nullptr));
    ASSERT_EQ(editor.form.lastIndex(), 0);
    const FormObject& o = last();
    EXPECT_EQ(o.kind, ObjectKind::circle);
    EXPECT_EQ(o.lineStyle, LineStyle::pen3);
    EXPECT_EQ(o.fillKind, FillKind::solid);
    EXPECT_TRUE(o.text.empty());
    EXPECT_EQ(o.charsPerInch, 3.0f); // font 0 has none of its own
    EXPECT_EQ(o.pointSize, 20.0f);
    EXPECT_EQ(pixelRect(view, o).left, 10);
    EXPECT_EQ(pixelRect(view, o).bottom, 40);
}

TEST_F(Geometry, TextsAreSizedByTheirCharacters) {
    EXPECT_FALSE(placeObject(editor, noSelection, ObjectKind::text, {0, 0}, {0, 0}, nullptr));
    EXPECT_TRUE(editor.form.empty());

    const std::string text = "ABC";
    ASSERT_TRUE(placeObject(editor, noSelection, ObjectKind::text, {282, 205}, {0, 0}, &text));
    const FormObject& o = last();
    EXPECT_EQ(o.text, text);
    EXPECT_NEAR(o.left, 4.25f, 1e-5);
    EXPECT_FLOAT_EQ(o.right, o.left + 3 / 3.0f);
    EXPECT_FLOAT_EQ(o.bottom, o.top + static_cast<float>(20.0f * 0.01384));
}

TEST_F(Geometry, MarksAreTwoFiveOrTenPixels) {
    const struct {
        int16 extent, size;
    } cases[] = {{0, 2}, {9, 2}, {10, 5}, {19, 5}, {20, 10}, {400, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(markSize(c.extent), c.size) << c.extent;
}

} // namespace
