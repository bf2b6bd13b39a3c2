// The pen-stamp plotter behind lines, frames and ovals. A w x h pen at (x, y)
// covers columns x - w/2 .. x - w/2 + w - 1 and the same rows; exclusive-or and
// invert go through a coverage mask so overlapping stamps change a pixel once.
#include <algorithm>
#include <cstring>

#include "kit/raster_internal.h"

RasterPlotter::RasterPlotter(const RasterTarget& t, int colour_, int op_, int penW_, int penH_,
                             RasterBox localBounds)
    : target(t), colour(colour_), op(op_), penW(penW_), penH(penH_), direct(rasterIdempotent(op_)) {
    if (!t.ok() || localBounds.empty()) return;
    RasterBox b{localBounds.x0 + t.ox - penW / 2, localBounds.y0 + t.oy - penH / 2,
                localBounds.x1 + t.ox - penW / 2 + penW - 1,
                localBounds.y1 + t.oy - penH / 2 + penH - 1};
    box = rasterIntersect(b, t.clip);
    if (box.empty() || direct) return;
    mask.assign(static_cast<size_t>(box.x1 - box.x0) * (box.y1 - box.y0), 0);
}

RasterPlotter::~RasterPlotter() {
    if (!direct && !mask.empty()) {
        const int w = box.x1 - box.x0;
        for (int y = box.y0; y < box.y1; ++y) {
            const uint8* m = mask.data() + static_cast<size_t>(y - box.y0) * w;
            uint8* row = target.pixels + static_cast<long>(y) * target.stride;
            for (int x = 0; x < w; ++x)
                if (m[x])
                    row[box.x0 + x] =
                        static_cast<uint8>(rasterCombine(row[box.x0 + x], colour, op));
        }
    }
    if (touched) rasterTouch(target);
}

void RasterPlotter::span(int y, int xa, int xb) {
    if (y < box.y0 || y >= box.y1) return;
    xa = std::max(xa, box.x0);
    xb = std::min(xb, box.x1 - 1);
    if (xa > xb) return;
    touched = true;
    if (direct) {
        uint8* row = target.pixels + static_cast<long>(y) * target.stride;
        for (int x = xa; x <= xb; ++x)
            row[x] = static_cast<uint8>(rasterCombine(row[x], colour, op));
    } else {
        std::memset(mask.data() + static_cast<size_t>(y - box.y0) * (box.x1 - box.x0) +
                        (xa - box.x0),
                    1, static_cast<size_t>(xb - xa + 1));
    }
}

void RasterPlotter::stamp(int x, int y) {
    if (box.empty()) return;
    const int bx = x + target.ox - penW / 2;
    const int by = y + target.oy - penH / 2;
    if (bx + penW <= box.x0 || bx >= box.x1 || by + penH <= box.y0 || by >= box.y1) return;
    const int ya = std::max(by, box.y0), yb = std::min(by + penH, box.y1);
    for (int row = ya; row < yb; ++row)
        span(row, bx, bx + penW - 1);
}

void RasterPlotter::pixel(int x, int y) {
    if (box.empty()) return;
    const int bx = x + target.ox, by = y + target.oy;
    span(by, bx, bx);
}
