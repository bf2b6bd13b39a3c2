// The 32 fill patterns and how a pattern pixel is combined with the bitmap.
// Patterns 1 to 7 are an ordered-dither ramp from solid down to one pixel in
// sixteen, each a subset of the one before, so painting them in turn with OR
// dissolves an area evenly; 3 of that ramp is the exact 50 % checkerboard.
// 8 to 31 are lines, hatches, bricks and dots. Bit 7 of a row is column 0.
#include <algorithm>
#include <array>
#include <vector>

#include "kit/raster_internal.h"

namespace {
using Pattern = std::array<uint8, 8>;

constexpr int bayer8[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21},
};

// Set where the dither value is below the threshold (out of 64).
constexpr Pattern dither(int threshold) {
    Pattern p{};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (bayer8[y][x] < threshold) p[y] = static_cast<uint8>(p[y] | (0x80 >> x));
    return p;
}

constexpr std::array<Pattern, 32> patterns = {{
    {0, 0, 0, 0, 0, 0, 0, 0},                         // 0 hollow
    dither(64),                                       // 1 solid
    dither(48),                                       // 2 75 %
    dither(32),                                       // 3 checkerboard
    dither(24),                                       // 4 37.5 %
    dither(16),                                       // 5 25 %
    dither(8),                                        // 6 12.5 %
    dither(4),                                        // 7 6.25 %
    {0xFF, 0, 0, 0, 0, 0, 0, 0},                      // 8 horizontal lines
    {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}, // 9 vertical lines
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, // 10 rising diagonals
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, // 11 falling diagonals
    {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}, // 12 square grid
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, // 13 diagonal cross hatch
    {0xFF, 0, 0, 0, 0xFF, 0, 0, 0},                   // 14 close horizontal lines
    {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88}, // 15 close vertical lines
    {0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88}, // 16 close rising diagonals
    {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11}, // 17 close falling diagonals
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88}, // 18 fine grid
    {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08}, // 19 bricks
    {0x80, 0, 0, 0, 0x08, 0, 0, 0},                   // 20 scattered dots
    {0x99, 0x66, 0x66, 0x99, 0x99, 0x66, 0x66, 0x99}, // 21 basket weave
    {0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0},             // 22 wide horizontal stripes
    {0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC}, // 23 wide vertical stripes
    {0x03, 0x06, 0x0C, 0x18, 0x30, 0x60, 0xC0, 0x81}, // 24 heavy rising diagonals
    {0x82, 0x44, 0x28, 0x10, 0x82, 0x44, 0x28, 0x10}, // 25 chevrons
    {0x18, 0x24, 0x42, 0x81, 0x81, 0x42, 0x24, 0x18}, // 26 diamonds
    {0x10, 0x10, 0x10, 0xFF, 0x10, 0x10, 0x10, 0x10}, // 27 plus grid
    {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F}, // 28 large checks
    {0x00, 0x66, 0x66, 0x00, 0x00, 0x66, 0x66, 0x00}, // 29 square dots
    {0xC0, 0x60, 0x30, 0x18, 0x0C, 0x06, 0x03, 0x81}, // 30 heavy falling diagonals
    {0xF0, 0x00, 0x00, 0x00, 0x0F, 0x00, 0x00, 0x00}, // 31 broken horizontal lines
}};
static_assert(patterns[3][0] == 0xAA && patterns[3][1] == 0x55, "3 is the checkerboard");

// The colours of a pattern's eight rows for every column of the widest bitmap
// drawn on so far, kept for the last few pattern and colour pairs: an oval is
// filled row by row, and so are many ovals of the same fill.
struct KeptRows {
    int pattern = -1, pen = 0, back = 0;
    int width = 0;
    std::vector<uint8> rows; // 8 x width
};
struct KeptPatterns {
    std::array<KeptRows, 8> kept;
    size_t next = 0; // the slot to reuse next
};
thread_local KeptPatterns keptPatterns; // per thread, as threads draw bands side by side

const KeptRows& keptRows(int pattern, int pen, int back, int width) {
    for (const KeptRows& k : keptPatterns.kept)
        if (k.pattern == pattern && k.pen == pen && k.back == back && k.width >= width) return k;
    KeptRows& k = keptPatterns.kept[keptPatterns.next];
    keptPatterns.next = (keptPatterns.next + 1) % keptPatterns.kept.size();
    k.pattern = pattern, k.pen = pen, k.back = back;
    k.width = std::max<int>(width, kitScreenWidth);
    k.rows.resize(size_t(8) * k.width);
    for (int r = 0; r < 8; ++r)
        for (int x = 0; x < k.width; ++x)
            k.rows[size_t(r) * k.width + x] =
                static_cast<uint8>((patterns[pattern][r] >> (7 - (x & 7))) & 1 ? pen : back);
    return k;
}
} // namespace

// Patterns outside 0..31 draw solid.
bool patternBit(int pattern, int x, int y) {
    if (pattern < 0 || pattern > 31) pattern = 1;
    return (patterns[pattern][y & 7] >> (7 - (x & 7))) & 1;
}

int rasterColour(int16 c) {
    return c & 15;
}

bool rasterIdempotent(int op) {
    op &= 15;
    return op != kitOpXor && op != kitOpInvert;
}

// Row by row: rows whose pattern bits are all alike are one colour (a memset in
// replace mode); the others combine a row of colours built once for each of the
// pattern's eight rows.
void rasterFillBox(const RasterTarget& t, RasterBox local, int pattern, int pen, int back, int op) {
    if (!t.ok()) return;
    RasterBox b = rasterIntersect(
        {local.x0 + t.ox, local.y0 + t.oy, local.x1 + t.ox, local.y1 + t.oy}, t.clip);
    if (b.empty()) return;
    const Pattern& pat = patterns[pattern < 0 || pattern > 31 ? 1 : pattern];
    const int w = b.x1 - b.x0;
    thread_local std::vector<uint8> rows; // eight rows of colours, built when first needed
    std::array<bool, 8> built{};
    for (int y = b.y0; y < b.y1; ++y) {
        uint8* row = t.pixels + static_cast<long>(y) * t.stride + b.x0;
        const uint8 bits = pat[y & 7];
        if (bits == 0xFF || bits == 0 || pen == back) {
            rasterSpan(row, w, bits ? pen : back, op);
            continue;
        }
        if (rows.size() < size_t(8) * w) rows.resize(size_t(8) * w);
        uint8* src = rows.data() + size_t(y & 7) * w;
        if (!built[y & 7]) {
            built[y & 7] = true;
            for (int i = 0; i < w; ++i)
                src[i] = static_cast<uint8>((bits >> (7 - ((b.x0 + i) & 7))) & 1 ? pen : back);
        }
        rasterSpanFrom(row, src, w, op);
    }
    rasterTouch(t);
}

bool rasterFillRow(const RasterTarget& t, int y, int xa, int xb, int pattern, int pen, int back) {
    const int by = y + t.oy;
    if (by < t.clip.y0 || by >= t.clip.y1) return false;
    const int a = std::max(xa + t.ox, t.clip.x0), b = std::min(xb + t.ox, t.clip.x1);
    if (a >= b) return false;
    if (pattern < 0 || pattern > 31) pattern = 1;
    uint8* row = t.pixels + static_cast<long>(by) * t.stride + a;
    const uint8 bits = patterns[pattern][by & 7];
    if (bits == 0xFF || bits == 0 || pen == back) {
        std::memset(row, bits ? pen : back, static_cast<size_t>(b - a));
        return true;
    }
    const KeptRows& k = keptRows(pattern, pen, back, t.clip.x1);
    std::memcpy(row, k.rows.data() + size_t(by & 7) * k.width + a, static_cast<size_t>(b - a));
    return true;
}
