// Small screen services shared by start-up, menus, dialogs and viewers: the
// tick delay, the beep, layout scaling, the bevel frame and its eraser, the
// framed box and discarding pending input. Their geometry is part of the look.
#include "services/screen_helpers.h"

#include "kit/dos_services.h"
#include "kit/kit.h"
#include "services/colour_scheme.h"
#include "services/event_source.h"
#include "services/layout_metrics.h"

void waitTicks(int16 n) {
    // Compare low words as an unsigned 16-bit difference so the hourly wrap
    // does not cut the delay short; n + 1 makes the delay at least n periods.
    const uint16 start = static_cast<uint16>(dosTicks());
    const int32 goal = int32{n} + 1;
    while (static_cast<uint16>(static_cast<uint16>(dosTicks()) - start) < goal) {
    }
}

void beep() {
    dosBell();
}

int16 scaleX(int16 v) {
    return static_cast<int16>(scaleXPercent * v / 100);
}
int16 scaleY(int16 v) {
    return static_cast<int16>(scaleYPercent * v / 100);
}

void drawLine(int16 x1, int16 y1, int16 x2, int16 y2) {
    kitMoveTo(x1, y1);
    kitLineTo(x2, y2);
}

namespace {

Rect makeRect(int32 left, int32 top, int32 right, int32 bottom) {
    return Rect{static_cast<int16>(left), static_cast<int16>(top), static_cast<int16>(right),
                static_cast<int16>(bottom)};
}

} // namespace

void bevelLines(const Rect* r, int16 p) {
    for (int16 i = 0; i < p; ++i) {
        kitMoveTo(r->left, static_cast<int16>(r->top + i));
        kitLineTo(static_cast<int16>(r->right - i), static_cast<int16>(r->top + i));
        kitMoveTo(static_cast<int16>(r->left + i), r->top);
        kitLineTo(static_cast<int16>(r->left + i), static_cast<int16>(r->bottom - i));
    }
}

void drawRaisedFrame(const Rect* r) {
    const int16 p = padUnit;
    KitPort saved;
    kitSavePort(&saved);
    kitPenColour(colours.darkEdge);
    Rect band = makeRect(r->right - p + 1, r->top, r->right + 1, r->bottom);
    kitFillRect(&band, 1);
    band = makeRect(r->left, r->bottom - p + 1, r->right, r->bottom + 1);
    kitFillRect(&band, 1);
    kitRasterOp(kitOpReplace);
    kitPenColour(colours.lightEdge);
    bevelLines(r, p);
    kitRestorePort(&saved);
}

void eraseFrame(const Rect* r) {
    const int16 p = padUnit;
    KitPort saved;
    kitSavePort(&saved);
    kitPenColour(colours.fillColour);
    kitRasterOp(kitOpReplace);
    Rect band = makeRect(r->right - p + 1, r->top, r->right + 1, r->bottom);
    kitFillRect(&band, 1);
    // One row taller than the dark band: it also takes the row the light
    // lines leave at the bottom-left.
    band = makeRect(r->left, r->bottom - p, r->right, r->bottom + 1);
    kitFillRect(&band, 1);
    bevelLines(r, p);
    kitRestorePort(&saved);
}

void drawBox(const Rect* r) {
    KitPort saved;
    kitSavePort(&saved);
    kitRasterOp(kitOpReplace);
    kitPenColour(colours.fillColour);
    kitFillRect(r, 1);
    drawRaisedFrame(r);
    kitRestorePort(&saved);
}

void flushEvents() {
    while (nextEvent(0, &currentEvent) != 0) {
    }
}

void clearPort() {
    KitPort saved;
    kitSavePort(&saved);
    kitPenColour(0);
    kitFillPattern(1);
    kitRasterOp(kitOpReplace);
    Rect r;
    kitScreenRect(&r);
    kitPaintRect(&r);
    kitRestorePort(&saved);
}

void coverRect(const Rect& r) {
    kitMovePort(r.left, r.top);
    kitPortSize(static_cast<int16>(r.right - r.left + 1), static_cast<int16>(r.bottom - r.top + 1));
}

void coverScreen() {
    kitMovePort(0, 0);
    kitPortSize(kitScreenWidth, kitScreenHeight);
}

bool pointInRect(const Rect& r, int16 x, int16 y) {
    const Point p = {x, y};
    return kitPointInRect(&p, &r) != 0;
}
