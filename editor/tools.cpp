// The tool box and the line-style palette, drawing a new box, circle or line
// with an exclusive-or rubber band that follows the snapped pointer, and
// placeObject, which turns pixel corners into a form object in inches.
#include "editor/tools.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "editor/page_frame.h"
#include "editor/page_geometry.h"
#include "editor/rendering.h"
#include "editor/selection.h"
#include "editor/status_line.h"
#include "editor/text_entry.h"
#include "kit/kit.h"
#include "services/port_cover.h"
#include "services/points_and_lines.h"
#include "services/screen_regions.h"

namespace {

struct PaletteEntry {
    Rect rect; // relative to screenLook.regions.paletteRect's top left
    int16 style;
};

// The style numbers do not follow the screen order: the second entry down is style 2 and the
// fourth is style 1. Code must therefore go by the style field, not by the index.
constexpr PaletteEntry paletteEntries[11] = {
    {{5, 6, 45, 16}, 0},    {{5, 18, 45, 28}, 2},    {{5, 30, 45, 40}, 3},    {{5, 42, 45, 54}, 1},
    {{5, 56, 45, 67}, 5},   {{5, 69, 45, 81}, 6},    {{5, 84, 45, 95}, 7},    {{5, 97, 45, 109}, 8},
    {{5, 111, 45, 122}, 9}, {{5, 124, 45, 136}, 10}, {{5, 138, 45, 149}, 11},
};

// The tool number, 1 to 4, is also the index into toolRect. Only the box and circle icons use the
// current line style and fill.
void drawToolIcon(int16 tool) {
    const Rect& button = screenLook.regions.toolRect[tool];
    switch (tool) {
    case 1:
        drawBoxObject(&button, 10, 10, 39, 39, currentLineStyle, currentFill, 0);
        break;
    case 2:
        drawCircleObject(&button, 7, 7, 42, 42, currentLineStyle, currentFill, 0);
        break;
    case 3:
        kitPenColour(8);
        kitPenDash(0);
        kitPenSize(1, 1);
        drawLine(8, 40, 40, 8);
        break;
    case 4:
        kitSetFont(kitFontRomanTriplex());
        kitTextSize(40, 40);
        kitTextStyle(kitFaceBold);
        kitPenColour(8);
        kitTextAlign(1, 2);
        kitMoveTo(20, 25);
        kitDrawText("A");
        break;
    default:
        break;
    }
}

void drawSample(const PaletteEntry& e) {
    const int16 x1 = static_cast<int16>(e.rect.left + 5), x2 = static_cast<int16>(e.rect.right - 5);
    const int16 top = e.rect.top;
    switch (e.style) {
    case 0:
        break;
    case 2:
        drawLine(x1, static_cast<int16>(top + 4), x2, static_cast<int16>(top + 4));
        drawLine(x1, static_cast<int16>(top + 6), x2, static_cast<int16>(top + 6));
        break;
    case 3:
        kitPenDash(5);
        kitPenSize(1, 1);
        drawLine(x1, static_cast<int16>(top + 5), x2, static_cast<int16>(top + 5));
        kitPenDash(0);
        kitPenSize(0, 0);
        break;
    case 1:
        drawLine(x1, static_cast<int16>(top + 6), x2, static_cast<int16>(top + 6));
        break;
    default: {
        // Styles 5 to 11 give pen widths 2 to 8. The size goes back to 0 afterwards for the next
        // entry's frame.
        const int16 w = static_cast<int16>(e.style - 3);
        kitPenSize(w, w);
        drawLine(x1, static_cast<int16>(top + 6), x2, static_cast<int16>(top + 6));
        kitPenSize(0, 0);
        break;
    }
    }
}

// Puts two opposite corners in order whichever way the drag went: (30, 40) and (10, 60) give left
// 10, top 40, right 30, bottom 60.
Rect ordered(Point a, Point b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

Rect squareAround(Point c, int16 r) {
    return {static_cast<int16>(c.x - r), static_cast<int16>(c.y - r), static_cast<int16>(c.x + r),
            static_cast<int16>(c.y + r)};
}

// The figure a tool's rubber band shows: a box or line from a to q, or the
// circle of radius r around a.
struct Band {
    // 1 is a box, 2 a circle and anything else is drawn as a line.
    int16 tool;
    Point a;
    Point q;
    int16 r = 0;
    // Must match what is on the screen: drawing is exclusive-or, so one draw too many leaves a
    // figure behind.
    bool shown = false;

    // Compares only what changes the picture. A circle depends on its radius alone, so a pointer
    // moving round the centre at the same distance causes no redraw. The shown flag is left out.
    bool operator==(const Band& o) const {
        return tool == 2 ? r == o.r : q.x == o.q.x && q.y == o.q.y;
    }
    void draw() const {
        kitHideCursor();
        if (tool == 1) {
            const Rect box = ordered(a, q);
            kitFrameRect(&box);
        } else if (tool == 2) {
            const Rect box = squareAround(a, r);
            kitFrameOval(&box);
        } else {
            drawLine(a.x, a.y, q.x, q.y);
        }
        kitShowCursor();
    }
    // In exclusive-or mode a second identical draw removes the first, so the same call shows and
    // hides. The figure's points and radius must not change between the two.
    void toggle() {
        draw();
        shown = !shown;
    }
    void erase() {
        if (shown) toggle();
    }
    bool degenerate() const { return tool == 2 ? r == 0 : q.x == a.x && q.y == a.y; }
};

// The snapped pointer of an event in window coordinates.
Point pointerOf(const Event& e) {
    Point pos = {e.x, e.y};
    // A key press takes its position from the cursor itself. Otherwise the event's own position is
    // made global first, because toWindow expects screen coordinates.
    if (e.kind & evKeyPress) {
        int16 buttons = 0;
        kitReadCursor(&pos.x, &pos.y, &buttons);
    } else {
        kitPointToGlobal(&pos);
    }
    Point q = toWindow(pos.x, pos.y);
    snapToGrid(&q.x, &q.y);
    // The crosshair follows the snapped point, not the raw pointer, so it marks the spot that
    // would really be used.
    moveCrosshair(toScreen(q).x, toScreen(q).y);
    return q;
}

// A new figure is placed and drawn; a resized object is updated in place and
// drawn by the caller's redraw of the whole page.
void finishShape(Band& band, FormObject* object) {
    moveCrosshair(0, 0);
    // Has to come before the raster operation changes, as the band can only be removed by drawing
    // it again in exclusive-or.
    band.erase();
    kitRasterOp(kitOpReplaceTransparent);
    // Ordering the corners does no harm to a line, because tracking keeps it horizontal or
    // vertical: (50, 20) to (10, 20) merely becomes (10, 20) to (50, 20).
    const Rect box = band.tool == 2 ? squareAround(band.a, band.r) : ordered(band.a, band.q);
    const int16 kinds[4] = {0, kindBox, kindCircle, kindLine};
    placeObject(object, kinds[band.tool], {box.left, box.top}, {box.right, box.bottom}, nullptr);
    if (object) return;
    // A new object has just been appended by placeObject, so it is read back from the tail of the
    // list with its final inches.
    const FormObject* o = objectTail;
    if (band.tool == 1) {
        drawBoxObject(&pageWindow, o->left, o->top, o->right, o->bottom, currentLineStyle,
                      currentFill, 1);
    } else if (band.tool == 2) {
        drawCircleObject(&pageWindow, o->left, o->top, o->right, o->bottom, currentLineStyle,
                         currentFill, 1);
    } else {
        kitPenColour(14);
        drawLineObject(&pageWindow, o->left, o->top, o->right, o->bottom, currentLineStyle, 1);
    }
}

// Follows the pointer until a left press fixes the figure or a right press
// or Esc cancels it. The port is the page window, exclusive-or in colour 14.
void trackRubberBand(int16 tool, Point p, FormObject* object) {
    kitPenSize(tool == 3 ? 1 : 0, tool == 3 ? 1 : 0);
    Band band{tool, p, p};
    // A box or line needs no such start: its band is not shown yet, so the first pass that gets as
    // far as the redraw test draws it.
    if (tool == 2) band.toggle(); // the degenerate circle at the centre
    for (;;) {
        Event e;
        const int16 got = kitGetEvent(0, &e);
        Band next = band;
        next.q = pointerOf(e);
        if (tool == 2) {
            const double dx = next.q.x - p.x, dy = next.q.y - p.y;
            // The fraction is cut off: offsets 3 and 4 give radius 5, while 2 and 2 give 2.
            next.r = static_cast<int16>(std::sqrt(dx * dx + dy * dy));
        } else if (tool == 3) {
            // The line is held to the axis with the larger offset: 30 across and 12 down gives a
            // horizontal line. Equal offsets give a vertical one.
            if (std::abs(next.q.y - p.y) >= std::abs(next.q.x - p.x))
                next.q.x = p.x;
            else
                next.q.y = p.y;
        }
        // With no event and the same figure there is nothing to do. An event still goes on, since
        // it may be a press that ends the tracking.
        if (!got && next == band) continue;
        if (!(next == band) || !band.shown) {
            band.erase();
            // The copy was taken while the old band may have been on the screen. Left true, the
            // flag would be flipped to false by the toggle below, and the new band would never be
            // erased.
            next.shown = false;
            band = next;
            band.toggle();
        } else {
            // A circle of unchanged radius may still have a new pointer position, which the
            // coordinates shown below need.
            band.q = next.q;
        }
        const Point shown = toScreen(band.q);
        showCoordinates(shown.x, shown.y);

        const bool press = got && (e.kind & evMousePress);
        if ((press && e.buttons == 2) || (got && (e.kind & evKeyPress) && e.key == 27)) {
            band.erase();
            return;
        }
        if (press && e.buttons == 1) {
            // A figure of no extent is not created; its band goes with it.
            if (band.degenerate()) {
                band.erase();
                return;
            }
            finishShape(band, object);
            return;
        }
    }
}

void enterNewText(Point p) {
    kitHideCursor();
    kitStartEvents(0); // the text box reads the keyboard itself
    char* text = enterText(200, 300);
    kitStartEvents(1);
    // A null text makes placeObject return null, so nothing is added or drawn. Otherwise the
    // object takes over the text.
    if (FormObject* o = placeObject(nullptr, kindTextObject, p, {0, 0}, text))
        drawTextObject(&pageWindow, o->text, o->left, o->top, o->right, o->bottom, o->emphasis);
    kitShowCursor();
}

} // namespace

void selectTool(int16 tool) {
    KitPort saved;
    kitSavePort(&saved);
    kitRasterOp(kitOpReplaceTransparent);
    const Rect button = {0, 0, 49, 49};
    for (int16 b = 1; b <= 4; ++b) {
        coverRect(screenLook.regions.toolRect[b]);
        kitFillPattern(1);
        // The current tool changes only on a match, so a number outside 1 to 4 lights no button
        // and leaves the old tool in force.
        if (b == tool) currentTool = tool;
        kitPenColour(b == tool ? 14 : 0);
        kitPaintRect(&button);
        drawToolIcon(b);
    }
    kitRestorePort(&saved);
    deselect();
}

void drawStylePalette(int16 style) {
    // Set before the loop, which compares each entry with it to find the one to light.
    currentLineStyle = style;
    KitPort saved;
    kitSavePort(&saved);
    kitRasterOp(kitOpReplaceTransparent);
    coverRect(screenLook.regions.paletteRect);
    clearPort();
    kitPenDash(0);
    kitPenColour(8);
    kitPenSize(0, 0);
    for (const PaletteEntry& e : paletteEntries) {
        if (e.style == currentLineStyle) {
            kitPenColour(14);
            kitFillRect(&e.rect, 1);
            kitPenColour(8);
        }
        kitFrameRect(&e.rect);
        drawSample(e);
    }
    kitRestorePort(&saved);
}

void pickLineStyle(int16 x, int16 y) {
    // The entries are relative to the palette's corner, so the press is brought to the same origin
    // before the search.
    x = static_cast<int16>(x - screenLook.regions.paletteRect.left);
    y = static_cast<int16>(y - screenLook.regions.paletteRect.top);
    for (const PaletteEntry& e : paletteEntries) {
        if (!pointInRect(e.rect, x, y)) continue;
        drawStylePalette(e.style);
        // Repaints the tool icons, which show the new style, and drops the selection.
        selectTool(currentTool);
        return;
    }
}

void trackShape(FormObject* object, int16 x, int16 y) {
    // Resizing starts from the anchor as it is, off the grid if need be, and
    // follows the object's kind.
    const bool resizing = object != nullptr;
    KitPort saved;
    kitSavePort(&saved);
    kitCursorShape(kitCursorCross);
    Point p = toWindow(x, y);
    if (!resizing) snapToGrid(&p.x, &p.y);
    moveCrosshair(toScreen(p).x, toScreen(p).y);
    kitCursorLimits(&pageWindow);
    showStatus(resizing ? "Resizing..." : "Drawing...");

    // From here to the tracking call the port gets the exclusive-or mode and colour that Band
    // relies on but does not set itself.
    kitRasterOp(kitOpXorTransparent);
    kitPenDash(0);
    kitPenSize(0, 0);
    kitPenColour(14);
    coverRect(pageWindow);
    kitShowCursor();
    kitEventMask(10);

    // A resize follows the object's kind; the chosen tool stays as it is.
    const int16 tool = resizing ? object->kind : currentTool;
    if (tool == 4 && !resizing)
        enterNewText(p);
    else if (tool >= 1 && tool <= 3)
        trackRubberBand(tool, p, object);

    kitHideCursor(); // shown for the tracking above; hidden again as the caller had it
    kitRestorePort(&saved);
    kitCursorLimits(&screenLook.regions.screenRect);
    showStatus("Ready...");
    kitEventMask(10);
    kitCursorShape(kitCursorArrow);
}

// A null object means a new one, which takes the current style, fill and font and is appended at
// the end. An existing object keeps those and only gets new corners or text.
FormObject* placeObject(FormObject* object, int16 kind, Point c1, Point c2, char* text) {
    const bool fresh = object == nullptr;
    if (fresh) {
        object = new FormObject;
        object->text = nullptr;
        object->lineStyle = currentLineStyle;
        object->fillKind = currentFill;
        // A font number outside 0 to 2 falls back to font 0, which keeps the index into
        // fontMetrics in range.
        const int16 font = currentFont >= 0 && currentFont < 3 ? currentFont : int16{0};
        object->fontIndex = font;
        const FontMetric& m = fontMetrics[font];
        // A zero here would later be the divisor of the text width.
        object->charsPerInch = m.charsPerInch == 0 ? defaultCharsPerInch : m.charsPerInch;
        object->pointSize = m.pointSize < 0 ? defaultPointSize : m.pointSize;
        object->emphasis = currentEmphasis;
    }
    if (kind == kindLine) {
        if (fresh && currentLineStyle >= 4) {
            // A thick pen is centred on the line; shift it so it starts where drawn.
            const int16 shift = static_cast<int16>((currentLineStyle - 3) / 2);
            if (c1.x == c2.x) {
                c1.x = static_cast<int16>(c1.x + shift);
                c2.x = static_cast<int16>(c2.x + shift);
            } else {
                c1.y = static_cast<int16>(c1.y + shift);
                c2.y = static_cast<int16>(c2.y + shift);
            }
        }
        placeAtPixels(object, {c1.x, c1.y, c2.x, c2.y});
        object->kind = kindLine; // the hit band asks for the kind
        applyHitBand(object);
    } else if (kind == kindTextObject) {
        // Without text a new object is deleted before it ever reaches the list, and an existing
        // one is returned with its old text and place.
        if (!text) {
            if (fresh) delete object;
            return fresh ? nullptr : object;
        }
        // The object owns its text, which must come from malloc and must not be the string it
        // already holds. For a new object this frees null, which does nothing.
        std::free(object->text);
        object->text = text;
        const size_t n = std::strlen(text);
        // The size comes from the text, not from c2: 12 characters at 10 per inch are 1.2 inches
        // wide.
        const float width = static_cast<float>(n) / object->charsPerInch;
        const float height = static_cast<float>(object->pointSize * inchesPerPoint);
        // Both corners start at c1, so the conversion gives that one point in inches, and the
        // width and height are then added there.
        float l = c1.x, t = c1.y, r = c1.x, b = c1.y;
        pixelsToInches(&l, &t, &r, &b);
        r += width;
        b += height;
        object->left = l, object->top = t, object->right = r, object->bottom = b;
        // The pixel rectangle is worked out again from the final inches, so the two stay in step.
        inchesToPixels(l, t, r, b, &object->pixLeft, &object->pixTop, &object->pixRight,
                       &object->pixBottom);
    } else {
        placeAtPixels(object, {c1.x, c1.y, c2.x, c2.y});
    }
    if (fresh) {
        object->kind = kind;
        object->fillKind = currentFill;
        // Appended last, when the object is complete. The list then holds it, and the caller gets
        // the same pointer.
        appendObject(object);
    }
    return object;
}
