// kitScrollRect: the visible part of a rectangle (fill convention) moves by
// (dx, dy) inside itself; what nothing moves into takes the back colour.
#include <cstddef>
#include <vector>

#include "kit/raster_internal.h"

void kitScrollRect(const Rect* r, int16 dx, int16 dy) {
    if (!r) return;
    RasterTarget t = rasterTarget();
    if (!t.ok()) return;
    const RasterBox b =
        rasterIntersect({r->left + t.ox, r->top + t.oy, r->right + t.ox, r->bottom + t.oy}, t.clip);
    if (b.empty()) return;
    const int w = b.x1 - b.x0, h = b.y1 - b.y0;
    std::vector<uint8> before(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            before[static_cast<std::size_t>(y) * w + x] =
                t.pixels[long(b.y0 + y) * t.stride + b.x0 + x];
    const uint8 back = static_cast<uint8>(rasterColour(kitGetPort()->backColour));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = x - dx, sy = y - dy;
            const bool inside = sx >= 0 && sx < w && sy >= 0 && sy < h;
            t.pixels[long(b.y0 + y) * t.stride + b.x0 + x] =
                inside ? before[static_cast<std::size_t>(sy) * w + sx] : back;
        }
    rasterTouch(t);
}
