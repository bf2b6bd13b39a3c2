// Changing which part of the page the window shows: zooming in and out by an
// inch, the whole page, centring on the pointer and zooming to a dragged
// rectangle; and centring the selected object across the page. The objects'
// inches never change with the view; only their pixel rectangles follow it.
#include "editor/view_commands.h"

#include <algorithm>

#include "editor/page_frame.h"
#include "editor/page_geometry.h"
#include "editor/kept_port.h"
#include "editor/rendering.h"
#include "editor/status_line.h"
#include "kit/kit.h"
#include "services/points_and_lines.h"
#include "services/port_cover.h"
#include "services/tick_delay.h"
#include "services/bell.h"
#include "services/screen_look.h"
#include "services/palette_colours.h"

namespace {

// The conversions divide by the view's width and height, so a view must keep
// some of both, also where a float cannot tell its edges apart any more.
bool hasArea(const InchRect& v) {
    return v.right - v.left > 0 && v.bottom - v.top > 0;
}

InchRect insetByAnInch(const InchRect& v) {
    return {v.left + 1, v.top + 1, v.right - 1, v.bottom - 1};
}

bool canZoomIn(const InchRect& v) {
    const bool wideEnough = v.right - v.left > 1 && v.bottom - v.top > 1;
    return wideEnough && hasArea(insetByAnInch(v));
}

void showNewView(Editor& editor) {
    KeptPort kept;
    drawPageFrame(editor);
    redrawPage(editor);
}

// The pointer onto the middle of the page window, where the view's centre is.
void cursorToWindowCentre(const View& view) {
    coverRect(view.window);
    kitMoveCursor(static_cast<int16>(windowWidth(view) / 2),
                  static_cast<int16>(windowHeight(view) / 2));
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
        kitPenColour(rubberBandColour);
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
Point pointerInWindow(const View& view, int16 got, const Event& e) {
    Point p = {e.x, e.y};
    if (got) {
        kitPointToGlobal(&p);
    } else {
        int16 buttons = 0;
        kitReadCursor(&p.x, &p.y, &buttons);
    }
    return toWindow(view, p);
}

// The dragged rectangle becomes the view. One without width or height, in
// pixels or in inches, changes nothing.
void zoomOnto(Editor& editor, ZoomBand& band) {
    moveCrosshair(editor, {0, 0});
    band.erase();
    kitRasterOp(kitOpReplaceTransparent);
    const Point a = band.a, b = band.b;
    const InchRect next = pixelsToInches(editor.view, std::min(a.x, b.x), std::min(a.y, b.y),
                                         std::max(a.x, b.x), std::max(a.y, b.y));
    if (!hasArea(next)) return;
    editor.view.inches = next;
    coverRect(screenLook.regions.drawingArea);
    clearPort();
    drawPageFrame(editor);
    cursorToWindowCentre(editor.view);
    redrawPage(editor);
}

} // namespace

View zoomedIn(const View& view) {
    return canZoomIn(view.inches) ? View{view.window, insetByAnInch(view.inches)} : view;
}

View zoomedOut(const View& view) {
    const InchRect& v = view.inches;
    return {view.window, {v.left - 1, v.top - 1, v.right + 1, v.bottom + 1}};
}

View centredAt(const View& view, Point screen) {
    // Only the difference of the two points counts, so screen pixels serve.
    const float cx = static_cast<float>(view.window.left + windowWidth(view) / 2);
    const float cy = static_cast<float>(view.window.top + windowHeight(view) / 2);
    const InchRect d = pixelsToInches(view, screen.x, screen.y, cx, cy);
    const float dx = d.left - d.right, dy = d.top - d.bottom;
    const InchRect& v = view.inches;
    const InchRect next = {v.left + dx, v.top + dy, v.right + dx, v.bottom + dy};
    return hasArea(next) ? View{view.window, next} : view;
}

void zoomIn(Editor& editor) {
    KeptPort kept;
    if (canZoomIn(editor.view.inches)) {
        editor.view = zoomedIn(editor.view);
        drawPageFrame(editor);
    }
    redrawPage(editor);
}

void zoomOut(Editor& editor) {
    editor.view = zoomedOut(editor.view);
    showNewView(editor);
}

void showWholePage(Editor& editor) {
    editor.view.inches = pageInches(editor.form.orientation);
    showNewView(editor);
}

void centreViewAt(Editor& editor, Point screen) {
    KeptPort kept;
    cursorToWindowCentre(editor.view);
    editor.view = centredAt(editor.view, screen);
    showNewView(editor);
}

void zoomToRect(Editor& editor, Point screen) {
    const View& view = editor.view;
    const Point a = toWindow(view, screen);
    ZoomBand band{a, a};
    KeptPort kept;
    kitCursorLimits(&view.window);
    kitRasterOp(kitOpXorTransparent);
    kitPenDash(0);
    kitPenSize(1, 1);
    kitEventMask(evMousePress | evKeyPress); // moves are read from the pointer
    coverRect(view.window);
    for (;;) {
        Event e;
        const int16 got = kitGetEvent(0, &e);
        const Point b = pointerInWindow(view, got, e);
        if (!got && b.x == band.b.x && b.y == band.b.y) continue;
        band.moveTo(b);
        const Point at = toScreen(view, b);
        moveCrosshair(editor, at);
        showCoordinates(editor, at);

        const bool press = got && (e.kind & evMousePress);
        if ((press && onlyButton(e.buttons, MouseButton::right)) ||
            (got && (e.kind & evKeyPress) && e.key == keyEscape)) {
            band.erase();
            break;
        }
        if (press && onlyButton(e.buttons, MouseButton::left)) {
            zoomOnto(editor, band);
            break;
        }
    }
    kitTrackCursor(1);
    kitCursorLimits(&screenLook.regions.screenRect);
}

void centreObject(Editor& editor, int index) {
    if (index == noSelection) return;
    FormObject& object = editor.form.objects[index];
    const InchRect page = pageInches(editor.form.orientation);
    const float w = object.right - object.left;
    FormObject centred = object;
    centred.left = static_cast<float>(page.left + ((page.right - page.left) - w) / 2.0);
    centred.right = centred.left + w;
    // Wider than a float reaches, it has no centred place the form can hold.
    if (!numbersFit(centred)) {
        warningTune();
        showStatus(editor.statusLine, "Object is too wide to centre.");
        return;
    }
    object = std::move(centred);
    designChanged(editor.form);
}
