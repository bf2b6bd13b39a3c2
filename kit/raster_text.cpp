// Text in the three fonts. Face bits: 1 bold (each pixel doubled one column to
// the right), 2 italic (rows slanted right above the base line), 4 underline
// (the row below the base line), 0x80 proportional spacing. Proportional
// bitmap glyphs advance by their inked width plus one column (plus one when
// bold), blank ones by the font's space width; fixed ones by the cell width.
// The stroke font scales into the kitTextSize cell: fixed glyphs are centred
// in cells that advance by its width, proportional ones advance by their own
// scaled width. The pen ends at the right end of what was drawn. Vertical
// alignment "middle" puts the row halfway between the cell's top and the base
// line on the pen (row 3 of the 8 x 8 font), so capitals and digits centre on it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "kit/glyph_cache.h"
#include "kit/raster_fonts.h"
#include "kit/raster_internal.h"

namespace {
constexpr int maxTextLength = 127;
constexpr int faceBold = kitFaceBold, faceItalic = kitFaceItalic, faceUnderline = kitFaceUnderline,
              faceProportional = kitFaceProportional;

struct Metrics {
    const KitFont* font;
    bool stroke;
    int face;
    int cellW, cellH, baseline;
    double sx = 1, sy = 1; // stroke: pixels per font unit
};

Metrics metrics() {
    const KitPort* p = kitGetPort();
    Metrics m{};
    m.font = p->font ? p->font : &kitBuiltinFont;
    m.stroke = m.font->stroke;
    m.face = p->textFace;
    if (!m.stroke) {
        m.cellW = m.font->cellWidth;
        m.cellH = m.font->cellHeight;
        m.baseline = m.font->baseline;
        return m;
    }
    const int span = std::max(1, m.font->unitsBottom - m.font->unitsTop);
    m.cellW = p->textSize.x > 0 ? p->textSize.x : m.font->unitsWidth;
    m.cellH = p->textSize.y > 0 ? p->textSize.y : span + 1;
    m.cellW = std::min(m.cellW, 4 * kitScreenWidth);
    m.cellH = std::min(m.cellH, 4 * kitScreenHeight);
    m.sx = double(m.cellW) / std::max<int>(1, m.font->unitsWidth);
    m.sy = double(m.cellH - 1) / span;
    m.baseline = int(std::lround((m.font->unitsBaseline - m.font->unitsTop) * m.sy));
    return m;
}

// floor() for values within int range, without a library call: truncation
// rounds toward zero, one less below zero unless already whole.
int floorInt(double v) {
    const int i = static_cast<int>(v);
    return i - (v < i ? 1 : 0);
}

int glyphIndex(const KitFont* f, uint8 c) {
    const int i = c - f->firstChar;
    return i >= 0 && i < f->charCount ? i : -1;
}

int advance(const Metrics& m, uint8 c) {
    const bool prop = (m.face & faceProportional) != 0;
    const int bold = (m.face & faceBold) ? 1 : 0;
    const int g = glyphIndex(m.font, c);
    if (!m.stroke) {
        if (!prop) return m.cellW;
        if (g < 0 || m.font->inkWidth[g] == 0) return m.font->spaceWidth;
        return m.font->inkWidth[g] + 1 + bold;
    }
    if (!prop) return m.cellW;
    if (g < 0) return int(std::lround(m.cellW / 2.0));
    return int(std::lround((m.font->rightBearing[g] - m.font->leftBearing[g]) * m.sx)) + bold;
}

int clampLength(const char* text) {
    if (!text) return 0;
    int n = 0;
    while (n < maxTextLength && text[n])
        ++n;
    return n;
}

// Coverage of one text run in bitmap coordinates: 1 cell background, 2 ink.
// When a pixel inked twice cannot differ from one inked once and nothing lies
// beneath the ink (transparent text in an operation that does not toggle, or
// opaque text in replace mode, its background drawn first), ink goes straight
// to the pixels instead.
struct Coverage {
    RasterBox box;
    std::vector<uint8> cells;
    uint8* direct = nullptr; // the pixels, when drawing directly
    int stride = 0, pen = 0, op = 0;
    bool replace = false; // direct, and ink becomes the pen colour whatever lies beneath
    uint8* at(int x, int y) {
        if (x < box.x0 || x >= box.x1 || y < box.y0 || y >= box.y1) return nullptr;
        return &cells[size_t(y - box.y0) * (box.x1 - box.x0) + (x - box.x0)];
    }
    void ink(int x, int y) {
        if (x < box.x0 || x >= box.x1 || y < box.y0 || y >= box.y1) return;
        if (direct) {
            uint8& d = direct[long(y) * stride + x];
            d = uint8(rasterCombine(d, pen, op));
        } else {
            cells[size_t(y - box.y0) * (box.x1 - box.x0) + (x - box.x0)] = 2;
        }
    }
};

struct Painter {
    const Metrics& m;
    Coverage& cov;
    int top; // bitmap row of the cell's top
    int slant(int y) const {
        if (!(m.face & faceItalic)) return 0;
        const int d = m.baseline - (y - top);
        // Constant divisors, so no division instruction.
        if (m.stroke) return d >= 0 ? d / 4 : -((-d + 3) / 4);
        return d >= 0 ? d / 3 : -((-d + 2) / 3);
    }
    void ink(int x, int y) {
        cov.ink(x, y);
        if (m.face & faceBold) cov.ink(x + 1, y);
    }
    void inkSlanted(int x, int y) { ink(x + slant(y), y); }
    void line(int x0, int y0, int x1, int y1) { // slanted end points, then straight
        x0 += slant(y0);
        x1 += slant(y1);
        const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        const int bold = (m.face & faceBold) ? 1 : 0;
        const RasterBox& b = cov.box;
        if (cov.replace && std::min(x0, x1) >= b.x0 && std::max(x0, x1) + bold < b.x1 &&
            std::min(y0, y1) >= b.y0 && std::max(y0, y1) < b.y1) {
            // Inside the run's box throughout: the same walk with a pointer, no tests.
            uint8* p = cov.direct + long(y0) * cov.stride + x0;
            uint8* const end = cov.direct + long(y1) * cov.stride + x1;
            const long rowStep = sy * long(cov.stride);
            const uint8 c = uint8(cov.pen);
            for (;;) {
                p[0] = c;
                p[bold] = c;
                if (p == end) return;
                const int e2 = 2 * err;
                if (e2 >= dy) err += dy, p += sx;
                if (e2 <= dx) err += dx, p += rowStep;
            }
        }
        for (int guard = 0; guard < 1 << 16; ++guard) {
            ink(x0, y0);
            if (x0 == x1 && y0 == y1) break;
            const int e2 = 2 * err;
            if (e2 >= dy) err += dy, x0 += sx;
            if (e2 <= dx) err += dx, y0 += sy;
        }
    }
};

// ---- the glyph pixel cache
// A stroke glyph's pixels, relative to its cell's top and the whole part of its
// x origin, depend only on the glyph, the cell size, bold and italic, and the
// fraction of that origin (rows are whole pixels from the cell's top). So they
// are kept as row runs under that key and drawn as spans. The fraction is
// keyed to 2^-32. A point within 1e-9 of a rounding edge may round either way
// at origins of that fraction (the rounding error of the sum depends on the
// origin's size): such points are rounded the old way at each draw, and the
// shape is kept for each way they came out.
constexpr int cachedCellMax = 256; // larger cells are drawn point by point
constexpr double roundingMargin = 1e-9;
constexpr double fractionSteps = 4294967296.0;
constexpr double cachedOriginMax = 1e5; // keeps the origin's rounding error far below the margin

// The glyph's points, scaled and rounded to pixels with the cell's top at row 0
// and x origin `ox` (the caller's or the cache's); with `nearEdge`, the points
// within the margin of a rounding edge.
void scalePoints(const Metrics& m, int g, double ox, std::vector<int>& scaled,
                 std::vector<GlyphCheck>* nearEdge = nullptr) {
    const KitFont* f = m.font;
    const int first = f->strokeOffsets[g], count = f->strokeOffsets[g + 1] - first;
    if (scaled.size() < size_t(2) * count) scaled.resize(size_t(2) * count);
    const int8* pts = f->points + 2 * first;
    const double sx = m.sx, sy = m.sy;
    const int top = f->unitsTop;
    // In one loop the compiler can vectorise (pen lifts are scaled too, and skipped later).
    for (int i = 0; i < count; ++i) {
        scaled[2 * i] = floorInt(ox + pts[2 * i] * sx + 0.5);
        scaled[2 * i + 1] = floorInt((pts[2 * i + 1] - top) * sy + 0.5);
    }
    if (nearEdge)
        for (int i = 0; i < count; ++i) {
            if (pts[2 * i] == penUp) continue;
            const double v = ox + pts[2 * i] * sx + 0.5;
            if (v - scaled[2 * i] < roundingMargin || scaled[2 * i] + 1 - v < roundingMargin)
                nearEdge->push_back({i, scaled[2 * i]});
        }
}

// The strokes between the scaled points, as the pen walks them.
void strokePoints(Painter& pt, const KitFont* f, int g, const std::vector<int>& scaled) {
    const int first = f->strokeOffsets[g], count = f->strokeOffsets[g + 1] - first;
    const int8* pts = f->points + 2 * first;
    bool down = false;
    int lx = 0, ly = 0;
    for (int i = 0; i < count; ++i) {
        if (pts[2 * i] == penUp) {
            down = false;
            continue;
        }
        const int nx = scaled[2 * i], ny = pt.top + scaled[2 * i + 1];
        if (down) pt.line(lx, ly, nx, ny);
        lx = nx, ly = ny, down = true;
    }
}

// Walks the strokes once into a coverage of their own and keeps its rows.
GlyphShape buildShape(const Metrics& m, int g, const std::vector<int>& scaled) {
    GlyphShape shape;
    const KitFont* f = m.font;
    const int first = f->strokeOffsets[g], count = f->strokeOffsets[g + 1] - first;
    Coverage cov;
    cov.box = {0, 0, 0, 0};
    Painter pt{m, cov, 0};
    bool any = false;
    for (int i = 0; i < count; ++i) {
        if (f->points[2 * (first + i)] == penUp) continue;
        const int y = scaled[2 * i + 1], x = scaled[2 * i] + pt.slant(y);
        if (!any) cov.box = {x, y, x + 1, y + 1};
        any = true;
        cov.box = {std::min(cov.box.x0, x), std::min(cov.box.y0, y), std::max(cov.box.x1, x + 2),
                   std::max(cov.box.y1, y + 1)};
    }
    if (!any) return shape;
    const int w = cov.box.x1 - cov.box.x0;
    cov.cells.assign(size_t(w) * (cov.box.y1 - cov.box.y0), 0);
    strokePoints(pt, f, g, scaled);
    for (int y = cov.box.y0; y < cov.box.y1; ++y) {
        const uint8* row = &cov.cells[size_t(y - cov.box.y0) * w];
        for (int i = 0; i < w;) {
            if (!row[i]) {
                ++i;
                continue;
            }
            int end = i;
            while (end < w && row[end])
                ++end;
            shape.runs.push_back({int16(y), int16(cov.box.x0 + i), int16(cov.box.x0 + end - 1)});
            shape.box = shape.runs.size() == 1
                            ? RasterBox{cov.box.x0 + i, y, cov.box.x0 + end, y + 1}
                            : RasterBox{std::min(shape.box.x0, cov.box.x0 + i), shape.box.y0,
                                        std::max(shape.box.x1, cov.box.x0 + end), y + 1};
            i = end;
        }
    }
    return shape;
}

// The kept shape for a glyph at origin ox, or nullptr when it is drawn point by point.
const GlyphShape* cachedShape(const Metrics& m, int g, double ox, int whole) {
    // Only the kit's own stroke font: a font of the caller's could be freed
    // and another made at the same address.
    if (rasterReferenceDrawing() || m.font != &kitRomanTriplexFont || m.cellW > cachedCellMax ||
        m.cellH > cachedCellMax || !(std::abs(ox) < cachedOriginMax))
        return nullptr;
    const int64_t fraction = std::llround((ox - whole) * fractionSteps);
    GlyphCache& cache = glyphCache();
    const GlyphKey key{m.font, g, m.cellW, m.cellH, m.face & (faceBold | faceItalic), fraction};
    GlyphEntry* e = cache.find(key);
    thread_local std::vector<int> scaled;
    if (e == nullptr) {
        auto made = std::make_unique<GlyphEntry>();
        scalePoints(m, g, double(fraction) / fractionSteps, scaled, &made->checks);
        made->tooMany = made->checks.size() > 32;
        e = cache.insert(key, std::move(made));
        if (e == nullptr) return nullptr; // no room while the pool draws
    }
    if (e->tooMany) return nullptr;
    const int8* pts = m.font->points + 2 * m.font->strokeOffsets[g];
    uint64_t moved = 0;
    for (size_t i = 0; i < e->checks.size(); ++i) {
        const GlyphCheck& c = e->checks[i];
        const int d = floorInt(ox + pts[2 * c.point] * m.sx + 0.5) - whole - c.column;
        if (d < -1 || d > 1) return nullptr;
        moved |= uint64_t(d < 0 ? 1 : d > 0 ? 2 : 0) << (2 * i);
    }
    if (const GlyphShape* kept = e->shapeFor(moved)) return kept;
    // The points at the key's fraction again (the same sums as when the entry
    // was made), moved as the checked points came out.
    scalePoints(m, g, double(fraction) / fractionSteps, scaled);
    for (size_t i = 0; i < e->checks.size(); ++i) {
        const int d = int((moved >> (2 * i)) & 3);
        scaled[2 * size_t(e->checks[i].point)] += d == 1 ? -1 : d == 2 ? 1 : 0;
    }
    // Drawn from the thread's own when the cache does not keep it (no room
    // while the pool draws, or no slot left).
    thread_local std::unique_ptr<GlyphShape> shape;
    shape = std::make_unique<GlyphShape>(buildShape(m, g, scaled));
    shape->moved = moved;
    if (const GlyphShape* kept = cache.addShape(*e, shape)) return kept;
    return shape.get();
}

// Columns xa..xb of a row in one colour, a word at a time: short runs, too
// short for memset, stored as overlapping words from both ends.
inline void fillRun(uint8* p, int xa, int xb, uint8 colour) {
    const int n = xb - xa + 1;
    p += xa;
    const uint64_t word = colour * 0x0101010101010101ull;
    if (n >= 8) {
        for (int i = 0; i + 8 < n; i += 8)
            std::memcpy(p + i, &word, 8);
        std::memcpy(p + n - 8, &word, 8);
    } else if (n >= 4) {
        const uint32_t w = uint32_t(word);
        std::memcpy(p, &w, 4);
        std::memcpy(p + n - 4, &w, 4);
    } else if (n >= 2) {
        const uint16_t w = uint16_t(word);
        std::memcpy(p, &w, 2);
        std::memcpy(p + n - 2, &w, 2);
    } else if (n == 1) {
        *p = colour;
    }
}

void drawShape(Coverage& cov, const GlyphShape& shape, int x0, int top) {
    const RasterBox& b = cov.box;
    if (cov.replace && shape.box.x0 + x0 >= b.x0 && shape.box.x1 + x0 <= b.x1 &&
        shape.box.y0 + top >= b.y0 && shape.box.y1 + top <= b.y1) {
        // Inside the run's box throughout; the runs are short, too short for memset.
        const uint8 colour = uint8(cov.pen);
        uint8* const origin = cov.direct + long(top) * cov.stride + x0;
        for (const GlyphRun& r : shape.runs)
            fillRun(origin + long(r.dy) * cov.stride, r.xa, r.xb, colour);
        return;
    }
    const int w = b.x1 - b.x0;
    for (const GlyphRun& r : shape.runs) {
        const int y = top + r.dy;
        if (y < b.y0 || y >= b.y1) continue;
        const int xa = std::max(x0 + r.xa, b.x0), xb = std::min(x0 + r.xb + 1, b.x1);
        if (xa >= xb) continue;
        if (cov.direct)
            rasterSpan(cov.direct + long(y) * cov.stride + xa, xb - xa, cov.pen, cov.op);
        else
            std::memset(&cov.cells[size_t(y - b.y0) * w + (xa - b.x0)], 2, size_t(xb - xa));
    }
}

// Whether a stroke glyph at origin ox may ink a column of the box: its points'
// extremes scaled, with a column or two for the rounding and bold and the
// italic slant of its highest and lowest rows.
bool glyphMayReach(const Metrics& m, int g, double ox, const RasterBox& box) {
    const KitFont* f = m.font;
    const int first = f->strokeOffsets[g], count = f->strokeOffsets[g + 1] - first;
    const int8* pts = f->points + 2 * first;
    int lo = 127, hi = -128, top = 127, bottom = -128;
    for (int i = 0; i < count; ++i) {
        if (pts[2 * i] == penUp) continue;
        lo = std::min<int>(lo, pts[2 * i]), hi = std::max<int>(hi, pts[2 * i]);
        top = std::min<int>(top, pts[2 * i + 1]), bottom = std::max<int>(bottom, pts[2 * i + 1]);
    }
    if (lo > hi) return false; // no points, no ink
    int slant = 0;
    if (m.face & faceItalic) {
        const int rowTop = floorInt((top - f->unitsTop) * m.sy + 0.5) - 1;
        const int rowBottom = floorInt((bottom - f->unitsTop) * m.sy + 0.5) + 1;
        slant = std::max(std::abs(m.baseline - rowTop), std::abs(m.baseline - rowBottom)) / 4 + 2;
    }
    const double left = ox + lo * m.sx - 3 - slant, right = ox + hi * m.sx + 4 + slant;
    return right >= box.x0 && left < box.x1;
}

void drawGlyph(Painter& pt, uint8 c, int x, int adv) {
    const Metrics& m = pt.m;
    const KitFont* f = m.font;
    const int g = glyphIndex(f, c);
    if (g >= 0 && !m.stroke) {
        const bool prop = (m.face & faceProportional) != 0;
        const int from = f->offsets[g] + (prop ? f->inkLeft[g] : 0);
        const int to = prop && f->inkWidth[g] ? from + f->inkWidth[g] : f->offsets[g + 1];
        for (int row = 0; row < f->cellHeight; ++row)
            for (int col = from; col < to; ++col)
                if ((f->strip[row * f->stripRowBytes + col / 8] >> (7 - col % 8)) & 1)
                    pt.inkSlanted(x + col - from, pt.top + row);
    } else if (g >= 0) {
        const bool prop = (m.face & faceProportional) != 0;
        const double left = f->leftBearing[g], right = f->rightBearing[g];
        const double ox = prop ? x - left * m.sx : x + m.cellW / 2.0 - (left + right) / 2 * m.sx;
        const int whole = std::abs(ox) < cachedOriginMax ? int(std::floor(ox)) : 0;
        if (!rasterReferenceDrawing() && !glyphMayReach(m, g, ox, pt.cov.box)) {
            // Beside the clip, as in a band or a small part of the window.
        } else if (const GlyphShape* shape = cachedShape(m, g, ox, whole)) {
            drawShape(pt.cov, *shape, whole, pt.top);
        } else {
            thread_local std::vector<int> scaled;
            scalePoints(m, g, ox, scaled);
            strokePoints(pt, f, g, scaled);
        }
    }
    if (m.face & faceUnderline) {
        const int thick = m.stroke ? std::max(1, m.cellH / 20) : 1;
        const int row = pt.top + std::min(m.baseline + 1, m.cellH - 1);
        for (int t = 0; t < thick; ++t)
            for (int i = 0; i < adv; ++i)
                pt.cov.ink(x + i, row + t);
    }
}

void drawRun(const uint8* text, int n) {
    KitPort* p = kitGetPort();
    const Metrics m = metrics();
    int width = 0;
    for (int i = 0; i < n; ++i)
        width += advance(m, text[i]);
    int x0 = p->pen.x;
    if (p->textAlignH == 1) x0 -= width / 2;
    if (p->textAlignH == 2) x0 -= width;
    int top = p->pen.y - m.baseline;
    if (p->textAlignV == 1) top = p->pen.y - (m.cellH - 1);
    if (p->textAlignV == 2) top = p->pen.y - m.baseline / 2;
    if (p->textAlignV == 3) top = p->pen.y;
    p->pen.x = static_cast<int16>(std::clamp(x0 + width, -32768, 32767));

    RasterTarget t = rasterTarget();
    if (!t.ok() || n == 0) return;
    const int bx = x0 + t.ox, by = top + t.oy, margin = m.cellH / 2 + 2;
    Coverage cov;
    cov.box = rasterIntersect(
        {bx - margin, by - margin, bx + width + margin, by + m.cellH + margin}, t.clip);
    if (cov.box.empty()) return;
    const bool transparent = (p->rasterOp & 16) || p->textMode == 16;
    const int pen = rasterColour(p->penColour), back = rasterColour(p->backColour);
    if (rasterIdempotent(p->rasterOp) && (transparent || (p->rasterOp & 15) == kitOpReplace)) {
        cov.direct = t.pixels;
        cov.stride = t.stride;
        cov.pen = pen;
        cov.op = p->rasterOp;
        cov.replace = rasterReplaces(p->rasterOp);
        const RasterBox cells = rasterIntersect({bx, by, bx + width, by + m.cellH}, cov.box);
        if (!transparent && !cells.empty())
            for (int y = cells.y0; y < cells.y1; ++y)
                rasterSpan(t.pixels + long(y) * t.stride + cells.x0, cells.x1 - cells.x0, back,
                           p->rasterOp);
    } else {
        cov.cells.assign(size_t(cov.box.x1 - cov.box.x0) * (cov.box.y1 - cov.box.y0), 0);
        if (!transparent)
            for (int y = by; y < by + m.cellH; ++y)
                for (int x = bx; x < bx + width; ++x)
                    if (uint8* c = cov.at(x, y)) *c = 1;
    }
    Painter pt{m, cov, by};
    int x = bx;
    for (int i = 0; i < n; ++i) {
        const int adv = advance(m, text[i]);
        drawGlyph(pt, text[i], x, adv);
        x += adv;
    }
    const int w = cov.box.x1 - cov.box.x0;
    if (!cov.direct)
        for (int y = cov.box.y0; y < cov.box.y1; ++y) {
            uint8* row = t.pixels + long(y) * t.stride;
            const uint8* c = &cov.cells[size_t(y - cov.box.y0) * w];
            for (int i = 0; i < w; ++i)
                if (c[i])
                    row[cov.box.x0 + i] = uint8(
                        rasterCombine(row[cov.box.x0 + i], c[i] == 2 ? pen : back, p->rasterOp));
        }
    rasterTouch(t);
}
} // namespace

const KitFont* kitFontSys5x8() {
    return &kitSys5x8Font;
}
const KitFont* kitFontRomanTriplex() {
    return &kitRomanTriplexFont;
}

void kitSetFont(const KitFont* font) {
    kitGetPort()->font = font;
}
void kitTextStyle(int16 face) {
    kitGetPort()->textFace = face;
}
void kitTextMode(int16 mode) {
    kitGetPort()->textMode = mode;
}
void kitTextAlign(int16 h, int16 v) {
    KitPort* p = kitGetPort();
    p->textAlignH = h >= 0 && h <= 2 ? h : 0;
    p->textAlignV = v >= 0 && v <= 3 ? v : 0;
}
// Sizes below 1 are raised to 1; bitmap fonts ignore the size.
void kitTextSize(int16 w, int16 h) {
    kitGetPort()->textSize = {std::max<int16>(w, 1), std::max<int16>(h, 1)};
}

void kitDrawText(const char* text) {
    drawRun(reinterpret_cast<const uint8*>(text), clampLength(text));
}

void kitDrawChar(uint8 c) {
    drawRun(&c, 1);
}

// The symbols are a font of their own with the built-in font's metrics, so a
// symbol is that font's glyph drawn as one character.
void kitDrawSymbol(KitSymbol s) {
    KitPort* p = kitGetPort();
    const KitFont* font = p->font;
    p->font = &kitBuiltinSymbols;
    const uint8 c = static_cast<uint8>(s);
    drawRun(&c, 1);
    p->font = font;
}

int16 kitTextWidth(const char* text) {
    const Metrics m = metrics();
    const int n = clampLength(text);
    int w = 0;
    for (int i = 0; i < n; ++i)
        w += advance(m, static_cast<uint8>(text[i]));
    return static_cast<int16>(std::min(w, 32767));
}

int16 kitCharWidth(uint8 c) {
    return static_cast<int16>(std::min(advance(metrics(), c), 32767));
}

void kitGetPen(Point* p) {
    if (p) *p = kitGetPort()->pen;
}

int16 kitFontCellHeight() {
    return static_cast<int16>(metrics().cellH);
}
int16 kitFontCellWidth() {
    return static_cast<int16>(metrics().cellW);
}
int16 kitFontDescent() {
    const Metrics m = metrics();
    return static_cast<int16>(std::max(0, m.cellH - 1 - m.baseline));
}
int16 kitFontLineSpacing() {
    const Metrics m = metrics();
    return static_cast<int16>(m.stroke ? m.cellH + std::max(1, m.cellH / 8) : m.font->lineSpacing);
}
