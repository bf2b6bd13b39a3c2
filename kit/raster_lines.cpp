// Lines and points: kitMoveTo/kitLineTo draw both end points with the pen
// colour, raster operation, pen size and dash style (never the fill pattern).
// The dash walk continues over consecutive kitLineTo calls until the next kitMoveTo.
#include <algorithm>
#include <cstdlib>

#include "kit/raster_internal.h"

namespace {
struct LineState {
    RasterDash dash;
    bool dashLive = false;
    int dashStyle = 0;
};
LineState lines;
} // namespace

void rasterResetLines() {
    lines = LineState{};
}

void kitMoveTo(int16 x, int16 y) {
    kitGetPort()->pen = {x, y};
    lines.dashLive = false;
}

void kitLineTo(int16 x, int16 y) {
    KitPort* p = kitGetPort();
    const int x0 = p->pen.x, y0 = p->pen.y;
    p->pen = {x, y};
    if (!lines.dashLive || lines.dashStyle != p->dashStyle) {
        lines.dash = rasterDashStart();
        lines.dashLive = true;
        lines.dashStyle = p->dashStyle;
    }
    RasterTarget t = rasterTarget();
    if (!t.ok()) return;
    int w, h;
    rasterPenExtent(&w, &h);
    RasterPlotter plot(t, rasterColour(p->penColour), p->rasterOp, w, h,
                       {std::min(x0, int(x)), std::min(y0, int(y)), std::max(x0, int(x)) + 1,
                        std::max(y0, int(y)) + 1});
    // Bresenham: one pixel per step along the major axis.
    const int dx = std::abs(x - x0), dy = -std::abs(y - y0);
    const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
    int err = dx + dy, cx = x0, cy = y0;
    for (;;) {
        if (lines.dash.on()) plot.stamp(cx, cy);
        if (cx == x && cy == y) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            cx += sx;
        }
        if (e2 <= dx) {
            err += dx;
            cy += sy;
        }
    }
}

// One pixel in the pen colour whatever the pen size: grids are made of these.
void kitDrawPoint(int16 x, int16 y) {
    const KitPort* p = kitGetPort();
    RasterTarget t = rasterTarget();
    if (!t.ok()) return;
    RasterPlotter plot(t, rasterColour(p->penColour), p->rasterOp, 1, 1, {x, y, x + 1, y + 1});
    plot.pixel(x, y);
}
