// The page's drawing. A box's outline lies inside the box, its outer edge on
// the box's inches, as the designer keeps wide pens inside a box; a line is
// centred on its row or column and runs exactly between its ends.
#include "print/page_drawing.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "kit/code_page_437.h"
#include "print/cp437.h"
#include "print/paper_pens.h"

namespace {

// Turns a page's recorded calls into filled shapes and glyphs, working in inches; pen widths and
// the type size are in points and are multiplied by 1/72. drawPrintedPage sets colour and font
// options, then passes each call to drawText, drawLine or drawBox. Solid and double strokes are
// filled as areas, so their edges fall on computed coordinates, while dashes go through cairo's
// stroke. The context must already be scaled to inches, and the fonts must be open, since faceFor
// gives no face before that and the texts would be left out.
constexpr double point = 1.0 / 72.0; // inches

// Positions far off the paper are drawn as if at its edge, which changes
// nothing that shows and keeps cairo's fixed-point coordinates in range.
double onPaper(double inches) {
    // The widest pen is 8 points, about 0.11 in, so the outline of an edge moved to 2 inches left
    // of or above the paper cannot reach back onto it.
    return std::clamp(inches, -2.0, letterLongSide + 2.0);
}

// The solid bands of many boxes and lines go into one path, filled once: a
// fill of its own for each call costs cairo's PDF surface about a kilobyte a
// call, while a path of thousands of crossing boxes makes the picture's scan
// conversion crawl. Everything prints black, so the union is the same ink. A
// ring's hole runs against its outline, so the non-zero rule leaves the hole
// blank and still fills where another box's band crosses it.
constexpr int callsPerFill = 64;

void fillBands(cairo_t* cr) {
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
}

// The band between the rectangle inset by `inset` and inset by `inset + width`.
void ring(cairo_t* cr, double l, double t, double r, double b, double inset, double width) {
    const double ol = l + inset, ot = t + inset, orr = r - inset, ob = b - inset;
    if (orr <= ol || ob <= ot) return;
    cairo_rectangle(cr, ol, ot, orr - ol, ob - ot);
    const double il = ol + width, it = ot + width, ir = orr - width, ib = ob - width;
    if (ir > il && ib > it) {
        cairo_move_to(cr, il, it);
        cairo_line_to(cr, il, ib);
        cairo_line_to(cr, ir, ib);
        cairo_line_to(cr, ir, it);
        cairo_close_path(cr);
    }
}

// Sets up the pen without drawing; the caller strokes its own path and then clears the pattern.
// Cairo measures dashes in user units, hence the conversion to inches.
void dashes(cairo_t* cr, const PaperPen& pen) {
    const double pattern[2] = {pen.dashOn * point, pen.dashOff * point};
    cairo_set_dash(cr, pattern, 2, 0);
    cairo_set_line_width(cr, pen.width * point);
    // Butt caps keep the gaps open: square caps add half the pen width at both ends of a dash,
    // which at width 1 would close a 1-point gap.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
}

void drawBox(cairo_t* cr, const PageCall& c) {
    const PaperPen pen = paperPen(c.style, false);
    const double l = onPaper(std::min(c.left, c.right)), r = onPaper(std::max(c.left, c.right));
    const double t = onPaper(std::min(c.top, c.bottom)), b = onPaper(std::max(c.top, c.bottom));
    switch (pen.kind) {
    case StrokeKind::none:
        break;
    case StrokeKind::solid:
        ring(cr, l, t, r, b, 0, pen.width * point);
        break;
    case StrokeKind::doubled:
        ring(cr, l, t, r, b, 0, pen.width * point);
        ring(cr, l, t, r, b, (pen.width + pen.gap) * point, pen.width * point);
        break;
    case StrokeKind::dashed: {
        const double half = pen.width * point / 2;
        if (r - l <= 2 * half || b - t <= 2 * half) break;
        fillBands(cr);
        cairo_rectangle(cr, l + half, t + half, r - l - 2 * half, b - t - 2 * half);
        dashes(cr, pen);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        break;
    }
    }
}

// A band across a line: `from` and `to` along it, `near` and `far` across it,
// measured from its row (horizontal) or column (vertical).
void band(cairo_t* cr, bool vertical, double at, double from, double to, double near, double far) {
    if (vertical)
        cairo_rectangle(cr, at + near, from, far - near, to - from);
    else
        cairo_rectangle(cr, from, at + near, to - from, far - near);
}

void drawLine(cairo_t* cr, const PageCall& c, bool vertical) {
    const PaperPen pen = paperPen(c.style, true);
    const double at = onPaper(vertical ? c.left : c.top);
    const double a = onPaper(vertical ? c.top : c.left), z = onPaper(vertical ? c.bottom : c.right);
    const double from = std::min(a, z), to = std::max(a, z);
    if (to <= from) return;
    const double w = pen.width * point;
    switch (pen.kind) {
    case StrokeKind::none:
        return;
    case StrokeKind::solid:
        band(cr, vertical, at, from, to, -w / 2, w / 2);
        break;
    case StrokeKind::doubled: {
        const double g = pen.gap * point / 2;
        band(cr, vertical, at, from, to, -g - w, -g);
        band(cr, vertical, at, from, to, g, g + w);
        break;
    }
    case StrokeKind::dashed:
        fillBands(cr);
        if (vertical) {
            cairo_move_to(cr, at, from);
            cairo_line_to(cr, at, to);
        } else {
            cairo_move_to(cr, from, at);
            cairo_line_to(cr, to, at);
        }
        dashes(cr, pen);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        return;
    }
}

void useFace(cairo_t* cr, cairo_font_face_t* face) {
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, pagePointSize * point);
}

// Glyphs of one face, with the characters they stand for so that a PDF
// reader can give the text back.
struct GlyphRun {
    cairo_font_face_t* face = nullptr;
    // One cluster is added with each glyph, and the clusters' byte counts add up to the length of
    // utf8. Cairo reports an error if they do not cover the text and glyphs exactly.
    std::vector<cairo_glyph_t> glyphs;
    std::vector<cairo_text_cluster_t> clusters;
    std::string utf8;
};

// The glyphs of many texts, shown one run a face: as with the bands, a show
// of its own for each text costs the PDF surface about a kilobyte a text.
constexpr std::size_t glyphsPerShow = 4096;

std::size_t glyphCount(const std::vector<GlyphRun>& runs) {
    std::size_t n = 0;
    for (const GlyphRun& run : runs)
        n += run.glyphs.size();
    return n;
}

void showGlyphs(cairo_t* cr, std::vector<GlyphRun>& runs) {
    for (const GlyphRun& run : runs) {
        useFace(cr, run.face);
        cairo_show_text_glyphs(cr, run.utf8.data(), static_cast<int>(run.utf8.size()),
                               run.glyphs.data(), static_cast<int>(run.glyphs.size()),
                               run.clusters.data(), static_cast<int>(run.clusters.size()),
                               cairo_text_cluster_flags_t(0));
    }
    runs.clear();
}

// Adds the text's glyphs to the runs.
void drawText(cairo_t* cr, const PageCall& c, double width, double height, PageFonts& fonts,
              std::vector<GlyphRun>& runs) {
    const double cell = pageCharacterPitch;
    const double n = static_cast<double>(c.text.size());
    if (c.top > height || c.top + pagePointSize * point < 0) return;
    if (c.left > width || c.left + n * cell < 0) return;
    // Only the cells that can show on the paper.
    const std::size_t first = c.left < 0 ? static_cast<std::size_t>(std::floor(-c.left / cell)) : 0;
    const std::size_t last =
        std::min(c.text.size(), static_cast<std::size_t>(std::ceil((width - c.left) / cell)) + 1);
    const double base = textBaseLine(c.top, fonts);
    for (std::size_t i = first; i < last; ++i) {
        const char32_t u = cp437ToUnicode(static_cast<unsigned char>(c.text[i]));
        if (u == U' ') continue;
        cairo_font_face_t* face = fonts.faceFor(u);
        if (!face) continue;
        std::string one;
        appendUtf8(one, u);
        useFace(cr, face);
        cairo_glyph_t* glyphs = nullptr;
        int count = 0;
        const double x = c.left + static_cast<double>(i) * cell;
        if (cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), x, base, one.data(),
                                             static_cast<int>(one.size()), &glyphs, &count, nullptr,
                                             nullptr, nullptr) != CAIRO_STATUS_SUCCESS)
            continue;
        if (count == 1) {
            auto run = std::find_if(runs.begin(), runs.end(),
                                    [face](const GlyphRun& r) { return r.face == face; });
            if (run == runs.end()) run = runs.insert(runs.end(), GlyphRun{face, {}, {}, {}});
            glyphs[0].x = x;
            glyphs[0].y = base;
            run->glyphs.push_back(glyphs[0]);
            run->clusters.push_back({static_cast<int>(one.size()), 1});
            run->utf8 += one;
        }
        cairo_glyph_free(glyphs);
    }
}

} // namespace

double textBaseLine(double row, PageFonts& fonts) {
    cairo_surface_t* none = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(none);
    cairo_font_options_t* options = cairo_font_options_create();
    // On this throwaway surface one unit is one pixel and stands for an inch. Hinted metrics could
    // round the ascent, a fraction of an inch, to a whole unit.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    useFace(cr, fonts.primary());
    cairo_font_extents_t e{};
    cairo_font_extents(cr, &e);
    cairo_font_options_destroy(options);
    cairo_destroy(cr);
    cairo_surface_destroy(none);
    return row + e.ascent;
}

void drawPrintedPage(cairo_t* cr, const PrintedPage& page, PageFonts& fonts) {
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_font_options_t* options = cairo_font_options_create();
    // Glyphs at their drawn shapes and places, not fitted to a screen's pixels.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    const double width = pageWidth(page), height = pageHeight(page);
    cairo_new_path(cr);
    int unfilled = 0;
    std::vector<GlyphRun> runs;
    for (const PageCall& c : page.calls) {
        if (c.kind == PageCallKind::text) {
            drawText(cr, c, width, height, fonts, runs);
            if (glyphCount(runs) >= glyphsPerShow) showGlyphs(cr, runs);
        } else if (c.top == c.bottom) {
            drawLine(cr, c, false);
        } else if (c.left == c.right) {
            drawLine(cr, c, true);
        } else {
            drawBox(cr, c);
        }
        if (c.kind != PageCallKind::text && ++unfilled == callsPerFill) {
            fillBands(cr);
            unfilled = 0;
        }
    }
    fillBands(cr);
    showGlyphs(cr, runs);
    cairo_restore(cr);
}
