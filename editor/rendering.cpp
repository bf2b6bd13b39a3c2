// Drawing the form: the page window's background and grid dots, boxes,
// circles, lines and texts by their line style and fill, and the corner marks
// of the selected object. The tool box icons use the same routines in pixels.
#include "editor/rendering.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "editor/banded_redraw.h"
#include "editor/page_geometry.h"
#include "editor/page_picture.h"
#include "editor/status_line.h"
#include "kit/kit.h"
#include "services/port_cover.h"
#include "services/line_styles.h"
#include "services/points_and_lines.h"
#include "services/palette_colours.h"

namespace {

struct Fill {
    int16 pattern; // 0: no fill at all
    int16 colour;
};

// The kit's pattern numbers (kit/raster_patterns.cpp) of the form's fills.
Fill boxFill(FillKind fill) {
    switch (fill) {
    case FillKind::none:
        return {0, 0};
    case FillKind::pattern1:
        return {19, patternFillColour}; // bricks
    case FillKind::pattern2:
        return {21, patternFillColour}; // basket weave
    case FillKind::pattern3:
        return {16, patternFillColour}; // close rising diagonals
    case FillKind::pattern4:
        return {11, patternFillColour}; // falling diagonals
    case FillKind::pattern5:
        return {23, patternFillColour}; // wide vertical stripes
    case FillKind::pattern6:
        return {25, patternFillColour}; // chevrons
    default:
        return {1, static_cast<int16>(fill)}; // solid
    }
}

// A circle without a fill is painted in colour 0 inside its outline; two of
// the patterns are others in a circle.
Fill circleFill(FillKind fill) {
    switch (fill) {
    case FillKind::none:
        return {1, 0};
    case FillKind::pattern3:
        return {13, patternFillColour}; // diagonal cross hatch
    case FillKind::pattern4:
        return {8, patternFillColour}; // horizontal lines
    default:
        return boxFill(fill);
    }
}

LineStyleLook lookOf(LineStyle style) {
    return lineStyleLook(static_cast<int>(style));
}

int16 penWidth(LineStyle style) {
    return lookOf(style).penWidth;
}

// The corners as the drawing below takes them.
struct Corners {
    int16 x1, y1, x2, y2;
};

Corners cornersOf(const Rect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

} // namespace

int16 markSize(int16 extent) {
    // The extent is right minus left or bottom minus top, one less than the pixels covered. An
    // extent of 9 gives 2, 10 to 19 give 5, and 20 gives 10.
    if (extent < 10) return 2;
    if (extent < 20) return 5;
    return 10;
}

namespace {

// The corners the box's pen runs through: a thick pen kept inside its edges.
Corners boxFrameCorners(const Rect& corners, LineStyle style) {
    Corners c = cornersOf(corners);
    const int16 w = penWidth(style);
    const int16 half = static_cast<int16>(w / 2);
    c.x1 = static_cast<int16>(c.x1 + half);
    c.y1 = static_cast<int16>(c.y1 + half);
    const int16 shrink = static_cast<int16>(half - (w % 2 == 0 ? 1 : 0));
    c.x2 = static_cast<int16>(c.x2 - shrink);
    c.y2 = static_cast<int16>(c.y2 - shrink);
    return c;
}

// Half-open (right and bottom past the last pixel), as the kit fills it.
Rect boxInside(const Corners& c) {
    return {c.x1, c.y1, static_cast<int16>(c.x2 + 1), static_cast<int16>(c.y2 + 1)};
}

} // namespace

PixelBox boxFillCover(const Rect& corners, LineStyle style, FillKind fill) {
    if (boxFill(fill).pattern == 0) return {0, 0, 0, 0};
    const Rect inside = boxInside(boxFrameCorners(corners, style));
    return {inside.left, inside.top, inside.right, inside.bottom};
}

void drawBoxObject(const Rect& port, const Rect& corners, LineStyle style, FillKind fill) {
    KitPort saved;
    kitSavePort(&saved);
    coverRect(port);
    kitBackColour(0);
    const Fill f = boxFill(fill);
    kitPenDash(0);
    const int16 w = penWidth(style);
    kitPenSize(w, w);
    const Corners c = boxFrameCorners(corners, style);

    if (f.pattern != 0) {
        kitPenColour(f.colour);
        const Rect inside = boxInside(c);
        kitFillRect(&inside, f.pattern);
    }
    kitPenColour(inkColour);
    Rect frame = {c.x1, c.y1, c.x2, c.y2};
    const StrokeKind outline = lookOf(style).box;
    if (outline == StrokeKind::none) {
        // the fill alone
    } else if (outline == StrokeKind::doubled) {
        kitFrameRect(&frame);
        const int16 in = static_cast<int16>(w + 1);
        frame = {static_cast<int16>(c.x1 + in), static_cast<int16>(c.y1 + in),
                 static_cast<int16>(c.x2 - in), static_cast<int16>(c.y2 - in)};
        kitFrameRect(&frame);
    } else if (outline == StrokeKind::dashed) {
        kitPenDash(5);
        kitPenSize(0, 0);
        kitFrameRect(&frame);
    } else {
        kitFrameRect(&frame);
    }
    kitRestorePort(&saved);
}

void drawCircleObject(const Rect& port, const Rect& corners, LineStyle style, FillKind fill) {
    KitPort saved;
    kitSavePort(&saved);
    coverRect(port);
    kitBackColour(0);
    const Fill f = circleFill(fill);
    kitPenColour(f.colour);
    const Corners c = cornersOf(corners);
    kitPenDash(0);
    kitPenSize(1, 1);
    if (lookOf(style).circle == StrokeKind::none) {
        if (fill != FillKind::none) {
            const Rect wide = {static_cast<int16>(c.x1 - 1), static_cast<int16>(c.y1 - 1),
                               static_cast<int16>(c.x2 + 1), static_cast<int16>(c.y2 + 1)};
            kitFillOval(&wide, f.pattern);
        }
    } else {
        const Rect oval = {c.x1, c.y1, c.x2, c.y2};
        kitFillOval(&oval, f.pattern);
        kitPenColour(inkColour);
        kitFrameOval(&oval);
    }
    kitRestorePort(&saved);
}

void drawLineObject(const Rect& port, const Rect& corners, LineStyle style) {
    KitPort saved;
    kitSavePort(&saved);
    coverRect(port);
    const Corners c = cornersOf(corners);
    kitPenColour(inkColour);
    const int16 w = penWidth(style);
    kitPenSize(w, w);
    const int16 o = static_cast<int16>(w / 2 + 1);
    kitPenDash(0);
    const StrokeKind stroke = lookOf(style).line;
    if (stroke == StrokeKind::doubled) {
        if (c.x1 == c.x2) {
            drawLine(static_cast<int16>(c.x1 - o), c.y1, static_cast<int16>(c.x2 - o), c.y2);
            drawLine(static_cast<int16>(c.x1 + o), c.y1, static_cast<int16>(c.x2 + o), c.y2);
        } else {
            drawLine(c.x1, static_cast<int16>(c.y1 - o), c.x2, static_cast<int16>(c.y2 - o));
            drawLine(c.x1, static_cast<int16>(c.y1 + o), c.x2, static_cast<int16>(c.y2 + o));
        }
    } else if (stroke == StrokeKind::dashed) {
        kitPenDash(5);
        drawLine(c.x1, c.y1, c.x2, c.y2);
    } else {
        drawLine(c.x1, c.y1, c.x2, c.y2);
    }
    kitRestorePort(&saved);
}

Point textCell(size_t characters, const Rect& corners) {
    const int32 span = corners.right - corners.left;
    const uint32 cell = span > 0 ? static_cast<uint32>(span) / static_cast<uint32>(characters) : 0;
    return {static_cast<int16>(cell > 32767 ? 32767 : cell),
            static_cast<int16>(corners.bottom - corners.top)};
}

void drawTextObject(const Rect& port, const std::string& text, const Rect& corners, bool emphasis) {
    KitPort saved;
    kitSavePort(&saved);
    // Emphasis is every face bit at once (135).
    kitTextStyle(emphasis ? kitFaceProportional | kitFaceBold | kitFaceItalic | kitFaceUnderline
                          : kitFacePlain);
    kitRasterOp(kitOpReplaceTransparent);
    coverRect(port);
    kitSetFont(kitFontRomanTriplex());
    kitPenSize(1, 1);
    const Corners c = cornersOf(corners);
    const size_t n = std::strlen(text.c_str());
    kitPenColour(inkColour);
    // A text with no characters has no character size: its frame alone shows it.
    if (n > 0) {
        const Point cell = textCell(n, corners);
        kitTextSize(cell.x, cell.y);
        kitTextAlign(0, 1);
        kitMoveTo(c.x1, c.y2);
        // The kit draws at most 127 characters a call and leaves the pen at the
        // end of what it drew, so a longer text goes on from there.
        char piece[128];
        for (size_t from = 0; from < n; from += 127) {
            const size_t count = std::min<size_t>(127, n - from);
            std::memcpy(piece, text.c_str() + from, count);
            piece[count] = '\0';
            kitDrawText(piece);
        }
    }
    kitPenSize(1, 1);
    const Rect frame = {c.x1, c.y1, c.x2, c.y2};
    kitFrameRect(&frame);
    kitRestorePort(&saved);
}

namespace {

// The grid's rows from..to-1 (window pixels); the whole grid from 0 to past its end.
void drawGridRows(Editor& editor, int32 from, int32 to) {
    const int16 spacing = editor.grid.spacing;
    if (editor.grid.hidden || spacing < 3) return;
    moveCrosshair(editor, {0, 0});
    KitPort saved;
    kitSavePort(&saved);
    kitPenColour(inkColour);
    kitRasterOp(kitOpReplaceTransparent);
    const Rect& window = editor.view.window;
    coverRect(window);
    kitHideCursor();
    const int16 w = static_cast<int16>(window.right - window.left);
    const int16 h = static_cast<int16>(window.bottom - window.top);
    const int16 across = static_cast<int16>(w >= 0 ? w / spacing + 1 : 0);
    const int32 first = from <= 0 ? 0 : (from + spacing - 1) / spacing * spacing;
    for (int32 y = first; y <= h && y < to; y += spacing)
        kitDrawPointRow(0, static_cast<int16>(y), spacing, across);
    kitShowCursor();
    kitRestorePort(&saved);
}

} // namespace

void drawGrid(Editor& editor) {
    drawGridRows(editor, 0, INT32_MAX);
}

void drawSelectionMarks(const View& view, const FormObject& object, int16 colour) {
    // This is the selection rectangle, in which a line is widened by its hit band, so a line's
    // marks stand off from the line itself. Its edges are held at the 16-bit limits.
    const Rect pixels = pixelRect(view, object);
    // Width and height are sized separately: an object 15 wide and 200 tall gets marks 5 by 10.
    // The raster operation is not set here, so the marks are drawn with the caller's.
    const int16 mw = markSize(static_cast<int16>(pixels.right - pixels.left));
    const int16 mh = markSize(static_cast<int16>(pixels.bottom - pixels.top));
    KitPort saved;
    kitSavePort(&saved);
    coverRect(view.window);
    kitPenColour(colour);
    kitFillPattern(1); // solid whatever the caller's pattern: a pattern would leave holes
    const int16 l = pixels.left, t = pixels.top;
    // One past the last pixel, so that the marks end on the object's own edge. With right at 200
    // and a mark 10 wide, the right marks run from 191 to 201, the end excluded.
    const int16 r = static_cast<int16>(pixels.right + 1);
    const int16 b = static_cast<int16>(pixels.bottom + 1);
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

void drawFormObject(const View& view, const FormObject& o) {
    // The corners come straight from the inches and not from pixelRect, whose hit band would
    // displace a line. They are not put in order either, so a line keeps its direction.
    const Rect corners = inchesToPixels(view, inchesOf(o));
    switch (o.kind) {
    case ObjectKind::box:
        drawBoxObject(view.window, corners, o.lineStyle, o.fillKind);
        break;
    case ObjectKind::circle:
        drawCircleObject(view.window, corners, o.lineStyle, o.fillKind);
        break;
    case ObjectKind::line:
        drawLineObject(view.window, corners, o.lineStyle);
        break;
    case ObjectKind::text:
        drawTextObject(view.window, o.text, corners, o.emphasis);
        break;
    }
}

namespace {

// The redraw in the page window's port: from the first object, the window
// cleared and the grid first; the selection's marks last. Returns where each
// object may ink, when measured for the drawing (no `extents` given).
std::vector<PixelBox> drawFrom(Editor& editor, int from,
                               const std::vector<PixelBox>* extents = nullptr) {
    if (from <= 0) {
        clearPort();
        drawGrid(editor);
    }
    const Form& form = editor.form;
    std::vector<PixelBox> measured =
        drawObjectsInBands(editor.view, form, from, bandsFor(form.objects.size()), extents);
    if (const FormObject* selected = form.selection()) {
        kitRasterOp(kitOpXorTransparent);
        drawSelectionMarks(editor.view, *selected, markColour);
    }
    return measured;
}

// The same inside one area of the window, with only the objects that reach
// into it: what the whole redraw leaves there.
void drawArea(Editor& editor, const PixelBox& a, const std::vector<PixelBox>& extents) {
    const Rect clip = {static_cast<int16>(a.x0), static_cast<int16>(a.y0), static_cast<int16>(a.x1),
                       static_cast<int16>(a.y1)};
    kitClipRect(&clip);
    kitRasterOp(kitOpReplaceTransparent);
    clearPort();
    drawGridRows(editor, a.y0, a.y1);
    const Form& form = editor.form;
    drawObjectsInBands(editor.view, form, 0, bandsFor(form.objects.size()), &extents);
    if (const FormObject* selected = form.selection()) {
        kitRasterOp(kitOpXorTransparent);
        drawSelectionMarks(editor.view, *selected, markColour);
    }
    kitClipRect(nullptr);
}

bool drawsOnScreen(const KitPort& port) {
    return (port.bitmap == nullptr || port.bitmap == kitScreenBitmap()) && !port.clipOn;
}

// Whether the window shows the objects before `from`, as kept, without the
// selection's marks: then drawing the rest over them gives the whole picture.
bool showsObjectsBelow(Editor& editor, int from) {
    PagePicture& picture = editor.picture;
    const std::vector<FormObject>& was = picture.form.objects;
    const std::vector<FormObject>& now = editor.form.objects;
    if (from > static_cast<int>(now.size()) || was.size() != static_cast<size_t>(from))
        return false;
    for (size_t i = 0; i < was.size(); ++i)
        if (!sameObject(was[i], now[i])) return false;
    if (const FormObject* marked = picture.form.selection()) {
        // Taken off the copy as the deselection took them off the screen.
        KitBitmap copy = *kitScreenBitmap();
        copy.pixels = picture.pixels.data();
        KitPort saved;
        kitSavePort(&saved);
        kitPortBitmap(&copy);
        kitClipRect(nullptr);
        kitRasterOp(kitOpXorTransparent);
        drawSelectionMarks(picture.view, *marked, markColour);
        kitRestorePort(&saved);
    }
    return windowMatches(picture);
}

} // namespace

void redrawWholePage(Editor& editor, int from) {
    kitHideCursor();
    moveCrosshair(editor, {0, 0});
    KitPort saved;
    kitSavePort(&saved);
    kitRasterOp(kitOpReplaceTransparent);
    coverRect(editor.view.window);
    std::vector<PixelBox> extents = drawFrom(editor, from);
    if (from <= 0 && drawsOnScreen(saved))
        keepWhole(editor.picture, editor.form, editor.view, editor.grid, saved.dashStyle,
                  std::move(extents));
    else
        editor.picture.kept = false;
    kitRestorePort(&saved);
    kitShowCursor();
}

void redrawPage(Editor& editor, int from) {
    PagePicture& picture = editor.picture;
    kitHideCursor();
    moveCrosshair(editor, {0, 0});
    KitPort saved;
    kitSavePort(&saved);
    kitRasterOp(kitOpReplaceTransparent);
    coverRect(editor.view.window);
    const bool applies =
        drawsOnScreen(saved) && pictureApplies(picture, editor.view, editor.grid, saved.dashStyle);
    if (from > 0) {
        // Over what the window shows, whatever that is; the picture stays
        // known when that was the objects below.
        const bool known = applies && showsObjectsBelow(editor, from);
        drawFrom(editor, from);
        if (known)
            keepDrawnOver(picture, editor.form, static_cast<size_t>(from));
        else
            picture.kept = false;
    } else if (!applies) {
        std::vector<PixelBox> extents = drawFrom(editor, 0);
        if (drawsOnScreen(saved))
            keepWhole(picture, editor.form, editor.view, editor.grid, saved.dashStyle,
                      std::move(extents));
        else
            picture.kept = false;
    } else {
        RedrawPlan plan = planRedraw(picture, editor.form);
        if (plan.whole) {
            drawFrom(editor, 0, &plan.extents);
        } else {
            for (const PixelBox& a : plan.areas)
                drawArea(editor, a, plan.extents);
        }
        keepPlanned(picture, editor.form, std::move(plan));
    }
    kitRestorePort(&saved);
    kitShowCursor();
}
