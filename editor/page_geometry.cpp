// Page inches and window pixels: the conversions and their rounding, the
// orientation and the page's size, the objects' pixel rectangles for the
// current view and the arithmetic of snapping to the pixel grid. Nothing here
// draws; the page frame and the mode cell are page_frame.cpp's.
#include "editor/page_geometry.h"

#include <cmath>

int16 windowWidth() {
    return static_cast<int16>(pageWindow.right - pageWindow.left);
}
int16 windowHeight() {
    return static_cast<int16>(pageWindow.bottom - pageWindow.top);
}

namespace {

// Portrait takes the two sizes in this order, landscape the other way round.
constexpr float pageSides[2] = {8.5f, 11.0f};

} // namespace

int16 roundPixel(float v) {
    // Far outside the screen any value behaves alike; clamping keeps the
    // truncation below defined for views zoomed far in.
    if (std::isnan(v)) return 0;
    if (v > 32767.0f) return 32767;
    if (v < -32768.0f) return -32768;
    const int32 t = static_cast<int32>(v);
    if (v >= t + 0.5) return static_cast<int16>(t < 32767 ? t + 1 : t);
    return static_cast<int16>(t);
}

void pixelsToInches(float* x1, float* y1, float* x2, float* y2) {
    const float fx = (viewRect.right - viewRect.left) / windowWidth();
    const float fy = (viewRect.bottom - viewRect.top) / windowHeight();
    *x1 = *x1 * fx + viewRect.left;
    *y1 = *y1 * fy + viewRect.top;
    *x2 = *x2 * fx + viewRect.left;
    *y2 = *y2 * fy + viewRect.top;
}

void inchesToPixels(float left, float top, float right, float bottom, int16* x1, int16* y1,
                    int16* x2, int16* y2) {
    const float fx = windowWidth() / (viewRect.right - viewRect.left);
    const float fy = windowHeight() / (viewRect.bottom - viewRect.top);
    *x1 = roundPixel((left - viewRect.left) * fx);
    *y1 = roundPixel((top - viewRect.top) * fy);
    *x2 = roundPixel((right - viewRect.left) * fx);
    *y2 = roundPixel((bottom - viewRect.top) * fy);
}

void placeAtPixels(FormObject* object, const Rect& pixels) {
    float l = pixels.left, t = pixels.top, r = pixels.right, b = pixels.bottom;
    pixelsToInches(&l, &t, &r, &b);
    object->left = l, object->top = t, object->right = r, object->bottom = b;
    inchesToPixels(l, t, r, b, &object->pixLeft, &object->pixTop, &object->pixRight,
                   &object->pixBottom);
}

Point toWindow(int16 x, int16 y) {
    return {static_cast<int16>(x - pageWindow.left), static_cast<int16>(y - pageWindow.top)};
}

Point toScreen(Point p) {
    return {static_cast<int16>(p.x + pageWindow.left), static_cast<int16>(p.y + pageWindow.top)};
}

int16 hitBand(int16 lineStyle) {
    return lineStyle < 4 ? int16{3} : static_cast<int16>(lineStyle - 1);
}

void applyHitBand(FormObject* object) {
    if (!object || object->kind != kindLine) return;
    const int16 band = hitBand(object->lineStyle);
    if (object->right == object->left) {
        object->pixLeft = static_cast<int16>(object->pixLeft - band);
        object->pixRight = static_cast<int16>(object->pixRight + band);
    } else {
        object->pixTop = static_cast<int16>(object->pixTop - band);
        object->pixBottom = static_cast<int16>(object->pixBottom + band);
    }
}

void refreshPixelRects() {
    for (FormObject* o = objectHead; o; o = o->next) {
        inchesToPixels(o->left, o->top, o->right, o->bottom, &o->pixLeft, &o->pixTop, &o->pixRight,
                       &o->pixBottom);
        applyHitBand(o);
    }
}

static int16 snapOne(int16 v, int16 spacing) {
    const int16 r = static_cast<int16>(v % spacing); // keeps the sign of v
    if (r == 0) return v;
    if (spacing - r > r) return static_cast<int16>(v - r);
    return static_cast<int16>(v + (spacing - r));
}

int16 snapPoint(int16* x, int16* y) {
    // A spacing of 0 or less has no grid points to snap to.
    if (gridHidden || gridSpacing <= 0) return 0;
    *x = snapOne(*x, gridSpacing);
    *y = snapOne(*y, gridSpacing);
    if (*x > windowWidth()) *x = static_cast<int16>(*x - gridSpacing);
    if (*y > windowHeight()) *y = static_cast<int16>(*y - gridSpacing);
    return 1;
}

int16 setOrientation(int16 value) {
    if (objectHead) return 0;
    orientation = value;
    pageWindow = EditorState{}.pageWindow; // the one page window of both orientations
    const bool portrait = orientation == 2;
    const float w = portrait ? pageSides[0] : pageSides[1];
    const float h = portrait ? pageSides[1] : pageSides[0];
    viewRect = pageRect = {0, 0, w, h};
    return 1;
}
