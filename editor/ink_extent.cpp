// Bounds of what an object draws. Boxes keep their pens inside their corners
// and circles their ovals within a pixel of them; a line's pen and a double
// line's second stroke stand out beside it; a text's bound comes from its
// measured width and cell height, since its glyphs reach beyond its box. Each
// margin has a pixel or two to spare.
#include "editor/ink_extent.h"

#include <algorithm>
#include <cstring>

#include "editor/rendering.h"
#include "kit/kit.h"

namespace {

constexpr int32 far = 1 << 30;
constexpr PixelBox everywhere = {-far, -far, far, far};
// Beyond this the drawing routines' 16-bit sums could wrap.
constexpr int32 safeCoordinate = 8000;

bool tooFar(const Rect& r) {
    const int32 v[4] = {r.left, r.top, r.right, r.bottom};
    for (int32 c : v)
        if (c < -safeCoordinate || c > safeCoordinate) return true;
    return false;
}

PixelBox around(const Rect& r, int32 margin) {
    return {std::min<int32>(r.left, r.right) - margin, std::min<int32>(r.top, r.bottom) - margin,
            std::max<int32>(r.left, r.right) + margin + 1,
            std::max<int32>(r.top, r.bottom) + margin + 1};
}

PixelBox unite(const PixelBox& a, const PixelBox& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// The text's characters as drawTextObject lays them out: measured with the
// same face, font and cell. The kit inks a run only within half a cell's
// height and two pixels around its cells.
PixelBox textExtent(const std::string& text, const Rect& c, bool emphasis) {
    const PixelBox frame = around(c, 1);
    const size_t n = std::strlen(text.c_str());
    if (n == 0) return frame;
    KitPort saved;
    kitSavePort(&saved);
    kitTextStyle(emphasis ? kitFaceProportional | kitFaceBold | kitFaceItalic | kitFaceUnderline
                          : kitFacePlain);
    kitSetFont(kitFontRomanTriplex());
    const Point cell = textCell(n, c);
    kitTextSize(cell.x, cell.y);
    const int32 height = kitFontCellHeight();
    int32 width = 0;
    char piece[128];
    for (size_t from = 0; from < n; from += 127) {
        const size_t count = std::min<size_t>(127, n - from);
        std::memcpy(piece, text.c_str() + from, count);
        piece[count] = '\0';
        width += kitTextWidth(piece);
    }
    kitRestorePort(&saved);
    if (width >= 32767) return everywhere;     // the measure saturates there
    const int32 top = c.bottom - (height - 1); // standing on the box's bottom edge
    const int32 margin = height / 2 + 3;
    return unite(frame,
                 {c.left - margin, top - margin, c.left + width + margin, top + height + margin});
}

} // namespace

bool boxesMeet(const PixelBox& a, const PixelBox& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

PixelBox inkExtent(const View& view, const FormObject& o) {
    const Rect c = inchesToPixels(view, inchesOf(o));
    if (tooFar(c)) return everywhere;
    switch (o.kind) {
    case ObjectKind::box:
        return around(c, 2);
    case ObjectKind::circle:
        return around(c, 2);
    case ObjectKind::line: {
        const int16 s = static_cast<int16>(o.lineStyle);
        const int32 pen = s >= 5 && s <= 11 ? s - 3 : 1;
        return around(c, pen / 2 + 1 + pen + 1); // the second stroke and its pen
    }
    case ObjectKind::text:
        return textExtent(o.text, c, o.emphasis);
    }
    return everywhere;
}

PixelBox marksExtent(const View& view, const FormObject& o) {
    const Rect p = pixelRect(view, o);
    if (tooFar(p)) return everywhere;
    // The marks lie inside the rectangle, or within a mark's size of its
    // corners when it is not ordered.
    const bool ordered = p.left <= p.right && p.top <= p.bottom;
    return around(p, ordered ? 1 : 11);
}
