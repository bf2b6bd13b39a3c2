// Rectangles. Fills cover columns left..right-1 and rows top..bottom-1; a frame
// runs through all four edges (left..right, top..bottom) with the pen, clockwise
// from the top-left corner, each pixel once, the dash walk going round the corners.
#include "kit/raster_internal.h"

namespace {
RasterBox fillBox(const Rect* r) {
    return {r->left, r->top, r->right, r->bottom};
}
} // namespace

void kitPaintRect(const Rect* r) {
    if (!r) return;
    const KitPort* p = kitGetPort();
    rasterFillBox(rasterTarget(), fillBox(r), p->fillPattern, rasterColour(p->penColour),
                  rasterColour(p->backColour), p->rasterOp);
}

void kitEraseRect(const Rect* r) {
    if (!r) return;
    const KitPort* p = kitGetPort();
    rasterFillBox(rasterTarget(), fillBox(r), 0, 0, rasterColour(p->backColour), 0);
}

void kitFillRect(const Rect* r, int16 pattern) {
    if (!r) return;
    const KitPort* p = kitGetPort();
    rasterFillBox(rasterTarget(), fillBox(r), pattern, rasterColour(p->penColour),
                  rasterColour(p->backColour), 0);
}

void kitInvertRect(const Rect* r) {
    if (!r) return;
    rasterFillBox(rasterTarget(), fillBox(r), 1, 15, 15, 2);
}

void kitFrameRect(const Rect* r) {
    if (!r || r->right < r->left || r->bottom < r->top) return;
    const KitPort* p = kitGetPort();
    RasterTarget t = rasterTarget();
    if (!t.ok()) return;
    int w, h;
    rasterPenExtent(&w, &h);
    const int l = r->left, tp = r->top, rt = r->right, b = r->bottom;
    RasterPlotter plot(t, rasterColour(p->penColour), p->rasterOp, w, h, {l, tp, rt + 1, b + 1});
    RasterDash dash = rasterDashStart();
    if (dash.solid) { // the four sides as sweeps, each pixel of the path once
        plot.sweep(l, tp, rt, tp);
        if (b > tp) plot.sweep(rt, tp + 1, rt, b);
        if (b > tp && rt > l) plot.sweep(l, b, rt - 1, b);
        if (rt > l && b - 1 > tp) plot.sweep(l, tp + 1, l, b - 1);
        return;
    }
    auto at = [&](int x, int y) {
        if (dash.on()) plot.stamp(x, y);
    };
    for (int x = l; x <= rt; ++x)
        at(x, tp);
    for (int y = tp + 1; y <= b; ++y)
        at(rt, y);
    if (b > tp)
        for (int x = rt - 1; x >= l; --x)
            at(x, b);
    if (rt > l)
        for (int y = b - 1; y > tp; --y)
            at(l, y);
}
