// The view (which inches of the page the page window shows, and where that
// window lies on the screen), the conversions between page inches and window
// pixels for a view, the pixel rectangles objects occupy in a view, and the
// arithmetic of snapping to the pixel grid. Drawing is page_frame.h's.
//
// Screen pixels count from the screen's top left; window pixels from the top
// left of the view's window.
#pragma once

#include <cstdint>

#include "editor/form_objects.h"

struct InchRect {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// The screen rectangle the page is shown in, in either orientation.
constexpr Rect pageWindowRect = {70, 40, 634, 450};

struct View {
    Rect window = pageWindowRect;          // screen pixels, both edges belong to it
    InchRect inches = {0, 0, 8.5f, 11.0f}; // the part of the page shown in it
};

// Window pixels beyond what 16 bits hold: zoomed far in, the page's far parts
// lie millions of pixels away, and moves and resizes must still come back to
// the right inches. The screen draws them narrowed (narrowed()).
struct WidePoint {
    std::int64_t x = 0, y = 0;
};
struct WideRect {
    std::int64_t left = 0, top = 0, right = 0, bottom = 0;
};

struct Grid {
    int16 spacing = 10; // window pixels
    bool hidden = false;
};

// The whole page in inches for an orientation.
InchRect pageInches(Orientation orientation);
// The whole page of an orientation in the page window.
View wholePageView(Orientation orientation);

// The window's size in pixels (right minus left, bottom minus top).
int16 windowWidth(const View& view);
int16 windowHeight(const View& view);
int16 roundPixel(float v);
// Window pixels to inches, each corner on its own (no ordering).
InchRect pixelsToInches(const View& view, float x1, float y1, float x2, float y2);
// Inches to window pixels, rounded, each corner on its own.
Rect inchesToPixels(const View& view, const InchRect& inches);
InchRect inchesOf(const FormObject& object);
// Window pixels on either side of a line that select it.
int16 hitBand(LineStyle style);
// Where an object lies in the view's window: its inches in pixels, a line
// widened across itself by its hit band. Moving and resizing use the wide
// rectangle; selection and its marks the one the screen can hold, each edge
// held at the 16-bit limits. Both edges belong to it: right and bottom are
// the last column and row (a PixelBox, editor/page_picture.h, ends past them).
WideRect widePixelRect(const View& view, const FormObject& object);
Rect pixelRect(const View& view, const FormObject& object);
// Inches to window pixels rounded as inchesToPixels, without its 16-bit limit.
WideRect inchesToWidePixels(const View& view, const InchRect& inches);
// Each edge held at the 16-bit limits, for drawing.
Rect narrowed(const WideRect& r);
int16 narrowed(std::int64_t v);
// The inches an object takes from a rectangle of window pixels of any size.
void placeAtPixels(const View& view, FormObject& object, const WideRect& windowPixels);
// Snaps (x, y), window pixels, to the grid; false when there is no grid to
// snap to and nothing changed.
bool snapPoint(const Grid& grid, const View& view, int16* x, int16* y);
// The orientation with its page and the view of the whole page; false, with
// nothing changed, while the form holds objects.
bool setOrientation(Form& form, View& view, Orientation orientation);
// Screen pixels to window pixels of the view's window, and back.
Point toWindow(const View& view, Point screen);
Point toScreen(const View& view, Point window);
