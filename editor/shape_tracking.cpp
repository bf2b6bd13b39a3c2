// Drawing a new box, circle or line with an exclusive-or rubber band that
// follows the snapped pointer, resizing by the same band, and placeObject,
// which turns pixel corners into a form object in inches.
#include "editor/shape_tracking.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "editor/page_frame.h"
#include "editor/page_geometry.h"
#include "editor/rendering.h"
#include "editor/selection.h"
#include "editor/status_line.h"
#include "editor/text_entry.h"
#include "kit/kit.h"
#include "services/port_cover.h"
#include "services/points_and_lines.h"
#include "services/screen_look.h"
#include "services/palette_colours.h"

namespace {

ObjectKind objectKindOfTool(Tool tool) {
    switch (tool) {
    case Tool::box:
        return ObjectKind::box;
    case Tool::circle:
        return ObjectKind::circle;
    case Tool::line:
        return ObjectKind::line;
    case Tool::text:
        break;
    }
    return ObjectKind::text;
}

WideRect ordered(WidePoint a, WidePoint b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

WideRect squareAround(WidePoint c, std::int64_t r) {
    return {c.x - r, c.y - r, c.x + r, c.y + r};
}

WidePoint wide(Point p) {
    return {p.x, p.y};
}

Point narrowed(WidePoint p) {
    return {::narrowed(p.x), ::narrowed(p.y)};
}

// The figure a rubber band shows: a box or line from a to q, or the circle
// of radius r around a. A resize's anchor may lie far off the screen.
struct Band {
    ObjectKind shape;
    WidePoint a;
    WidePoint q;
    std::int64_t r = 0;
    bool shown = false;

    bool operator==(const Band& o) const {
        return shape == ObjectKind::circle ? r == o.r : q.x == o.q.x && q.y == o.q.y;
    }
    void draw() const {
        kitHideCursor();
        if (shape == ObjectKind::box) {
            const Rect box = narrowed(ordered(a, q));
            kitFrameRect(&box);
        } else if (shape == ObjectKind::circle) {
            const Rect box = narrowed(squareAround(a, r));
            kitFrameOval(&box);
        } else {
            const Point from = narrowed(a), to = narrowed(q);
            drawLine(from.x, from.y, to.x, to.y);
        }
        kitShowCursor();
    }
    void toggle() {
        draw();
        shown = !shown;
    }
    void erase() {
        if (shown) toggle();
    }
    bool degenerate() const {
        return shape == ObjectKind::circle ? r == 0 : q.x == a.x && q.y == a.y;
    }
};

// The snapped pointer of an event in window coordinates.
Point pointerOf(Editor& editor, const Event& e) {
    Point pos = {e.x, e.y};
    if (e.kind & evKeyPress) {
        int16 buttons = 0;
        kitReadCursor(&pos.x, &pos.y, &buttons);
    } else {
        kitPointToGlobal(&pos);
    }
    Point q = toWindow(editor.view, pos);
    snapToGrid(editor, &q.x, &q.y);
    moveCrosshair(editor, toScreen(editor.view, q));
    return q;
}

// A new figure is placed and drawn; a resized object is updated in place and
// drawn by the caller's redraw of the whole page.
void finishShape(Editor& editor, Band& band, int resized) {
    moveCrosshair(editor, {0, 0});
    band.erase();
    kitRasterOp(kitOpReplaceTransparent);
    const WideRect box =
        band.shape == ObjectKind::circle ? squareAround(band.a, band.r) : ordered(band.a, band.q);
    placeObject(editor, resized, band.shape, {box.left, box.top}, {box.right, box.bottom}, nullptr);
    if (resized != noSelection) return;
    const Rect corners = inchesToPixels(editor.view, inchesOf(editor.form.objects.back()));
    const NewObjectStyle& style = editor.style;
    if (band.shape == ObjectKind::box) {
        drawBoxObject(editor.view.window, corners, style.lineStyle, style.fill);
    } else if (band.shape == ObjectKind::circle) {
        drawCircleObject(editor.view.window, corners, style.lineStyle, style.fill);
    } else {
        kitPenColour(yellow);
        drawLineObject(editor.view.window, corners, style.lineStyle);
    }
}

// Follows the pointer until a left press fixes the figure or a right press
// or Esc cancels it. The port is the page window, exclusive-or in colour 14.
void trackRubberBand(Editor& editor, ObjectKind shape, WidePoint p, int resized) {
    const bool line = shape == ObjectKind::line;
    kitPenSize(line ? 1 : 0, line ? 1 : 0);
    Band band{shape, p, p};
    if (shape == ObjectKind::circle) band.toggle(); // the degenerate circle at the centre
    for (;;) {
        Event e;
        const int16 got = kitGetEvent(0, &e);
        Band next = band;
        next.q = wide(pointerOf(editor, e));
        if (shape == ObjectKind::circle) {
            const double dx = static_cast<double>(next.q.x - p.x);
            const double dy = static_cast<double>(next.q.y - p.y);
            next.r = static_cast<std::int64_t>(std::sqrt(dx * dx + dy * dy));
        } else if (line) {
            if (std::abs(next.q.y - p.y) >= std::abs(next.q.x - p.x))
                next.q.x = p.x;
            else
                next.q.y = p.y;
        }
        if (!got && next == band) continue;
        if (!(next == band) || !band.shown) {
            band.erase();
            next.shown = false;
            band = next;
            band.toggle();
        } else {
            band.q = next.q;
        }
        showCoordinates(editor, toScreen(editor.view, narrowed(band.q)));

        const bool press = got && (e.kind & evMousePress);
        if ((press && onlyButton(e.buttons, MouseButton::right)) ||
            (got && (e.kind & evKeyPress) && e.key == keyEscape)) {
            band.erase();
            return;
        }
        if (press && onlyButton(e.buttons, MouseButton::left)) {
            // A figure of no extent is not created; its band goes with it.
            if (band.degenerate()) {
                band.erase();
                return;
            }
            finishShape(editor, band, resized);
            return;
        }
    }
}

void enterNewText(Editor& editor, Point p) {
    kitHideCursor();
    kitStartEvents(0); // the text box reads the keyboard itself
    const std::optional<std::string> text = enterText(editor, 200, 300);
    kitStartEvents(1);
    if (text && placeObject(editor, noSelection, ObjectKind::text, wide(p), {0, 0}, &*text))
        drawFormObject(editor.view, editor.form.objects.back());
    kitShowCursor();
}

} // namespace

namespace {

// Draws a new object from the window point p, or resizes the object `resized`
// from its anchor p.
void track(Editor& editor, WidePoint p, int resized) {
    const bool resizing = resized != noSelection;
    KitPort saved;
    kitSavePort(&saved);
    kitCursorShape(kitCursorCross);
    moveCrosshair(editor, toScreen(editor.view, narrowed(p)));
    kitCursorLimits(&editor.view.window);
    showStatus(editor.statusLine, resizing ? "Resizing..." : "Drawing...");

    kitRasterOp(kitOpXorTransparent);
    kitPenDash(0);
    kitPenSize(0, 0);
    kitPenColour(rubberBandColour);
    coverRect(editor.view.window);
    kitShowCursor();
    kitEventMask(10);

    // A resize follows the object's kind; the chosen tool stays as it is.
    const ObjectKind shape =
        resizing ? editor.form.objects[resized].kind : objectKindOfTool(editor.tool);
    if (shape == ObjectKind::text && !resizing)
        enterNewText(editor, narrowed(p));
    else if (shape != ObjectKind::text)
        trackRubberBand(editor, shape, p, resized);

    kitHideCursor(); // shown for the tracking above; hidden again as the caller had it
    kitRestorePort(&saved);
    kitCursorLimits(&screenLook.regions.screenRect);
    showStatus(editor.statusLine, "Ready...");
    kitEventMask(10);
    kitCursorShape(kitCursorArrow);
}

} // namespace

void trackShape(Editor& editor, Point screen) {
    Point p = toWindow(editor.view, screen);
    snapToGrid(editor, &p.x, &p.y);
    track(editor, wide(p), noSelection);
}

void trackResize(Editor& editor, int index, WidePoint anchor) {
    // Resizing starts from the anchor as it is, off the grid if need be, and
    // follows the object's kind.
    track(editor, anchor, index);
}

bool placeObject(Editor& editor, int resized, ObjectKind kind, WidePoint c1, WidePoint c2,
                 const std::string* text) {
    const bool fresh = resized == noSelection;
    const NewObjectStyle& style = editor.style;
    FormObject made;
    if (fresh) {
        made.lineStyle = style.lineStyle;
        made.fillKind = style.fill;
        const int16 font = style.font >= 0 && style.font < 3 ? style.font : int16{0};
        made.fontIndex = font;
        const FontMetric& m = fontMetrics[font];
        made.charsPerInch = m.charsPerInch == 0 ? style.defaultCharsPerInch : m.charsPerInch;
        made.pointSize = m.pointSize < 0 ? style.defaultPointSize : m.pointSize;
        made.emphasis = style.emphasis;
    }
    FormObject& object = fresh ? made : editor.form.objects[resized];
    if (kind == ObjectKind::line) {
        const int16 lineStyle = static_cast<int16>(style.lineStyle);
        if (fresh && lineStyle >= 4) {
            // A thick pen is centred on the line; shift it so it starts where drawn.
            const int16 shift = static_cast<int16>((lineStyle - 3) / 2);
            if (c1.x == c2.x) {
                c1.x += shift;
                c2.x += shift;
            } else {
                c1.y += shift;
                c2.y += shift;
            }
        }
        placeAtPixels(editor.view, object, {c1.x, c1.y, c2.x, c2.y});
    } else if (kind == ObjectKind::text) {
        if (!text) return !fresh;
        object.text = *text;
        const size_t n = object.text.size();
        const float width = static_cast<float>(n) / object.charsPerInch;
        const float height = static_cast<float>(object.pointSize * inchesPerPoint);
        const float x = static_cast<float>(c1.x), y = static_cast<float>(c1.y);
        InchRect r = pixelsToInches(editor.view, x, y, x, y);
        r.right += width;
        r.bottom += height;
        object.left = r.left, object.top = r.top, object.right = r.right, object.bottom = r.bottom;
    } else {
        placeAtPixels(editor.view, object, {c1.x, c1.y, c2.x, c2.y});
    }
    if (fresh) {
        object.kind = kind;
        object.fillKind = style.fill;
        appendObject(editor.form, std::move(made));
    } else {
        designChanged(editor.form);
    }
    return true;
}
