// Changing which part of the page the window shows: zooming in and out by an
// inch, the whole page, centring on the pointer and zooming to a dragged
// rectangle; and centring the selected object across the page. The objects'
// inches never change with the view; only their pixel rectangles follow it.
#include "editor/view_commands.h"

#include <algorithm>

#include "editor/page_frame.h"
#include "editor/page_geometry.h"
#include "editor/port_helpers.h"
#include "editor/rendering.h"
#include "editor/status_line.h"
#include "kit/kit.h"
#include "services/screen_regions.h"

namespace {

// The conversions divide by the view's width and height, so a view must keep
// some of both, also where a float cannot tell its edges apart any more.
bool hasArea(const InchRect& v) {
    return v.right - v.left > 0 && v.bottom - v.top > 0;
}

void showNewView() {
    editorPort::KeptPort kept;
    drawPageFrame();
    refreshPixelRects();
    redrawPage(objectHead);
}

// The pointer onto the middle of the page window, where the view's centre is.
void cursorToWindowCentre() {
    coverRect(pageWindow);
    kitMoveCursor(static_cast<int16>(windowWidth() / 2), static_cast<int16>(windowHeight() / 2));
    kitTrackCursor(1);
}

// The zoom rectangle's rubber band, from the first corner a to b in window
// pixels, drawn by exclusive-or in the page window's port. It remembers
// whether it is on the screen, so that erasing never leaves a stray pixel.
struct ZoomBand {
    Point a;
    Point b;
    bool shown = false;

    void toggle() {
        const Rect r = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                        std::max(a.y, b.y)};
        kitHideCursor();
        kitPenColour(14);
        kitFrameRect(&r);
        kitShowCursor();
        shown = !shown;
    }
    void erase() {
        if (shown) toggle();
    }
    void moveTo(Point next) {
        erase();
        b = next;
        toggle();
    }
};

// Where the pointer is, in window pixels: the event's position when one was
// taken, else the pointer's.
Point pointerInWindow(int16 got, const Event& e) {
    Point p = {e.x, e.y};
    if (got) {
        kitPointToGlobal(&p);
    } else {
        int16 buttons = 0;
        kitReadCursor(&p.x, &p.y, &buttons);
    }
    return toWindow(p.x, p.y);
}

// The dragged rectangle becomes the view. One without width or height, in
// pixels or in inches, changes nothing.
void zoomOnto(ZoomBand& band) {
    moveCrosshair(0, 0);
    band.erase();
    kitRasterOp(kitOpReplaceTransparent);
    const Point a = band.a, b = band.b;
    float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    float right = std::max(a.x, b.x), bottom = std::max(a.y, b.y);
    pixelsToInches(&left, &top, &right, &bottom);
    const InchRect next = {left, top, right, bottom};
    if (!hasArea(next)) return;
    viewRect = next;
    coverRect(screenLook.regions.drawingArea);
    clearPort();
    drawPageFrame();
    refreshPixelRects();
    cursorToWindowCentre();
    redrawPage(objectHead);
}

} // namespace

void zoomIn() {
    editorPort::KeptPort kept;
    const InchRect next = {viewRect.left + 1, viewRect.top + 1, viewRect.right - 1,
                           viewRect.bottom - 1};
    const bool wideEnough =
        viewRect.right - viewRect.left > 1 && viewRect.bottom - viewRect.top > 1;
    if (wideEnough && hasArea(next)) {
        viewRect = next;
        drawPageFrame();
    }
    refreshPixelRects();
    redrawPage(objectHead);
}

void zoomOut() {
    viewRect = {viewRect.left - 1, viewRect.top - 1, viewRect.right + 1, viewRect.bottom + 1};
    showNewView();
}

void showWholePage() {
    viewRect = pageRect;
    showNewView();
}

void centreViewAt(int16 x, int16 y) {
    editorPort::KeptPort kept;
    cursorToWindowCentre();
    // Only the difference of the two points counts, so screen pixels serve.
    float px = x, py = y;
    float cx = static_cast<float>(pageWindow.left + windowWidth() / 2);
    float cy = static_cast<float>(pageWindow.top + windowHeight() / 2);
    pixelsToInches(&px, &py, &cx, &cy);
    const float dx = px - cx, dy = py - cy;
    const InchRect next = {viewRect.left + dx, viewRect.top + dy, viewRect.right + dx,
                           viewRect.bottom + dy};
    if (hasArea(next)) viewRect = next;
    showNewView();
}

void zoomToRect(int16 x, int16 y) {
    const Point a = toWindow(x, y);
    ZoomBand band{a, a};
    editorPort::KeptPort kept;
    kitCursorLimits(&pageWindow);
    kitRasterOp(kitOpXorTransparent);
    kitPenDash(0);
    kitPenSize(1, 1);
    kitEventMask(evMousePress | evKeyPress); // moves are read from the pointer
    coverRect(pageWindow);
    for (;;) {
        Event e;
        const int16 got = kitGetEvent(0, &e);
        const Point b = pointerInWindow(got, e);
        if (!got && b.x == band.b.x && b.y == band.b.y) continue;
        band.moveTo(b);
        const Point screen = toScreen(b);
        moveCrosshair(screen.x, screen.y);
        showCoordinates(screen.x, screen.y);

        const bool press = got && (e.kind & evMousePress);
        if ((press && e.buttons == 2) || (got && (e.kind & evKeyPress) && e.key == 27)) {
            band.erase();
            break;
        }
        if (press && e.buttons == 1) {
            zoomOnto(band);
            break;
        }
    }
    kitTrackCursor(1);
    kitCursorLimits(&screenLook.regions.screenRect);
}

void centreObject(FormObject* object) {
    if (!object) return;
    const float w = object->right - object->left;
    object->left = static_cast<float>(pageRect.left + ((pageRect.right - pageRect.left) - w) / 2.0);
    object->right = object->left + w;
    inchesToPixels(object->left, object->top, object->right, object->bottom, &object->pixLeft,
                   &object->pixTop, &object->pixRight, &object->pixBottom);
    applyHitBand(object);
}
