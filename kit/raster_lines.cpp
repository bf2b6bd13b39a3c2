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
// Per thread: threads drawing bands of one picture walk their own dashes.
thread_local LineState lines;

// Bresenham from (x0, y0) to (x1, y1), both ends included: one point per step
// along the major axis, visit(x, y) at each.
template <class Visit> void walkLine(int x0, int y0, int x1, int y1, Visit visit) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy, cx = x0, cy = y0;
    for (;;) {
        visit(cx, cy);
        if (cx == x1 && cy == y1) return;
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

// A thin solid line in bitmap coordinates, the raster operation chosen once.
// The Bresenham walk; a line with both ends inside the clip is inside
// throughout, so it walks a pointer with no tests at all (one add a step, the
// end found by one compare: measured a third faster than by coordinates).
template <class Combine>
bool thinLineWith(const RasterTarget& t, uint8 c, Combine combine, int x0, int y0, int x1, int y1) {
    const unsigned cw = static_cast<unsigned>(t.clip.x1 - t.clip.x0);
    const unsigned ch = static_cast<unsigned>(t.clip.y1 - t.clip.y0);
    auto inside = [&](int x, int y) {
        return static_cast<unsigned>(x - t.clip.x0) < cw &&
               static_cast<unsigned>(y - t.clip.y0) < ch;
    };
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    if (inside(x0, y0) && inside(x1, y1)) {
        const long rowStep = sy * static_cast<long>(t.stride);
        uint8* p = t.pixels + static_cast<long>(y0) * t.stride + x0;
        uint8* const end = t.pixels + static_cast<long>(y1) * t.stride + x1;
        for (;;) {
            *p = combine(*p, c);
            if (p == end) return true;
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                p += sx;
            }
            if (e2 <= dx) {
                err += dx;
                p += rowStep;
            }
        }
    }
    bool drawn = false;
    walkLine(x0, y0, x1, y1, [&](int cx, int cy) {
        if (!inside(cx, cy)) return;
        uint8& d = t.pixels[static_cast<long>(cy) * t.stride + cx];
        d = combine(d, c);
        drawn = true;
    });
    return drawn;
}

bool thinLine(const RasterTarget& t, int colour, int op, int x0, int y0, int x1, int y1) {
    bool drawn = false;
    rasterWithOp(op, [&](auto combine) {
        drawn = thinLineWith(t, static_cast<uint8>(colour), combine, x0, y0, x1, y1);
    });
    return drawn;
}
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
    if (w == 1 && h == 1 && lines.dash.solid && x0 != x && y0 != y) {
        if (thinLine(t, rasterColour(p->penColour), p->rasterOp, x0 + t.ox, y0 + t.oy, x + t.ox,
                     y + t.oy))
            rasterTouch(t);
        return;
    }
    RasterPlotter plot(t, rasterColour(p->penColour), p->rasterOp, w, h,
                       {std::min(x0, int(x)), std::min(y0, int(y)), std::max(x0, int(x)) + 1,
                        std::max(y0, int(y)) + 1});
    // A solid straight row or column is one sweep of the pen.
    if (lines.dash.solid && (x0 == x || y0 == y)) {
        plot.sweep(x0, y0, x, y);
        return;
    }
    walkLine(x0, y0, x, y, [&](int cx, int cy) {
        if (lines.dash.on()) plot.stamp(cx, cy);
    });
}

// One pixel in the pen colour whatever the pen size: grids are made of these.
void kitDrawPoint(int16 x, int16 y) {
    const KitPort* p = kitGetPort();
    RasterTarget t = rasterTarget();
    if (!t.ok()) return;
    RasterPlotter plot(t, rasterColour(p->penColour), p->rasterOp, 1, 1, {x, y, x + 1, y + 1});
    plot.pixel(x, y);
}

// Grids: the row's clip and pixels are worked out once.
void kitDrawPointRow(int16 x, int16 y, int16 step, int16 count) {
    const KitPort* p = kitGetPort();
    RasterTarget t = rasterTarget();
    if (!t.ok() || count <= 0) return;
    const int by = y + t.oy;
    if (by < t.clip.y0 || by >= t.clip.y1) return;
    uint8* row = t.pixels + static_cast<long>(by) * t.stride;
    const int colour = rasterColour(p->penColour), op = p->rasterOp;
    bool drawn = false;
    for (int i = 0; i < count; ++i) {
        const int bx = static_cast<int16>(x + i * step) + t.ox; // as kitDrawPoint's int16 x
        if (bx < t.clip.x0 || bx >= t.clip.x1) continue;
        row[bx] = static_cast<uint8>(rasterCombine(row[bx], colour, op));
        drawn = true;
    }
    if (drawn) rasterTouch(t);
}
