// The pen-stamp plotter behind lines, frames and ovals. A w x h pen at (x, y)
// covers columns x - w/2 .. x - w/2 + w - 1 and the same rows. Wide pens keep,
// per row, the span they last added and grow it while the pen moves on, so a
// path gives few spans; each row's are merged at the end and every pixel is
// changed once, in every raster operation, without a mask of the whole shape.
#include <algorithm>

#include "kit/raster_internal.h"

RasterPlotter::RasterPlotter(const RasterTarget& t, int colour_, int op_, int penW_, int penH_,
                             RasterBox localBounds)
    : target(t), colour(colour_), op(op_), penW(penW_), penH(penH_),
      thin(penW_ == 1 && penH_ == 1) {
    if (!t.ok() || localBounds.empty()) return;
    RasterBox b{localBounds.x0 + t.ox - penW / 2, localBounds.y0 + t.oy - penH / 2,
                localBounds.x1 + t.ox - penW / 2 + penW - 1,
                localBounds.y1 + t.oy - penH / 2 + penH - 1};
    box = rasterIntersect(b, t.clip);
    if (box.empty() || thin) return;
    lastSpan.assign(static_cast<size_t>(box.y1 - box.y0), -1);
}

// Row by row: most rows hold one span; the others are sorted and merged first.
RasterPlotter::~RasterPlotter() {
    for (size_t r = 0; r < lastSpan.size(); ++r) {
        if (lastSpan[r] < 0) continue;
        uint8* row =
            target.pixels + static_cast<long>(box.y0 + static_cast<int>(r)) * target.stride;
        const Span* s = &spans[static_cast<size_t>(lastSpan[r])];
        if (s->prev < 0) {
            rasterSpan(row + s->xa, s->xb - s->xa + 1, colour, op);
            continue;
        }
        rowSpans.clear();
        for (int i = lastSpan[r]; i >= 0; i = spans[static_cast<size_t>(i)].prev)
            rowSpans.push_back(spans[static_cast<size_t>(i)]);
        std::sort(rowSpans.begin(), rowSpans.end(),
                  [](const Span& a, const Span& b) { return a.xa < b.xa; });
        Span run = rowSpans[0];
        for (size_t i = 1; i <= rowSpans.size(); ++i) {
            if (i < rowSpans.size() && rowSpans[i].xa <= run.xb + 1) {
                run.xb = std::max(run.xb, rowSpans[i].xb);
                continue;
            }
            rasterSpan(row + run.xa, run.xb - run.xa + 1, colour, op);
            if (i < rowSpans.size()) run = rowSpans[i];
        }
    }
    if (touched) rasterTouch(target);
}

void RasterPlotter::addSpan(int y, int xa, int xb) {
    touched = true;
    int& last = lastSpan[static_cast<size_t>(y - box.y0)];
    if (last >= 0) {
        Span& s = spans[static_cast<size_t>(last)];
        if (xa <= s.xb + 1 && xb >= s.xa - 1) {
            s.xa = std::min(s.xa, xa);
            s.xb = std::max(s.xb, xb);
            return;
        }
    }
    spans.push_back({xa, xb, last});
    last = static_cast<int>(spans.size()) - 1;
}

void RasterPlotter::sweep(int x0, int y0, int x1, int y1) {
    if (box.empty()) return;
    const int bx0 = std::min(x0, x1) + target.ox - penW / 2;
    const int by0 = std::min(y0, y1) + target.oy - penH / 2;
    const int xa = std::max(bx0, box.x0);
    const int xb = std::min(std::max(x0, x1) + target.ox - penW / 2 + penW - 1, box.x1 - 1);
    const int ya = std::max(by0, box.y0);
    const int yb = std::min(std::max(y0, y1) + target.oy - penH / 2 + penH, box.y1);
    if (xa > xb || ya >= yb) return;
    if (thin) { // a row or a column of single pixels
        touched = true;
        uint8* p = target.pixels + static_cast<long>(ya) * target.stride + xa;
        if (ya + 1 == yb)
            rasterSpan(p, xb - xa + 1, colour, op);
        else
            rasterColumn(p, target.stride, yb - ya, colour, op);
        return;
    }
    for (int y = ya; y < yb; ++y)
        addSpan(y, xa, xb);
}
