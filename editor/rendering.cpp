// Drawing the form: the page window's background and grid dots, boxes,
// circles, lines and texts by their line style and fill, and the corner marks
// of the selected object. The tool box icons use the same routines in pixels.
#include "editor/rendering.h"

#include <algorithm>
#include <cstring>

#include "editor/page_geometry.h"
#include "editor/status_line.h"
#include "kit/kit.h"
#include "services/port_cover.h"
#include "services/points_and_lines.h"

namespace {

struct Fill {
    int16 pattern; // 0: no fill at all
    int16 colour;
};

Fill boxFill(int16 kind) {
    switch (kind) {
    case 0:
        return {0, 0};
    case 16:
        return {19, 11};
    case 17:
        return {21, 11};
    case 18:
        return {16, 11};
    case 19:
        return {11, 11};
    case 20:
        return {23, 11};
    case 21:
        return {25, 11};
    default:
        return {1, kind};
    }
}

Fill circleFill(int16 kind) {
    switch (kind) {
    case 0:
        return {1, 0};
    case 18:
        return {13, 11};
    case 19:
        return {8, 11};
    default:
        return boxFill(kind);
    }
}

int16 penWidth(int16 style) {
    return style >= 5 && style <= 11 ? static_cast<int16>(style - 3) : int16{1};
}

struct Corners {
    int16 x1, y1, x2, y2;
};

// Inches through the current view, pixels truncated toward zero.
Corners toPixels(float x1, float y1, float x2, float y2, int16 inches) {
    Corners c{};
    if (inches) {
        inchesToPixels(x1, y1, x2, y2, &c.x1, &c.y1, &c.x2, &c.y2);
    } else {
        c = {static_cast<int16>(x1), static_cast<int16>(y1), static_cast<int16>(x2),
             static_cast<int16>(y2)};
    }
    return c;
}

} // namespace

int16 markSize(int16 extent) {
    if (extent < 10) return 2;
    if (extent < 20) return 5;
    return 10;
}

void drawBoxObject(const Rect* port, float x1, float y1, float x2, float y2, int16 style,
                   int16 fill, int16 inches) {
    KitPort saved;
    kitSavePort(&saved);
    coverRect(*port);
    kitBackColour(0);
    const Fill f = boxFill(fill);
    Corners c = toPixels(x1, y1, x2, y2, inches);
    kitPenDash(0);
    const int16 w = penWidth(style);
    kitPenSize(w, w);
    // Keep a thick pen inside the box's edges.
    const int16 half = static_cast<int16>(w / 2);
    c.x1 = static_cast<int16>(c.x1 + half);
    c.y1 = static_cast<int16>(c.y1 + half);
    const int16 shrink = static_cast<int16>(half - (w % 2 == 0 ? 1 : 0));
    c.x2 = static_cast<int16>(c.x2 - shrink);
    c.y2 = static_cast<int16>(c.y2 - shrink);

    if (f.pattern != 0) {
        kitPenColour(f.colour);
        const Rect inside = {c.x1, c.y1, static_cast<int16>(c.x2 + 1),
                             static_cast<int16>(c.y2 + 1)};
        kitFillRect(&inside, f.pattern);
    }
    kitPenColour(8);
    Rect frame = {c.x1, c.y1, c.x2, c.y2};
    if (style == 0) {
        // the fill alone
    } else if (style == 2) {
        kitFrameRect(&frame);
        const int16 in = static_cast<int16>(w + 1);
        frame = {static_cast<int16>(c.x1 + in), static_cast<int16>(c.y1 + in),
                 static_cast<int16>(c.x2 - in), static_cast<int16>(c.y2 - in)};
        kitFrameRect(&frame);
    } else if (style == 3) {
        kitPenDash(5);
        kitPenSize(0, 0);
        kitFrameRect(&frame);
    } else {
        kitFrameRect(&frame);
    }
    kitRestorePort(&saved);
}

void drawCircleObject(const Rect* port, float x1, float y1, float x2, float y2, int16 style,
                      int16 fill, int16 inches) {
    KitPort saved;
    kitSavePort(&saved);
    coverRect(*port);
    kitBackColour(0);
    const Fill f = circleFill(fill);
    kitPenColour(f.colour);
    const Corners c = toPixels(x1, y1, x2, y2, inches);
    kitPenDash(0);
    kitPenSize(1, 1);
    if (style == 0) {
        if (fill != 0) {
            const Rect wide = {static_cast<int16>(c.x1 - 1), static_cast<int16>(c.y1 - 1),
                               static_cast<int16>(c.x2 + 1), static_cast<int16>(c.y2 + 1)};
            kitFillOval(&wide, f.pattern);
        }
    } else {
        const Rect oval = {c.x1, c.y1, c.x2, c.y2};
        kitFillOval(&oval, f.pattern);
        kitPenColour(8);
        kitFrameOval(&oval);
    }
    kitRestorePort(&saved);
}

void drawLineObject(const Rect* port, float x1, float y1, float x2, float y2, int16 style,
                    int16 inches) {
    KitPort saved;
    kitSavePort(&saved);
    coverRect(*port);
    const Corners c = toPixels(x1, y1, x2, y2, inches);
    kitPenColour(8);
    const int16 w = penWidth(style);
    kitPenSize(w, w);
    const int16 o = static_cast<int16>(w / 2 + 1);
    kitPenDash(0);
    if (style == 2) {
        if (c.x1 == c.x2) {
            drawLine(static_cast<int16>(c.x1 - o), c.y1, static_cast<int16>(c.x2 - o), c.y2);
            drawLine(static_cast<int16>(c.x1 + o), c.y1, static_cast<int16>(c.x2 + o), c.y2);
        } else {
            drawLine(c.x1, static_cast<int16>(c.y1 - o), c.x2, static_cast<int16>(c.y2 - o));
            drawLine(c.x1, static_cast<int16>(c.y1 + o), c.x2, static_cast<int16>(c.y2 + o));
        }
    } else if (style == 3) {
        kitPenDash(5);
        drawLine(c.x1, c.y1, c.x2, c.y2);
    } else {
        drawLine(c.x1, c.y1, c.x2, c.y2);
    }
    kitRestorePort(&saved);
}

void drawTextObject(const Rect* port, const char* text, float left, float top, float right,
                    float bottom, int16 emphasis) {
    if (!text) return;
    KitPort saved;
    kitSavePort(&saved);
    // Emphasis is every face bit at once (135).
    kitTextStyle(emphasis ? kitFaceProportional | kitFaceBold | kitFaceItalic | kitFaceUnderline
                          : kitFacePlain);
    kitRasterOp(kitOpReplaceTransparent);
    coverRect(*port);
    kitSetFont(kitFontRomanTriplex());
    kitPenSize(1, 1);
    const Corners c = toPixels(left, top, right, bottom, 1);
    const size_t n = std::strlen(text);
    kitPenColour(8);
    // A text with no characters has no character size: its frame alone shows it.
    if (n > 0) {
        const int32 span = c.x2 - c.x1;
        const uint32 cell = span > 0 ? static_cast<uint32>(span) / static_cast<uint32>(n) : 0;
        kitTextSize(static_cast<int16>(cell > 32767 ? 32767 : cell),
                    static_cast<int16>(c.y2 - c.y1));
        kitTextAlign(0, 1);
        kitMoveTo(c.x1, c.y2);
        // The kit draws at most 127 characters a call and leaves the pen at the
        // end of what it drew, so a longer text goes on from there.
        char piece[128];
        for (size_t from = 0; from < n; from += 127) {
            const size_t count = std::min<size_t>(127, n - from);
            std::memcpy(piece, text + from, count);
            piece[count] = '\0';
            kitDrawText(piece);
        }
    }
    kitPenSize(1, 1);
    const Rect frame = {c.x1, c.y1, c.x2, c.y2};
    kitFrameRect(&frame);
    kitRestorePort(&saved);
}

void drawGrid(int16 spacing) {
    if (gridHidden || spacing < 3) return;
    moveCrosshair(0, 0);
    KitPort saved;
    kitSavePort(&saved);
    kitPenColour(8);
    kitRasterOp(kitOpReplaceTransparent);
    coverRect(pageWindow);
    kitHideCursor();
    const int16 w = static_cast<int16>(pageWindow.right - pageWindow.left);
    const int16 h = static_cast<int16>(pageWindow.bottom - pageWindow.top);
    const int16 across = static_cast<int16>(w >= 0 ? w / spacing + 1 : 0);
    for (int32 y = 0; y <= h; y += spacing)
        kitDrawPointRow(0, static_cast<int16>(y), spacing, across);
    kitShowCursor();
    kitRestorePort(&saved);
}

void drawSelectionMarks(const FormObject* object, int16 colour) {
    if (!object) return;
    const int16 mw = markSize(static_cast<int16>(object->pixRight - object->pixLeft));
    const int16 mh = markSize(static_cast<int16>(object->pixBottom - object->pixTop));
    KitPort saved;
    kitSavePort(&saved);
    coverRect(pageWindow);
    kitPenColour(colour);
    kitFillPattern(1); // solid whatever the caller's pattern: a pattern would leave holes
    const int16 l = object->pixLeft, t = object->pixTop;
    const int16 r = static_cast<int16>(object->pixRight + 1);
    const int16 b = static_cast<int16>(object->pixBottom + 1);
    const Rect marks[4] = {
        {l, t, static_cast<int16>(l + mw), static_cast<int16>(t + mh)},
        {static_cast<int16>(r - mw), t, r, static_cast<int16>(t + mh)},
        {l, static_cast<int16>(b - mh), static_cast<int16>(l + mw), b},
        {static_cast<int16>(r - mw), static_cast<int16>(b - mh), r, b},
    };
    for (const Rect& m : marks)
        kitPaintRect(&m);
    kitRestorePort(&saved);
}

void redrawPage(FormObject* from) {
    kitHideCursor();
    moveCrosshair(0, 0);
    KitPort saved;
    kitSavePort(&saved);
    kitRasterOp(kitOpReplaceTransparent);
    coverRect(pageWindow);
    if (from == objectHead) {
        clearPort();
        drawGrid(gridSpacing);
    }
    for (FormObject* o = from; o; o = o->next) {
        switch (o->kind) {
        case kindBox:
            drawBoxObject(&pageWindow, o->left, o->top, o->right, o->bottom, o->lineStyle,
                          o->fillKind, 1);
            break;
        case kindCircle:
            drawCircleObject(&pageWindow, o->left, o->top, o->right, o->bottom, o->lineStyle,
                             o->fillKind, 1);
            break;
        case kindLine:
            drawLineObject(&pageWindow, o->left, o->top, o->right, o->bottom, o->lineStyle, 1);
            break;
        case kindTextObject:
            drawTextObject(&pageWindow, o->text, o->left, o->top, o->right, o->bottom, o->emphasis);
            break;
        default:
            break;
        }
    }
    if (selectedObject) {
        kitRasterOp(kitOpXorTransparent);
        drawSelectionMarks(selectedObject, 11);
    }
    kitRestorePort(&saved);
    kitShowCursor();
}

void clearAll() {
    if (!objectHead) return;
    freeAllObjects();
    redrawPage(objectHead); // the empty page window with its grid
}
