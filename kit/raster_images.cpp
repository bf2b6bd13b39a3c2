// Images in the VGA's planar exchange format: a 12-byte header (width, height,
// 0, bytes per plane row, bits per pixel, planes as little-endian 16-bit fields
// at 0, 2, 4, 6, 8, 10) and then each row as its 4 planes one after another,
// leftmost pixel in the highest bit; plane p holds bit p of the colour index.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "kit/raster_internal.h"

namespace {
constexpr int headerSize = 12;
constexpr int planeCount = 4;

int rowBytes(int width) {
    return (width + 7) / 8;
}

void put16(uint8* p, int v) {
    p[0] = static_cast<uint8>(v & 0xFF);
    p[1] = static_cast<uint8>((v >> 8) & 0xFF);
}
int get16(const uint8* p) {
    return p[0] | (p[1] << 8);
}
} // namespace

// A rectangle with no width or height still needs its header.
int32 kitImageSize(const Rect* r) {
    if (!r) return headerSize;
    const int w = std::max(0, r->right - r->left), h = std::max(0, r->bottom - r->top);
    const int64_t n = headerSize + int64_t{planeCount} * rowBytes(w) * h;
    return static_cast<int32>(std::min<int64_t>(n, INT32_MAX));
}

// Pixels outside the bitmap read as 0; a buffer too small for the whole image
// is left untouched.
void kitReadImage(const Rect* r, void* buffer, int32 bufferSize) {
    if (!r || !buffer || bufferSize < kitImageSize(r)) return;
    const KitPort* port = kitGetPort();
    const KitBitmap* bm = port->bitmap ? port->bitmap : kitScreenBitmap();
    const int w = std::max(0, r->right - r->left), h = std::max(0, r->bottom - r->top);
    const int bpr = rowBytes(w);
    auto* out = static_cast<uint8*>(buffer);
    std::memset(out, 0, static_cast<size_t>(kitImageSize(r)));
    put16(out, w);
    put16(out + 2, h);
    put16(out + 6, bpr);
    put16(out + 8, 1);
    put16(out + 10, planeCount);
    const int sx = r->left + port->origin.x, sy = r->top + port->origin.y;
    for (int y = 0; y < h; ++y) {
        const int by = sy + y;
        if (!bm->pixels || by < 0 || by >= bm->height) continue;
        uint8* row = out + headerSize + static_cast<size_t>(y) * planeCount * bpr;
        for (int x = 0; x < w; ++x) {
            const int bx = sx + x;
            if (bx < 0 || bx >= bm->width) continue;
            const int c = bm->pixels[static_cast<long>(by) * bm->width + bx];
            for (int p = 0; p < planeCount; ++p)
                if (c & (1 << p)) row[p * bpr + x / 8] |= static_cast<uint8>(0x80 >> (x % 8));
        }
    }
}

// The image keeps the size its header gives and goes with its top left at the
// rectangle's top left, clipped by the port and combined by the raster
// operation. Only the rows the buffer holds completely are drawn; a header that
// is not 1 bit in 4 planes draws nothing.
void kitWriteImage(const Rect* r, const void* buffer, int32 bufferSize) {
    if (!r || !buffer || bufferSize < headerSize) return;
    const auto* in = static_cast<const uint8*>(buffer);
    const int w = get16(in), h = get16(in + 2), bpr = get16(in + 6);
    if (get16(in + 8) != 1 || get16(in + 10) != planeCount || bpr == 0) return;
    const int64_t rowSize = int64_t{planeCount} * bpr;
    const int rows = static_cast<int>(std::min<int64_t>(h, (bufferSize - headerSize) / rowSize));
    const int width = std::min(w, bpr * 8);
    RasterTarget t = rasterTarget();
    if (!t.ok() || rows <= 0 || width <= 0) return;
    const int op = kitGetPort()->rasterOp;
    const int sx = r->left + t.ox, sy = r->top + t.oy;
    const RasterBox b = rasterIntersect({sx, sy, sx + width, sy + rows}, t.clip);
    if (b.empty()) return;
    for (int by = b.y0; by < b.y1; ++by) {
        const uint8* row = in + headerSize + static_cast<size_t>(by - sy) * rowSize;
        uint8* dst = t.pixels + static_cast<long>(by) * t.stride;
        for (int bx = b.x0; bx < b.x1; ++bx) {
            const int x = bx - sx;
            int c = 0;
            for (int p = 0; p < planeCount; ++p)
                if (row[p * bpr + x / 8] & (0x80 >> (x % 8))) c |= 1 << p;
            dst[bx] = static_cast<uint8>(rasterCombine(dst[bx], c, op));
        }
    }
    rasterTouch(t);
}
