// Ovals. Both take the ellipse inscribed in columns left..right and rows
// top..bottom (all four edges, as kitFrameRect): kitFillOval covers its inside
// pixels, kitFrameOval draws the inside pixels with a neighbour outside. So the
// frame of a rectangle is the edge of its fill: nothing of the fill lies outside
// it and nothing within it is left unfilled. A pixel is inside when its centre
// lies in the ellipse inscribed in the pixel box; the middle row(s) and
// column(s) always reach the edges, so thin and flat ovals stay closed and a
// one-pixel rectangle gives a point. The outline is drawn with the pen (dash
// styles do not apply to ovals).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "kit/raster_internal.h"

namespace {
// Row spans of the oval in the inclusive box (l, t, r, b), local coordinates.
struct Oval {
    int l, t, r, b;
    int64_t w, h; // pixel counts, the doubled semi-axes
    // The last row's half width: neighbouring rows differ little, so it is a
    // better first guess than a square root, and over a whole oval the guesses
    // move by about its width in all.
    mutable int64_t guess = -1;

    bool valid() const { return r >= l && b >= t; }
    // Columns of row y, inclusive; false when the row is outside the box.
    bool span(int y, int* xa, int* xb) const {
        if (y < t || y > b) return false;
        const int j = y - t;
        const int64_t Y = 2 * int64_t{j} + 1 - h; // doubled offset of the pixel centre
        int64_t s;                                // largest |X| inside
        if (w <= 30000 && h <= 30000) {
            // The largest s with s*s <= rest / h^2, found as s*s*h*h <= rest so
            // that no integer division is needed: the square root guesses, the
            // exact products settle it.
            const int64_t rest = w * w * h * h - Y * Y * w * w;
            const int64_t hh = h * h;
            s = guess >= 0 ? guess
                           : static_cast<int64_t>(
                                 std::sqrt(static_cast<double>(rest) / static_cast<double>(hh)));
            while (s * s * hh > rest)
                --s;
            while ((s + 1) * (s + 1) * hh <= rest)
                ++s;
            guess = s;
        } else {
            const double f = 1.0 - double(Y) * double(Y) / (double(h) * double(h));
            s = static_cast<int64_t>(std::floor(double(w) * std::sqrt(std::max(0.0, f))));
        }
        // X = 2k + 1 - w for column k from the left: |X| <= s.
        int64_t ka = (w - 1 - s + 1) / 2, kb = (w - 1 + s) / 2;
        if (w - 1 - s < 0) ka = 0;
        const bool middleRow = j == (h - 1) / 2 || j == h / 2;
        if (middleRow) ka = 0, kb = w - 1;
        if (ka > kb) ka = (w - 1) / 2, kb = w / 2; // the middle column(s)
        *xa = l + static_cast<int>(ka);
        *xb = l + static_cast<int>(kb);
        return true;
    }
};

Oval makeOval(int l, int t, int r, int b) {
    return {l, t, r, b, int64_t{r} - l + 1, int64_t{b} - t + 1};
}

// Local rows that can reach the visible part of the target, widened by a pen.
void visibleRows(const RasterTarget& t, int penH, int* y0, int* y1) {
    *y0 = t.clip.y0 - t.oy - penH;
    *y1 = t.clip.y1 - t.oy + penH;
}
} // namespace

void kitFillOval(const Rect* r, int16 pattern) {
    if (!r) return;
    // The frame's own oval: a fill inscribed in a box one pixel smaller would
    // sit half a pixel up and to the left of it, past the outline at the top
    // left and short of it at the bottom right.
    const Oval o = makeOval(r->left, r->top, r->right, r->bottom);
    if (!o.valid()) return;
    RasterTarget t = rasterTarget();
    if (!t.ok()) return;
    const KitPort* p = kitGetPort();
    int v0, v1;
    visibleRows(t, 0, &v0, &v1);
    const int pen = rasterColour(p->penColour), back = rasterColour(p->backColour);
    if (rasterReferenceDrawing()) {
        for (int y = std::max(o.t, v0); y <= std::min(o.b, v1); ++y) {
            int a, b;
            if (o.span(y, &a, &b)) rasterFillBox(t, {a, y, b + 1, y + 1}, pattern, pen, back, 0);
        }
        return;
    }
    bool drawn = false;
    for (int y = std::max(o.t, v0); y <= std::min(o.b, v1); ++y) {
        int a, b;
        if (o.span(y, &a, &b)) drawn = rasterFillRow(t, y, a, b + 1, pattern, pen, back) || drawn;
    }
    if (drawn) rasterTouch(t);
}

// The outline's pixels row by row, as inclusive column runs given to
// emit(xa, y, xb): the inside pixels with a neighbour outside. The rows above
// and below come from the previous steps, so each row's span is worked out once.
template <class Emit> void outlineRows(const Oval& o, int first, int last, Emit emit) {
    struct Row {
        bool in;
        int a, b;
    };
    auto rowAt = [&](int y) {
        Row r{};
        r.in = o.span(y, &r.a, &r.b);
        return r;
    };
    if (first > last) return;
    Row up = rowAt(first - 1), here = rowAt(first);
    for (int y = first; y <= last; ++y) {
        const Row down = rowAt(y + 1);
        if (here.in) {
            const int a = here.a, b = here.b;
            int ia = a + 1, ib = b - 1; // interior: neighbours on all four sides inside
            if (up.in && down.in) {
                ia = std::max({ia, up.a, down.a});
                ib = std::min({ib, up.b, down.b});
            } else {
                ib = ia - 1;
            }
            if (ia > ib) {
                emit(a, y, b);
            } else {
                if (a < ia) emit(a, y, ia - 1);
                if (ib < b) emit(ib + 1, y, b);
            }
        }
        up = here;
        here = down;
    }
}

void kitFrameOval(const Rect* r) {
    if (!r) return;
    const Oval o = makeOval(r->left, r->top, r->right, r->bottom);
    if (!o.valid()) return;
    RasterTarget t = rasterTarget();
    if (!t.ok()) return;
    const KitPort* p = kitGetPort();
    int w, h;
    rasterPenExtent(&w, &h);
    int v0, v1;
    visibleRows(t, h, &v0, &v1);
    const int first = std::max(o.t, v0), last = std::min(o.b, v1);
    const int colour = rasterColour(p->penColour), op = p->rasterOp;
    if (w == 1 && h == 1 && !rasterReferenceDrawing()) {
        // A thin pen changes each outline pixel once, straight in the pixels: the
        // runs are mostly a pixel or two, where the plotter's bookkeeping and a
        // memset call cost more than the writes.
        bool touched = false;
        const bool replace = rasterReplaces(op);
        outlineRows(o, first, last, [&](int xa, int y, int xb) {
            const int by = y + t.oy;
            if (by < t.clip.y0 || by >= t.clip.y1) return;
            const int a = std::max(xa + t.ox, t.clip.x0), b = std::min(xb + t.ox + 1, t.clip.x1);
            if (a >= b) return;
            touched = true;
            uint8* row = t.pixels + static_cast<long>(by) * t.stride;
            if (replace && b - a <= 16) {
                for (int x = a; x < b; ++x)
                    row[x] = static_cast<uint8>(colour);
            } else {
                rasterSpan(row + a, b - a, colour, op);
            }
        });
        if (touched) rasterTouch(t);
        return;
    }
    RasterPlotter plot(t, colour, op, w, h, {o.l, o.t, o.r + 1, o.b + 1});
    outlineRows(o, first, last, [&](int xa, int y, int xb) { plot.sweep(xa, y, xb, y); });
}
