// The screen bitmap, the current port and the port operations. A port's drawing
// area is its rectangle (columns left..right-1, rows top..bottom-1, placed at its
// origin), cut by the clip rectangle (same convention) and by the bitmap.
#include <algorithm>
#include <array>
#include <atomic>

#include "kit/kit_internal.h"
#include "kit/raster_internal.h"
#include "kit/thread_port.h"

namespace {
struct PortState {
    std::array<uint8, kitScreenWidth * kitScreenHeight> pixels{};
    KitBitmap screen;
    KitPort defaultPort;
    KitPort* current = nullptr;
    // Threads drawing bands add their counts when their band is done, on a
    // line of its own, away from what every drawing call reads.
    alignas(64) std::atomic<uint32> generation = 1;
    bool reference = false; // kitSetReferenceDrawing
};
PortState ports;
// A thread drawing a band of a picture draws through a port of its own
// (kitUseThreadPort); others, and that thread otherwise, through ports.current.
thread_local KitPort* threadBase = nullptr;
thread_local KitPort* threadCurrent = nullptr;
thread_local uint32 threadTouches = 0; // the screen's changes drawn through it, not yet counted

void initDefaults(KitPort* port) {
    *port = KitPort{};
    port->bitmap = &ports.screen;
    port->portRect = {0, 0, kitScreenWidth, kitScreenHeight};
}

// The screen and the kit's own port exist before anybody calls kitRasterReset.
bool ensureScreen() {
    // The pointer doubles as the "already set up" flag; nothing sets it back to null.
    if (ports.current) return true;
    ports.screen.width = kitScreenWidth;
    ports.screen.height = kitScreenHeight;
    ports.screen.bitsPerPixel = 1;
    ports.screen.planes = 4;
    ports.screen.pixels = ports.pixels.data();
    initDefaults(&ports.defaultPort);
    ports.current = &ports.defaultPort;
    return true;
}
} // namespace

// Boxes that don't meet give x1 <= x0 or y1 <= y0: columns 0..10 and 20..30 become 20..10. Callers
// must test for empty before using the size.
RasterBox rasterIntersect(const RasterBox& a, const RasterBox& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

RasterTarget rasterTarget() {
    ensureScreen();
    RasterTarget t;
    const KitPort* p = kitGetPort();
    const KitBitmap* bm = p->bitmap ? p->bitmap : &ports.screen;
    if (!bm->pixels || bm->width <= 0 || bm->height <= 0) return t;
    t.ox = p->origin.x;
    t.oy = p->origin.y;
    RasterBox clip{t.ox + p->portRect.left, t.oy + p->portRect.top, t.ox + p->portRect.right,
                   t.oy + p->portRect.bottom};
    if (p->clipOn)
        clip = rasterIntersect(clip, {t.ox + p->clipRect.left, t.oy + p->clipRect.top,
                                      t.ox + p->clipRect.right, t.oy + p->clipRect.bottom});
    t.clip = rasterIntersect(clip, {0, 0, bm->width, bm->height});
    t.pixels = bm->pixels;
    t.stride = bm->width;
    return t;
}

void rasterTouch(const RasterTarget& t) {
    if (t.pixels != ports.pixels.data()) return;
    if (threadBase)
        ++threadTouches;
    else
        ports.generation.fetch_add(1, std::memory_order_relaxed);
}

void kitSetReferenceDrawing(bool on) {
    ports.reference = on;
}
bool rasterReferenceDrawing() {
    return ports.reference;
}

uint32 kitScreenGeneration() {
    return ports.generation.load(std::memory_order_relaxed);
}

void kitRasterReset() {
    ensureScreen();
    ports.pixels.fill(0);
    ports.generation.fetch_add(1, std::memory_order_relaxed);
    initDefaults(&ports.defaultPort);
    ports.current = &ports.defaultPort;
    ports.reference = false;
    rasterResetPen();
    rasterResetLines();
    rasterResetPalette();
    rasterResetError();
}

void kitInitPort(KitPort* port) {
    ensureScreen();
    if (!port) return;
    initDefaults(port);
    kitSetPort(port);
}

KitPort* kitGetPort() {
    if (threadCurrent) return threadCurrent;
    ensureScreen();
    return ports.current;
}

void kitUseThreadPort(KitPort* port) {
    ensureScreen();
    if (threadTouches) ports.generation.fetch_add(threadTouches, std::memory_order_relaxed);
    threadTouches = 0;
    threadBase = threadCurrent = port;
}

void kitSavePort(KitPort* saved) {
    if (saved) *saved = *kitGetPort();
}

// Overwrites the contents of whichever port is current now, which need not be the one that was
// saved.
void kitRestorePort(const KitPort* saved) {
    if (saved) *kitGetPort() = *saved;
}

// The clip rectangles count even with clipping off; kitClipRect zeroes its rectangle on null so
// that unclipped ports still match.
int16 kitSamePort(const KitPort* a, const KitPort* b) {
    if (!a || !b) return 0;
    auto same = [](Point p, Point q) { return p.x == q.x && p.y == q.y; };
    return a->bitmap == b->bitmap && kitEqualRects(&a->portRect, &b->portRect) &&
           same(a->origin, b->origin) && a->clipOn == b->clipOn &&
           kitEqualRects(&a->clipRect, &b->clipRect) && same(a->pen, b->pen) &&
           a->penColour == b->penColour && a->backColour == b->backColour &&
           a->rasterOp == b->rasterOp && a->fillPattern == b->fillPattern &&
           same(a->penSize, b->penSize) && a->dashStyle == b->dashStyle && a->font == b->font &&
           a->textAlignH == b->textAlignH && a->textAlignV == b->textAlignV &&
           a->textFace == b->textFace && a->textMode == b->textMode &&
           same(a->textSize, b->textSize);
}

void kitSetPort(KitPort* port) {
    ensureScreen();
    if (threadBase)
        threadCurrent = port ? port : threadBase;
    else
        ports.current = port ? port : &ports.defaultPort;
}

KitBitmap* kitScreenBitmap() {
    ensureScreen();
    return &ports.screen;
}

// nullptr attaches the screen bitmap again.
void kitPortBitmap(KitBitmap* bitmap) {
    kitGetPort()->bitmap = bitmap ? bitmap : &ports.screen;
}

void kitMovePort(int16 x, int16 y) {
    kitGetPort()->origin = {x, y};
}

void kitPortSize(int16 w, int16 h) {
    kitGetPort()->portRect = {0, 0, w, h};
}

void kitScreenRect(Rect* r) {
    if (r) *r = kitGetPort()->portRect;
}

void kitClipRect(const Rect* r) {
    KitPort* p = kitGetPort();
    p->clipOn = r != nullptr;
    p->clipRect = r ? *r : Rect{};
}

void kitPointToGlobal(Point* p) {
    if (!p) return;
    const KitPort* port = kitGetPort();
    // The sum wraps to 16 bits: 32767 + 1 gives -32768.
    p->x = static_cast<int16>(p->x + port->origin.x);
    p->y = static_cast<int16>(p->y + port->origin.y);
}

int16 kitPointInRect(const Point* p, const Rect* r) {
    if (!p || !r) return 0;
    // All four edges count as inside, unlike in fills: for left 0 and right 10, x = 10 is a hit
    // though a fill stops at column 9.
    return p->x >= r->left && p->x <= r->right && p->y >= r->top && p->y <= r->bottom;
}

int16 kitEqualRects(const Rect* a, const Rect* b) {
    if (!a || !b) return 0;
    return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
