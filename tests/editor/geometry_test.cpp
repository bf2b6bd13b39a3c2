// The page arithmetic the generated program depends on: rounding, the
// conversions both ways, grid snapping and the hit band of lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "editor/form_objects.h"
#include "editor/page_geometry.h"
#include "editor/rendering.h"
#include "editor/tools.h"

namespace {

class Geometry : public ::testing::Test {
  protected:
    void SetUp() override { editorReset(); }
    void TearDown() override { editorReset(); }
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
    float x1 = 282, y1 = 205, x2 = 564, y2 = 410;
    pixelsToInches(&x1, &y1, &x2, &y2);
    EXPECT_NEAR(x1, 4.25f, 1e-5);
    EXPECT_NEAR(y1, 5.5f, 1e-5);
    EXPECT_NEAR(x2, 8.5f, 1e-5);
    EXPECT_NEAR(y2, 11.0f, 1e-5);
    int16 a, b, c, d;
    inchesToPixels(4.25f, 5.5f, 8.5f, 11.0f, &a, &b, &c, &d);
    EXPECT_EQ(a, 282);
    EXPECT_EQ(b, 205);
    EXPECT_EQ(c, 564);
    EXPECT_EQ(d, 410);
}

TEST_F(Geometry, ConversionsUseSingleFloatFactors) {
    // The factor is rounded to a float before it multiplies: the exact
    // product of the float factor, not of the exact ratio.
    const float factor = 8.5f / 564;
    float x = 13, y = 0, x2 = 0, y2 = 0;
    pixelsToInches(&x, &y, &x2, &y2);
    EXPECT_EQ(x, 13 * factor);
}

TEST_F(Geometry, ZoomedViewOffsetsAndScales) {
    viewRect = {1.0f, 2.0f, 5.25f, 6.1f}; // 4.25 x 4.1 inches
    int16 a, b, c, d;
    inchesToPixels(1.0f, 2.0f, 3.125f, 4.05f, &a, &b, &c, &d);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 282);
    EXPECT_EQ(d, 205);
    // Left of the view is negative and merely truncated: -0.66 and -1.33.
    inchesToPixels(0.995f, 2.0f, 0.99f, 2.0f, &a, &b, &c, &d);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(c, -1);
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
        snapPoint(&x, &y);
        EXPECT_EQ(x, c.out) << c.in;
    }
    int16 x = 3, y = 409; // 410 is on the window's bottom edge and stays
    snapPoint(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 410);
}

TEST_F(Geometry, NoSnappingWithoutAGrid) {
    for (int16 spacing : {10, 0, -4}) {
        gridSpacing = spacing;
        gridHidden = spacing == 10;
        int16 x = 13, y = 27;
        snapPoint(&x, &y);
        EXPECT_EQ(x, 13);
        EXPECT_EQ(y, 27);
    }
}

TEST_F(Geometry, LinesGetTheirHitBandAndThickPensAreShifted) {
    gridHidden = 1;
    const struct {
        int16 style;
        bool vertical;
        int16 stored; // pixel position of the line across its direction
        int16 band;
    } cases[] = {
        {1, true, 100, 3}, {3, true, 100, 3},   {4, true, 100, 3},  {5, true, 101, 4},
        {8, true, 102, 7}, {11, true, 104, 10}, {8, false, 102, 7}, {2, false, 100, 3},
    };
    for (const auto& c : cases) {
        currentLineStyle = c.style;
        const Point a = c.vertical ? Point{100, 50} : Point{50, 100};
        const Point b = c.vertical ? Point{100, 200} : Point{200, 100};
        FormObject* o = placeObject(nullptr, kindLine, a, b, nullptr);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->kind, kindLine);
        EXPECT_EQ(o->lineStyle, c.style);
        if (c.vertical) {
            EXPECT_EQ(o->left, o->right);
            EXPECT_EQ(o->pixLeft, c.stored - c.band) << c.style;
            EXPECT_EQ(o->pixRight, c.stored + c.band) << c.style;
            EXPECT_EQ(o->pixTop, 50);
            EXPECT_EQ(o->pixBottom, 200);
        } else {
            EXPECT_EQ(o->top, o->bottom);
            EXPECT_EQ(o->pixTop, c.stored - c.band) << c.style;
            EXPECT_EQ(o->pixBottom, c.stored + c.band) << c.style;
            EXPECT_EQ(o->pixLeft, 50);
        }
    }
}

TEST_F(Geometry, RefreshingForANewViewKeepsTheBand) {
    currentLineStyle = 8;
    placeObject(nullptr, kindLine, {100, 50}, {100, 200}, nullptr);
    placeObject(nullptr, kindBox, {10, 30}, {50, 60}, nullptr);
    viewRect = {0, 0, 4.25f, 5.5f}; // twice the scale
    refreshPixelRects();
    const FormObject* line = objectHead;
    EXPECT_EQ(line->pixLeft, 204 - 7);
    EXPECT_EQ(line->pixRight, 204 + 7);
    EXPECT_EQ(line->pixTop, 100);
    const FormObject* box = objectTail;
    EXPECT_EQ(box->pixLeft, 20);
    EXPECT_EQ(box->pixTop, 60);
    EXPECT_EQ(box->pixRight, 100);
    EXPECT_EQ(box->pixBottom, 120);
}

TEST_F(Geometry, NewObjectsTakeTheCurrentAttributes) {
    currentLineStyle = 6;
    FormObject* o = placeObject(nullptr, kindCircle, {10, 20}, {30, 40}, nullptr);
    EXPECT_EQ(o->kind, kindCircle);
    EXPECT_EQ(o->lineStyle, 6);
    EXPECT_EQ(o->fillKind, 1);
    EXPECT_EQ(o->text, nullptr);
    EXPECT_EQ(o->charsPerInch, 3.0f); // font 0 has none of its own
    EXPECT_EQ(o->pointSize, 20.0f);
    EXPECT_EQ(o->pixLeft, 10);
    EXPECT_EQ(o->pixBottom, 40);
    EXPECT_EQ(objectTail, o);
}

TEST_F(Geometry, TextsAreSizedByTheirCharacters) {
    char* none = nullptr;
    EXPECT_EQ(placeObject(nullptr, kindTextObject, {0, 0}, {0, 0}, none), nullptr);
    EXPECT_EQ(objectHead, nullptr);

    char* text = static_cast<char*>(std::malloc(4));
    std::memcpy(text, "ABC", 4);
    FormObject* o = placeObject(nullptr, kindTextObject, {282, 205}, {0, 0}, text);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->text, text);
    EXPECT_NEAR(o->left, 4.25f, 1e-5);
    EXPECT_FLOAT_EQ(o->right, o->left + 3 / 3.0f);
    EXPECT_FLOAT_EQ(o->bottom, o->top + static_cast<float>(20.0f * 0.01384));
}

TEST_F(Geometry, MarksAreTwoFiveOrTenPixels) {
    const struct {
        int16 extent, size;
    } cases[] = {{0, 2}, {9, 2}, {10, 5}, {19, 5}, {20, 10}, {400, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(markSize(c.extent), c.size) << c.extent;
}

} // namespace
