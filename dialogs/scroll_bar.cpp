// The shared scroll bar: drawing it, placing its thumb for a value, and
// following a press on it (arrow steps with auto-repeat, page steps, dragging
// the thumb). Written once for the long axis, so the horizontal form is the
// vertical one with x for y.
#include "dialogs/scroll_bar.h"

#include "kit/kit.h"
#include "services/event_source.h"
#include "services/layout_metrics.h"
#include "services/points_and_lines.h"
#include "services/palette_colours.h"

namespace {

constexpr KitSymbol glyphUp = KitSymbol::arrowUp, glyphDown = KitSymbol::arrowDown,
                    glyphLeft = KitSymbol::arrowLeft, glyphRight = KitSymbol::arrowRight;
constexpr uint16 upRepeatTicks = 4; // the next step once more than this has passed
constexpr uint16 downRepeatTicks = 5;

// The bar's long axis: top and bottom of a vertical bar, left and right of a
// horizontal one; `across` names the other two edges.
struct Axis {
    int16 Rect::*lo;
    int16 Rect::*hi;
    int16 Rect::*acrossLo;
    int16 Rect::*acrossHi;
};

Axis axisOf(const ScrollBar& bar) {
    if (bar.vertical) return {&Rect::top, &Rect::bottom, &Rect::left, &Rect::right};
    return {&Rect::left, &Rect::right, &Rect::top, &Rect::bottom};
}

// A rectangle one pixel larger to the right and downwards: what the kit's
// fills cover of a framed rectangle.
Rect withEdges(Rect r) {
    r.right = narrow(r.right + 1);
    r.bottom = narrow(r.bottom + 1);
    return r;
}

void notify(const ScrollBar* bar, int16 code) {
    if (bar->onScroll) bar->onScroll(code);
}

void drawArrowButton(const Rect& r, KitSymbol glyph) {
    kitPenColour(0);
    kitBackColour(7);
    kitFillRect(&r, 0);
    kitFrameRect(&r);
    kitTextAlign(1, 2);
    kitTextStyle(kitFaceProportional);
    kitTextMode(kitTextTransparent);
    kitMoveTo(narrow((r.left + r.right + 1) / 2), narrow((r.top + r.bottom + 1) / 2));
    kitDrawSymbol(glyph);
    drawSmallBevel(&r);
}

// Where along the track the thumb's start lies for the bar's value, 0..span.
int32 thumbOffset(const ScrollBar& bar, int32 span) {
    const int32 range = int32{bar.maxValue} - bar.minValue;
    const int32 fromMin = int32{bar.value} - bar.minValue;
    int32 pos = 0;
    if (bar.value >= bar.maxValue) {
        pos = span;
    } else if (range != 0) {
        const int32 scale = span * 100 / range;
        // More values than track pixels x 100 leave no whole scale; map
        // directly so the thumb still moves with the value.
        pos = scale != 0 ? scale * fromMin / 100 : span * fromMin / range;
    }
    if (pos > span) pos = span;
    if (pos < 0) pos = 0;
    return pos;
}

// The value a dragged thumb stands for, offset pixels into a track of
// trackSpan pixels; always within minValue..maxValue.
int16 dragValue(const ScrollBar& bar, int32 offset, int32 trackSpan) {
    const int32 range = int32{bar.maxValue} - bar.minValue;
    // An empty or reversed range has one value to stand for: an index an
    // owner can use, never one below its first entry.
    if (range <= 0) return bar.minValue;
    const int32 scale = trackSpan * 100 / range;
    int32 v = 0;
    if (scale != 0)
        v = offset * 100 / scale;
    else if (trackSpan > 0)
        v = offset * range / trackSpan;
    v += bar.minValue;
    return narrow(v > bar.maxValue ? bar.maxValue : v);
}

void stepWithArrow(ScrollBar* bar, const Rect& arrow, int16 code) {
    kitHideCursor();
    kitInvertRect(&arrow);
    notify(bar, code);
    kitInvertRect(&arrow);
    kitShowCursor();
    placeThumb(bar);
}

// Until something is queued or more than `ticks` have passed since the press;
// nothing is taken from the queue.
void repeatPause(uint16 pressTime, uint16 ticks) {
    Event peek;
    while (kitPeekEvent(1, &peek) == 0 && static_cast<uint16>(peek.time - pressTime) <= ticks) {
    }
}

// The thumb vanishes and an exclusive-or outline takes its place.
void startDrag(const ScrollBar& bar) {
    kitHideCursor();
    kitBackColour(7);
    const Rect gone = withEdges(bar.thumbRect);
    kitEraseRect(&gone);
    kitPenColour(-1);
    kitRasterOp(kitOpXor);
    kitFrameRect(&bar.thumbRect);
    kitRasterOp(kitOpReplace);
    kitShowCursor();
}

void dragTo(ScrollBar* bar, const Axis& ax, const Rect& track, int16 len, int16 along) {
    int32 start = int32{along} - len / 2;
    if (start < track.*ax.lo) start = track.*ax.lo;
    if (start > track.*ax.hi) start = track.*ax.hi;
    Rect moved = bar->thumbRect;
    moved.*ax.lo = narrow(start);
    moved.*ax.hi = narrow(start + len);
    if (kitEqualRects(&moved, &bar->thumbRect)) return;

    bar->value = dragValue(*bar, start - track.*ax.lo, int32{track.*ax.hi} - track.*ax.lo);
    notify(bar, scrollToValue);
    kitPenColour(-1);
    kitRasterOp(kitOpXor);
    kitHideCursor();
    kitFrameRect(&bar->thumbRect);
    kitFrameRect(&moved);
    bar->thumbRect = moved;
    kitShowCursor();
    kitRasterOp(kitOpReplace);
}

void dropThumb(ScrollBar* bar) {
    kitPenColour(0);
    kitRasterOp(kitOpReplace);
    kitProtectRect(&bar->barRect);
    kitBackColour(7);
    kitFillRect(&bar->thumbRect, 0);
    kitFrameRect(&bar->thumbRect);
    drawSmallBevel(&bar->thumbRect);
    kitProtectRect(nullptr);
    notify(bar, scrollToValue);
}

} // namespace

void drawSmallBevel(const Rect* rect) {
    Rect r{narrow(rect->left + 1), narrow(rect->top + 1), narrow(rect->right - 1),
           narrow(rect->bottom - 1)};
    kitPenColour(-1);
    kitMoveTo(r.left, r.bottom);
    kitLineTo(r.left, r.top);
    kitLineTo(r.right, r.top);
    for (int ring = 0; ring < 2; ++ring) {
        kitPenColour(inkColour);
        kitMoveTo(r.left, r.bottom);
        kitLineTo(r.right, r.bottom);
        kitLineTo(r.right, r.top);
        r = Rect{narrow(r.left + 1), narrow(r.top + 1), narrow(r.right - 1), narrow(r.bottom - 1)};
    }
}

void drawScrollBar(ScrollBar* bar) {
    KitPort saved;
    kitSavePort(&saved);
    const Rect b = bar->barRect;
    bar->vertical = (b.bottom - b.top) > (b.right - b.left);
    const Axis ax = axisOf(*bar);

    kitPenColour(0);
    kitBackColour(7);
    kitRasterOp(kitOpReplace);
    kitProtectRect(&b);
    kitEraseRect(&b);
    kitFrameRect(&b);

    const int16 a = bar->vertical ? scaleY(30) : scaleX(30);
    bar->upRect = b;
    bar->upRect.*ax.hi = narrow(b.*ax.lo + a);
    drawArrowButton(bar->upRect, bar->vertical ? glyphUp : glyphLeft);
    bar->downRect = b;
    bar->downRect.*ax.lo = narrow(b.*ax.hi - a);
    drawArrowButton(bar->downRect, bar->vertical ? glyphDown : glyphRight);
    kitTextStyle(kitFacePlain);
    kitTextMode(kitTextOpaque);

    // As long as an arrow button, first placed right below the top one.
    Rect& t = bar->thumbRect;
    t = b;
    t.*ax.acrossLo = narrow(b.*ax.acrossLo + 1);
    t.*ax.acrossHi = narrow(b.*ax.acrossHi - 1);
    t.*ax.lo = narrow(b.*ax.lo + a + 1);
    t.*ax.hi = narrow(t.*ax.lo + a);
    placeThumb(bar);
    kitProtectRect(nullptr);
    kitRestorePort(&saved);
}

void placeThumb(ScrollBar* bar) {
    const Axis ax = axisOf(*bar);
    Rect& t = bar->thumbRect;
    const int32 len = int32{t.*ax.hi} - t.*ax.lo;
    const int32 start = bar->upRect.*ax.hi;
    const int32 span = bar->downRect.*ax.lo - len - start;
    const int32 pos = thumbOffset(*bar, span);

    KitPort saved;
    kitSavePort(&saved);
    kitProtectRect(&bar->barRect);
    kitRasterOp(kitOpReplace);
    kitPenColour(0);
    kitBackColour(7);
    const Rect old = withEdges(t);
    kitEraseRect(&old);
    t.*ax.lo = narrow(start + pos);
    t.*ax.hi = narrow(start + pos + len);
    kitFillRect(&t, 0);
    kitFrameRect(&t);
    drawSmallBevel(&t);
    kitProtectRect(nullptr);
    kitRestorePort(&saved);
}

Event trackScrollBar(ScrollBar* bar, const Event& press) {
    KitPort saved;
    kitSavePort(&saved);
    const Axis ax = axisOf(*bar);
    const int16 len = narrow(bar->thumbRect.*ax.hi - bar->thumbRect.*ax.lo);
    const int16 arrowLen = narrow(bar->upRect.*ax.hi - bar->upRect.*ax.lo);
    // The range of the thumb's start.
    Rect track = bar->barRect;
    track.*ax.acrossLo = narrow(track.*ax.acrossLo + 1);
    track.*ax.acrossHi = narrow(track.*ax.acrossHi - 1);
    track.*ax.lo = narrow(track.*ax.lo + arrowLen + 1);
    track.*ax.hi = narrow(track.*ax.hi - arrowLen - 1 - len);

    bool dragging = false;
    const uint16 pressTime = press.time;
    Event event = press;
    // Every pass looks at the pointer afresh: moving off an arrow stops its
    // repeats, and page steps that bring the thumb under it start a drag.
    do {
        const int16 x = event.x, y = event.y;
        const int16 along = bar->vertical ? y : x;
        if (dragging) {
            dragTo(bar, ax, track, len, along);
        } else if (pointInRect(bar->upRect, x, y)) {
            stepWithArrow(bar, bar->upRect, scrollLineUp);
            repeatPause(pressTime, upRepeatTicks);
        } else if (pointInRect(bar->downRect, x, y)) {
            stepWithArrow(bar, bar->downRect, scrollLineDown);
            repeatPause(pressTime, downRepeatTicks);
        } else if (pointInRect(bar->thumbRect, x, y)) {
            startDrag(*bar);
            dragging = true;
        } else if (pointInRect(bar->barRect, x, y)) {
            if (along < bar->thumbRect.*ax.lo) {
                notify(bar, scrollPageUp);
                placeThumb(bar);
            } else if (along > bar->thumbRect.*ax.hi) {
                notify(bar, scrollPageDown);
                placeThumb(bar);
            }
        }
    } while (!nextEvent(false, &event));

    if (dragging) dropThumb(bar);
    kitRestorePort(&saved);
    return event;
}
