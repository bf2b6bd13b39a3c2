// The printed page as a 300 dots-an-inch PNG: box edges, a line of each style
// family and a text's ink stand where their inches put them, within a pixel,
// with the conventions of the README (a box's outline inside the box, a line
// centred on its row or column, one screen pixel of pen a point).
#include <gtest/gtest.h>

#include <cairo.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "print/page_fonts.h"
#include "tests/print/print_run.h"

namespace {

// Prints small programs to PNG, reads the pages back and measures where the ink lies. Picture
// turns a row or column of pixels into runs of dark ones, and expectInk compares those with edges
// worked out from inches and points. The text test takes its expected edges from the font's own
// metrics, and the landscape test also reads the stored resolution through libpng. Inches times
// 300 give pixels, and a point is 300 / 72, about 4.17 of them, so most pen edges fall between
// pixels.
constexpr double dpi = 300, pt = dpi / 72; // pixels an inch, a point

// The page read back through cairo; dark = less than half white.
class Picture {
  public:
    // For a file it cannot load cairo returns a surface in an error state, not null. A test
    // therefore asserts ok() before it reads pixels, and destroying such a surface is still
    // allowed.
    explicit Picture(const std::string& path)
        : surface_(cairo_image_surface_create_from_png(path.c_str())) {}
    ~Picture() { cairo_surface_destroy(surface_); }
    // The surface is owned, and a copy would destroy it a second time.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(surface_); }
    int height() const { return cairo_image_surface_get_height(surface_); }
    bool dark(int x, int y) const {
        // Rows are stepped by the stride, which cairo may make wider than 4 bytes times the width.
        const unsigned char* row =
            cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
        uint32_t p;
        std::memcpy(&p, row + 4 * x, 4);
        // The low byte of cairo's 32-bit pixel is blue. For black ink on white it stands for the
        // other channels, and half-covered edge pixels fall to one side of 128.
        return (p & 0xFF) < 128;
    }
    // Runs of dark pixels along a row (across) or a column, from..to
    // inclusive, as half-open pixel intervals [first, last + 1).
    std::vector<std::pair<int, int>> runs(bool alongRow, int at, int from, int to) const {
        // A dark pixel extends the last run when that run ends exactly at it, and otherwise starts
        // a new one: dark pixels 3, 4 and 7 give [3, 5) and [7, 8). A run crossing from or to is
        // cut there, so callers start and stop in white unless they allow for it.
        std::vector<std::pair<int, int>> found;
        for (int i = from; i <= to; ++i) {
            const bool d = alongRow ? dark(i, at) : dark(at, i);
            if (d && (found.empty() || found.back().second != i))
                found.push_back({i, i + 1});
            else if (d)
                found.back().second = i + 1;
        }
        return found;
    }
    // Both corners are included, and the caller keeps them within the page, as dark() does not
    // check its bounds.
    int darkIn(int left, int top, int right, int bottom) const {
        int n = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                n += dark(x, y);
        return n;
    }

  private:
    cairo_surface_t* surface_;
};

using Ink = std::vector<std::pair<double, double>>; // [start, end) in pixels

void expectInk(const std::vector<std::pair<int, int>>& got, const Ink& want) {
    // The counts must agree before the runs are paired by index. ASSERT leaves just this helper,
    // so the calling test carries on with its other checks.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        // One pixel of slack covers rounding: an edge at 304.17 may end its run at 304 or 305.
        EXPECT_NEAR(got[i].first, want[i].first, 1) << "start of run " << i;
        EXPECT_NEAR(got[i].second, want[i].second, 1) << "end of run " << i;
    }
}

std::string printedPng(const PrintScratch& dir, const std::string& body, bool landscape) {
    const std::string program = dir.write("test3.prg", framedProgram(body, landscape));
    const std::string out = (dir.path() / "page.png").string();
    const PrintRun run = runPrint(program, out);
    EXPECT_EQ(run.status, 0) << run.err;
    return out;
}

} // namespace

TEST(PrintedPng, BoxOutlinesLieInsideTheBoxInEachStyle) {
    const PrintScratch dir("png-boxes");
    // The arguments run top, left, bottom, right in inches, then the style. The first box thus
    // covers rows 300 to 900 and columns 300 to 1200.
    const Picture page(printedPng(dir,
                                  "hpBox(1.00, 1.00, 3.00, 4.00, 1, 'I')\n"  // thin
                                  "hpBox(1.00, 5.00, 3.00, 8.00, 2, 'I')\n"  // double
                                  "hpBox(4.00, 5.00, 6.00, 8.00, 7, 'I')\n"  // a 4-point pen
                                  "hpBox(4.00, 1.00, 6.00, 4.00, 0, 'I')\n"  // no outline
                                  "hpBox(6.50, 1.00, 7.50, 4.00, 3, 'I')\n", // dashed
                                  false));
    ASSERT_TRUE(page.ok());
    // 8.5 and 11 inches at 300 pixels an inch.
    ASSERT_EQ(page.width(), 2550);
    ASSERT_EQ(page.height(), 3300);
    {
        SCOPED_TRACE("thin: across and down");
        // Row 600 is halfway down the box, so it crosses the left and right sides and misses the
        // top and bottom.
        expectInk(page.runs(true, 600, 250, 1250), {{300, 300 + pt}, {1200 - pt, 1200}});
        expectInk(page.runs(false, 750, 250, 950), {{300, 300 + pt}, {900 - pt, 900}});
    }
    {
        SCOPED_TRACE("double: two 1-point outlines, a point apart");
        // The left side, from outside in: ink from 1500 to 1504.2, a gap to 1508.3, then ink to
        // 1512.5. The right side mirrors it.
        expectInk(page.runs(true, 600, 1450, 2450), {{1500, 1500 + pt},
                                                     {1500 + 2 * pt, 1500 + 3 * pt},
                                                     {2400 - 3 * pt, 2400 - 2 * pt},
                                                     {2400 - pt, 2400}});
    }
    {
        SCOPED_TRACE("style 7: a 4-point pen");
        // Four points are 16.7 pixels, all of them inward: the pen ends at 1516.7 and nothing
        // spills left of 1500.
        expectInk(page.runs(true, 1500, 1450, 2450),
                  {{1500, 1500 + 4 * pt}, {2400 - 4 * pt, 2400}});
        expectInk(page.runs(false, 2000, 1150, 1850),
                  {{1200, 1200 + 4 * pt}, {1800 - 4 * pt, 1800}});
    }
    {
        SCOPED_TRACE("style 0: nothing");
        // The area reaches 50 pixels beyond the box on all sides, so ink just outside its edges
        // would be counted too.
        EXPECT_EQ(page.darkIn(250, 1150, 1250, 1850), 0);
    }
    {
        SCOPED_TRACE("dashed: 2 points on, 1 off, 1-point pen");
        // Along the top edge, away from the corners.
        const auto dashes = page.runs(true, 1952, 350, 1150);
        ASSERT_GE(dashes.size(), 3u);
        // A dash and its gap take 3 points, or 12.5 pixels, so 800 pixels hold about 64; the slack
        // of 2 is for dashes cut at the ends.
        EXPECT_NEAR(static_cast<double>(dashes.size()), 800 / (3 * pt), 2);
        // The first and last dash are left out because the measured range may cut them short.
        for (std::size_t i = 1; i + 1 < dashes.size(); ++i) {
            EXPECT_NEAR(dashes[i].second - dashes[i].first, 2 * pt, 1) << "dash " << i;
            EXPECT_NEAR(dashes[i + 1].first - dashes[i].first, 3 * pt, 1) << "dash " << i;
        }
        // The middle of a whole dash, so that the column meets ink and not a gap.
        const int across = (dashes[1].first + dashes[1].second) / 2;
        expectInk(page.runs(false, across, 1925, 1975), {{1950, 1950 + pt}});
    }
}

// The boxes and lines of a page are filled many to one path: a box inside
// another's hole, a box crossing another's band and a line across a hole
// must each keep their own ink and leave the holes blank.
TEST(PrintedPng, BoxesFilledTogetherKeepEachOutlineAndEachHole) {
    const PrintScratch dir("png-crossing");
    const Picture page(printedPng(dir,
                                  "hpBox(1.00, 1.00, 5.00, 5.00, 8, 'I')\n"  // a 5-point pen
                                  "hpBox(2.00, 2.00, 3.00, 3.00, 1, 'I')\n"  // inside its hole
                                  "hpBox(4.00, 4.00, 6.00, 6.00, 5, 'I')\n"  // across its corner
                                  "hpBox(3.50, 0.50, 3.50, 5.50, 1, 'I')\n", // a line across both
                                  false));
    ASSERT_TRUE(page.ok());
    SCOPED_TRACE("across row 2.5 in: the outer box's two sides and the inner box's");
    expectInk(page.runs(true, 750, 250, 1550),
              {{300, 300 + 5 * pt}, {600, 600 + pt}, {900 - pt, 900}, {1500 - 5 * pt, 1500}});
    SCOPED_TRACE("down column 4.5 in: the outer's top, the line, the crossing box's top, the "
                 "outer's bottom");
    expectInk(page.runs(false, 1350, 250, 1650), {{300, 300 + 5 * pt},
                                                  {1050 - pt / 2, 1050 + pt / 2},
                                                  {1200, 1200 + 2 * pt},
                                                  {1500 - 5 * pt, 1500}});
    EXPECT_EQ(page.darkIn(1220, 1220, 1470, 1470), 0) << "where the two holes meet";
}

TEST(PrintedPng, LinesAreCentredOnTheirRowOrColumnInEachStyle) {
    const PrintScratch dir("png-lines");
    // Equal top and bottom make a horizontal line, equal left and right a vertical one. Style 0,
    // which leaves a box without an outline, still draws a line.
    const Picture page(printedPng(dir,
                                  "hpBox(7.00, 1.00, 7.00, 4.00, 1, 'I')\n"  // thin
                                  "hpBox(7.50, 1.00, 7.50, 4.00, 2, 'I')\n"  // double
                                  "hpBox(8.00, 1.00, 8.00, 4.00, 3, 'I')\n"  // dashed
                                  "hpBox(8.50, 1.00, 8.50, 4.00, 8, 'I')\n"  // a 5-point pen
                                  "hpBox(7.00, 6.00, 9.00, 6.00, 6, 'I')\n"  // vertical, 3 points
                                  "hpBox(7.00, 7.00, 9.00, 7.00, 0, 'I')\n", // style 0: thin
                                  false));
    ASSERT_TRUE(page.ok());
    // Down through all four horizontal lines at 2.5 in.
    expectInk(page.runs(false, 750, 2050, 2650), {{2100 - pt / 2, 2100 + pt / 2},
                                                  {2250 - 1.5 * pt, 2250 - 0.5 * pt},
                                                  {2250 + 0.5 * pt, 2250 + 1.5 * pt},
                                                  {2400 - pt / 2, 2400 + pt / 2},
                                                  {2550 - 2.5 * pt, 2550 + 2.5 * pt}});
    // Each runs exactly between its ends.
    expectInk(page.runs(true, 2550, 250, 1250), {{300, 1200}});
    // The thin line has the same ends as the 5-point one above it, so a wider pen does not
    // lengthen a line.
    expectInk(page.runs(true, 2100, 250, 1250), {{300, 1200}});
    const auto dashes = page.runs(true, 2400, 250, 1250);
    ASSERT_GE(dashes.size(), 2u);
    // The pattern starts with a full dash at the line's left end: ink from 300 to 308.3, then from
    // 312.5 to 320.8.
    expectInk({dashes[0], dashes[1]}, {{300, 300 + 2 * pt}, {300 + 3 * pt, 300 + 5 * pt}});
    // 900 pixels at 12.5 a dash make 72.
    EXPECT_NEAR(static_cast<double>(dashes.size()), 900 / (3 * pt), 1);
    // The vertical lines, across at 8 in and down the first.
    expectInk(page.runs(true, 2400, 1700, 2200),
              {{1800 - 1.5 * pt, 1800 + 1.5 * pt}, {2100 - pt / 2, 2100 + pt / 2}});
    // From 7 to 9 inches down, with no pen added beyond either end.
    expectInk(page.runs(false, 1800, 2050, 2750), {{2100, 2700}});
}

TEST(PrintedPng, ATextsInkStandsInItsCellsFromTheRowAndColumn) {
    const PrintScratch dir("png-text");
    const Picture page(printedPng(dir, "hpIAtSay(9.50, 1.00, \"HHHH\")\n", false));
    ASSERT_TRUE(page.ok());
    // The glyph's own outline, measured in points in the font the page uses.
    PageFonts fonts;
    std::string error;
    ASSERT_TRUE(fonts.open(error)) << error;
    // A context needs a surface to exist; this one is a single pixel and nothing is drawn on it,
    // as just the metrics are wanted.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    cairo_font_options_t* options = cairo_font_options_create();
    // Hinting would round the metrics to whole units at size 12. Without it they scale straight to
    // the page, where 12 points are 50 pixels.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, options);
    cairo_set_font_face(cr, fonts.primary());
    cairo_set_font_size(cr, 12);
    cairo_font_extents_t font{};
    cairo_text_extents_t h{};
    cairo_font_extents(cr, &font);
    cairo_text_extents(cr, "H", &h);
    cairo_font_options_destroy(options);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    // The cell height is checked first, since the edges below are worked out from the ascent.
    EXPECT_NEAR(font.ascent + font.descent, 12, 0.5) << "a 12-point cell";

    // The limits start inside out, so the first dark pixel sets all four. If no ink is found they
    // stay far from the expected values and the checks fail.
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    // The window holds the whole text with room around it: four cells of 7.2 points reach from
    // column 300 to 420, and the 50-pixel cell from row 2850 to 2900.
    for (int y = 2820; y < 2950; ++y)
        for (int x = 270; x < 500; ++x)
            if (page.dark(x, y)) {
                left = std::min(left, x), right = std::max(right, x + 1);
                top = std::min(top, y), bottom = std::max(bottom, y + 1);
            }
    const double baseLine = 2850 + font.ascent * pt; // the cell's top on the row
    // The bearing is the distance from the cell's left edge to the ink of the H.
    EXPECT_NEAR(left, 300 + h.x_bearing * pt, 1);
    // Ten characters an inch make 7.2 points each, so the fourth H starts 21.6 points, or 90
    // pixels, after the first; its own bearing and width lead to the right edge.
    EXPECT_NEAR(right, 300 + (3 * 7.2 + h.x_bearing + h.width) * pt, 1) << "10 characters an inch";
    // y_bearing is negative for ink above the base line, so adding it moves up the page.
    EXPECT_NEAR(top, baseLine + h.y_bearing * pt, 1);
    EXPECT_NEAR(bottom, baseLine + (h.y_bearing + h.height) * pt, 1);
}

TEST(PrintedPng, ALandscapePageIsElevenInchesAcrossAndCarriesItsResolution) {
    const PrintScratch dir("png-landscape");
    const std::string path = printedPng(dir, "hpBox(1.00, 9.00, 8.00, 10.50, 1, 'I')\n", true);
    const Picture page(path);
    ASSERT_TRUE(page.ok());
    EXPECT_EQ(page.width(), 3300);
    EXPECT_EQ(page.height(), 2550);
    // Columns 2700 to 3150 lie beyond the 2550 of a portrait page, so this box shows in full only
    // when the page is really turned.
    expectInk(page.runs(true, 1000, 2650, 3200), {{2700, 2700 + pt}, {3150 - pt, 3150}});
    expectInk(page.runs(false, 3000, 250, 2450), {{300, 300 + pt}, {2400 - pt, 2400}});

    // libpng finds 300 dots an inch in a chunk whose check sum holds.
    const std::string bytes = fileBytes(path);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // The reading position in the PNG's bytes, handed to libpng as a plain pointer and moved on by
    // the read function.
    struct Source {
        const std::string* bytes;
        std::size_t at;
    } source{&bytes, 0};
    png_uint_32 x = 0, y = 0;
    // Starts at a value that is no unit, so a missing resolution cannot pass for one.
    int unit = -1;
    // libpng reports an error by jumping back here with a nonzero value. The block is then
    // skipped, and the checks below fail on the starting values.
    if (setjmp(png_jmpbuf(png)) == 0) {
        // The lambda captures nothing, which lets it convert to the C function pointer libpng
        // takes; its state comes through png_get_io_ptr.
        png_set_read_fn(png, &source, [](png_structp p, png_bytep out, png_size_t n) {
            auto* s = static_cast<Source*>(png_get_io_ptr(p));
            // png_error does not return, so the copy below stays within the bytes.
            if (s->at + n > s->bytes->size()) png_error(p, "past the end");
            std::memcpy(out, s->bytes->data() + s->at, n);
            s->at += n;
        });
        // Stops before the image data, which is enough: the resolution chunk has to come ahead of
        // it.
        png_read_info(png, info);
        png_get_pHYs(png, info, &x, &y, &unit);
    }
    // Reached after success and after an error alike, so the structures are freed on both ways.
    png_destroy_read_struct(&png, &info, nullptr);
    EXPECT_EQ(unit, PNG_RESOLUTION_METER);
    // PNG stores whole dots a metre: 300 / 0.0254 is 11811.02, kept as 11811.
    EXPECT_EQ(x, 11811u);
    EXPECT_EQ(y, 11811u);
}
