// Shared by the raster core's files only: the current port's drawing target
// resolved to screen coordinates, pixel combination by raster operation, the
// pattern table and the pen-stamp plotter that thick pens and exclusive-or
// drawing go through, so that every pixel of one primitive is changed once.
#pragma once

#include <cstring>
#include <vector>

#include "kit/kit.h"

// Half-open box in bitmap coordinates: columns x0..x1-1, rows y0..y1-1.
struct RasterBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

RasterBox rasterIntersect(const RasterBox& a, const RasterBox& b);

// What one drawing call writes to: the pixels and the clip of the current port.
struct RasterTarget {
    uint8* pixels = nullptr;
    int stride = 0;
    RasterBox clip;     // bitmap coordinates, already clipped to the bitmap
    int ox = 0, oy = 0; // screen position of the port's local (0, 0)
    bool ok() const { return pixels && !clip.empty(); }
};

// Resolves the current port; ok() is false when nothing can be drawn.
RasterTarget rasterTarget();
// Marks the screen as changed when the target is the screen bitmap.
void rasterTouch(const RasterTarget& t);

int rasterColour(int16 c);     // -1 and other values to 0..15
bool rasterIdempotent(int op); // drawing a pixel twice changes nothing more

// 0 replace, 1 OR, 2 exclusive-or, 7 AND, 14 invert the pixel; other codes replace.
// The text bit (16) is ignored.
inline int rasterCombine(int dst, int src, int op) {
    switch (op & 15) {
    case kitOpOr:
        return dst | src;
    case kitOpXor:
        return dst ^ src;
    case kitOpAnd:
        return dst & src;
    case kitOpInvert:
        return dst ^ 15;
    default:
        return src;
    }
}

// Calls body(combine) with the raster operation's combining function, each
// operation a type of its own, so a loop in the body is compiled once per
// operation with the choice made outside it.
template <class Body> inline void rasterWithOp(int op, Body body) {
    switch (op & 15) {
    case kitOpOr:
        body([](uint8 d, uint8 s) { return static_cast<uint8>(d | s); });
        break;
    case kitOpXor:
        body([](uint8 d, uint8 s) { return static_cast<uint8>(d ^ s); });
        break;
    case kitOpAnd:
        body([](uint8 d, uint8 s) { return static_cast<uint8>(d & s); });
        break;
    case kitOpInvert:
        body([](uint8 d, uint8) { return static_cast<uint8>(d ^ 15); });
        break;
    default:
        body([](uint8, uint8 s) { return s; });
        break;
    }
}

inline bool rasterReplaces(int op) {
    const int o = op & 15;
    return o != kitOpOr && o != kitOpXor && o != kitOpAnd && o != kitOpInvert;
}

// One colour combined into n pixels of a row (replace is a memset).
inline void rasterSpan(uint8* p, int n, int colour, int op) {
    if (n <= 0) return;
    const uint8 c = static_cast<uint8>(colour);
    if (rasterReplaces(op)) {
        std::memset(p, c, static_cast<size_t>(n));
        return;
    }
    rasterWithOp(op, [&](auto combine) {
        for (int i = 0; i < n; ++i)
            p[i] = combine(p[i], c);
    });
}

// One colour combined into n pixels of a column, stride bytes apart.
inline void rasterColumn(uint8* p, long stride, int n, int colour, int op) {
    const uint8 c = static_cast<uint8>(colour);
    rasterWithOp(op, [&](auto combine) {
        for (int i = 0; i < n; ++i)
            p[i * stride] = combine(p[i * stride], c);
    });
}

// n source colours combined into n pixels of a row.
inline void rasterSpanFrom(uint8* p, const uint8* src, int n, int op) {
    if (n <= 0) return;
    if (rasterReplaces(op)) {
        std::memcpy(p, src, static_cast<size_t>(n));
        return;
    }
    rasterWithOp(op, [&](auto combine) {
        for (int i = 0; i < n; ++i)
            p[i] = combine(p[i], src[i]);
    });
}

bool rasterReferenceDrawing(); // kitSetReferenceDrawing

bool patternBit(int pattern, int x, int y); // screen coordinates

// Fills a local rectangle (fill convention) with a pattern, pen/back colours and op.
void rasterFillBox(const RasterTarget& t, RasterBox local, int pattern, int pen, int back, int op);
// Columns xa..xb-1 of local row y in replace mode, from pattern rows kept per
// pattern and colours; true when a pixel changed. The caller calls rasterTouch.
bool rasterFillRow(const RasterTarget& t, int y, int xa, int xb, int pattern, int pen, int back);

// The pixels of one primitive (local coordinates) drawn with a pen of w x h,
// each changed once however often the pen covers it. A 1 x 1 pen changes
// pixels at once, so its callers give each pixel once (the Bresenham walk,
// the frame's path and the oval's outline do); larger pens collect row spans,
// merged and applied when the plotter goes. Pixels outside the clip are dropped.
class RasterPlotter {
  public:
    RasterPlotter(const RasterTarget& t, int colour, int op, int penW, int penH,
                  RasterBox localBounds);
    ~RasterPlotter(); // applies what was collected
    RasterPlotter(const RasterPlotter&) = delete;
    RasterPlotter& operator=(const RasterPlotter&) = delete;

    void stamp(int x, int y) { // pen at local (x, y)
        if (thin)
            pixel(x, y);
        else
            sweep(x, y, x, y);
    }
    // One pixel, no pen.
    void pixel(int x, int y) {
        const int bx = x + target.ox, by = y + target.oy;
        if (bx < box.x0 || bx >= box.x1 || by < box.y0 || by >= box.y1) return;
        if (!thin) return addSpan(by, bx, bx);
        uint8& d = target.pixels[static_cast<long>(by) * target.stride + bx];
        d = static_cast<uint8>(rasterCombine(d, colour, op));
        touched = true;
    }
    // The pen moved along a row or a column from (x0, y0) to (x1, y1), both ends
    // included, in one go: what stamping at each point would cover.
    void sweep(int x0, int y0, int x1, int y1);

  private:
    void addSpan(int y, int xa, int xb); // bitmap coordinates, inclusive, inside the box
    struct Span {
        int xa, xb;
        int prev; // the span added before it on the same row, -1 none
    };
    const RasterTarget& target;
    int colour, op, penW, penH;
    bool thin;
    RasterBox box; // bitmap coordinates of what may change
    std::vector<Span> spans;
    std::vector<int> lastSpan;  // per row of the box: the span last added, -1 none
    std::vector<Span> rowSpans; // one row's spans while they are merged
    bool touched = false;
};

// The current pen size as drawn: components below 1 become 1.
void rasterPenExtent(int* w, int* h);

// The dash walker: on() says whether the next pixel along a path is drawn.
struct RasterDash {
    const uint8* lengths = nullptr;
    int count = 0;
    int index = 0;
    int left = 0;
    bool drawing = false;
    bool solid = true;
    bool on() { return solid || step(); }
    bool step();
};
RasterDash rasterDashStart(); // for the current dash style

// Module resets called by kitRasterReset.
void rasterResetPen();
void rasterResetLines();
void rasterResetPalette();
void rasterResetError();
