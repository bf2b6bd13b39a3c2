// The bevel frame, its eraser and the framed box: a light top-left edge and a
// dark bottom-right one, mitred at the corners.
#include "services/bevel_frames.h"

#include "kit/kit.h"
#include "services/screen_look.h"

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
    const int16 p = screenLook.metrics.padUnit;
    KitPort saved;
    kitSavePort(&saved);
    kitPenColour(screenLook.colours.darkEdge);
    Rect band = makeRect(r->right - p + 1, r->top, r->right + 1, r->bottom);
    kitFillRect(&band, 1);
    band = makeRect(r->left, r->bottom - p + 1, r->right, r->bottom + 1);
    kitFillRect(&band, 1);
    kitRasterOp(kitOpReplace);
    kitPenColour(screenLook.colours.lightEdge);
    bevelLines(r, p);
    kitRestorePort(&saved);
}

void eraseFrame(const Rect* r) {
    const int16 p = screenLook.metrics.padUnit;
    KitPort saved;
    kitSavePort(&saved);
    kitPenColour(screenLook.colours.fillColour);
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
    kitPenColour(screenLook.colours.fillColour);
    kitFillRect(r, 1);
    drawRaisedFrame(r);
    kitRestorePort(&saved);
}
