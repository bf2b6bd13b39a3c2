// Page inches and window pixels: the conversions and their rounding, the
// orientation and the page's size, the objects' pixel rectangles for a view
// and the arithmetic of snapping to the pixel grid. Nothing here draws; the
// page frame and the mode cell are page_frame.cpp's.
#include "editor/page_geometry.h"

#include <cmath>

namespace {

// Portrait takes the two sizes in this order, landscape the other way round.
constexpr float pageSides[2] = {8.5f, 11.0f};

int16 snapOne(int16 v, int16 spacing) {
    const int16 r = static_cast<int16>(v % spacing); // keeps the sign of v
    if (r == 0) return v;
    if (spacing - r > r) return static_cast<int16>(v - r);
    return static_cast<int16>(v + (spacing - r));
}

} // namespace

InchRect pageInches(Orientation orientation) {
    const bool portrait = orientation == Orientation::portrait;
    const float w = portrait ? pageSides[0] : pageSides[1];
    const float h = portrait ? pageSides[1] : pageSides[0];
    return {0, 0, w, h};
}

View wholePageView(Orientation orientation) {
    return {pageWindowRect, pageInches(orientation)};
}

int16 windowWidth(const View& view) {
    return static_cast<int16>(view.window.right - view.window.left);
}
int16 windowHeight(const View& view) {
    return static_cast<int16>(view.window.bottom - view.window.top);
}

namespace {

// Round to the nearest whole pixel, halves up, as roundPixel, within limits
// that no move can push out of 64 bits.
std::int64_t roundWide(float v) {
    constexpr float limit = 4.0e18f;
    if (std::isnan(v)) return 0;
    if (v > limit) return static_cast<std::int64_t>(limit);
    if (v < -limit) return -static_cast<std::int64_t>(limit);
    const auto t = static_cast<std::int64_t>(v);
    return v >= static_cast<double>(t) + 0.5 ? t + 1 : t;
}

} // namespace

int16 roundPixel(float v) {
    // Far outside the screen any value behaves alike: held at the 16-bit limits.
    return narrowed(roundWide(v));
}

InchRect pixelsToInches(const View& view, float x1, float y1, float x2, float y2) {
    const InchRect& v = view.inches;
    const float fx = (v.right - v.left) / windowWidth(view);
    const float fy = (v.bottom - v.top) / windowHeight(view);
    return {x1 * fx + v.left, y1 * fy + v.top, x2 * fx + v.left, y2 * fy + v.top};
}

WideRect inchesToWidePixels(const View& view, const InchRect& r) {
    const InchRect& v = view.inches;
    const float fx = windowWidth(view) / (v.right - v.left);
    const float fy = windowHeight(view) / (v.bottom - v.top);
    return {roundWide((r.left - v.left) * fx), roundWide((r.top - v.top) * fy),
            roundWide((r.right - v.left) * fx), roundWide((r.bottom - v.top) * fy)};
}

int16 narrowed(std::int64_t v) {
    if (v > 32767) return 32767;
    if (v < -32768) return -32768;
    return static_cast<int16>(v);
}

Rect narrowed(const WideRect& r) {
    return {narrowed(r.left), narrowed(r.top), narrowed(r.right), narrowed(r.bottom)};
}

Rect inchesToPixels(const View& view, const InchRect& r) {
    return narrowed(inchesToWidePixels(view, r));
}

InchRect inchesOf(const FormObject& o) {
    return {o.left, o.top, o.right, o.bottom};
}

void placeAtPixels(const View& view, FormObject& object, const WideRect& pixels) {
    const InchRect r =
        pixelsToInches(view, static_cast<float>(pixels.left), static_cast<float>(pixels.top),
                       static_cast<float>(pixels.right), static_cast<float>(pixels.bottom));
    object.left = r.left, object.top = r.top, object.right = r.right, object.bottom = r.bottom;
}

Point toWindow(const View& view, Point screen) {
    return {static_cast<int16>(screen.x - view.window.left),
            static_cast<int16>(screen.y - view.window.top)};
}

Point toScreen(const View& view, Point window) {
    return {static_cast<int16>(window.x + view.window.left),
            static_cast<int16>(window.y + view.window.top)};
}

int16 hitBand(LineStyle style) {
    const int16 s = static_cast<int16>(style);
    return s < 4 ? int16{3} : static_cast<int16>(s - 1);
}

WideRect widePixelRect(const View& view, const FormObject& o) {
    WideRect r = inchesToWidePixels(view, inchesOf(o));
    if (o.kind != ObjectKind::line) return r;
    const int16 band = hitBand(o.lineStyle);
    if (o.right == o.left) {
        r.left -= band;
        r.right += band;
    } else {
        r.top -= band;
        r.bottom += band;
    }
    return r;
}

Rect pixelRect(const View& view, const FormObject& o) {
    return narrowed(widePixelRect(view, o));
}

bool snapPoint(const Grid& grid, const View& view, int16* x, int16* y) {
    // A spacing of 0 or less has no grid points to snap to.
    if (grid.hidden || grid.spacing <= 0) return false;
    *x = snapOne(*x, grid.spacing);
    *y = snapOne(*y, grid.spacing);
    if (*x > windowWidth(view)) *x = static_cast<int16>(*x - grid.spacing);
    if (*y > windowHeight(view)) *y = static_cast<int16>(*y - grid.spacing);
    return true;
}

bool setOrientation(Form& form, View& view, Orientation orientation) {
    if (!form.empty()) return false;
    form.orientation = orientation;
    designChanged(form);
    view = wholePageView(orientation);
    return true;
}
