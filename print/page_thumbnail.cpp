// The thumbnail is the page drawn at the resolution that makes its longer
// side the size asked for, with a one-pixel grey edge drawn over it last, so
// that white paper shows on a white background.
#include "print/page_thumbnail.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "kit/png_writer.h"
#include "print/page_drawing.h"

// Makes a small picture of a page by choosing a resolution from the wanted pixel size, then
// drawing with the same drawPrintedPage the full-size files use. The page is drawn in inches, the
// grey edge afterwards in pixels, and the pixels are then encoded as a PNG into the caller's
// string. Cairo and the encoder can each fail, and either failure returns false with its reason in
// error.
bool pageThumbnailPng(const PrintedPage& page, PageFonts& fonts, int longerSide, std::string& bytes,
                      std::string& error) {
    bytes.clear();
    if (longerSide < 1 || longerSide > thumbnailLargest) {
        error = "the size is out of range";
        return false;
    }
    // A page 11 by 8.5 inches at longerSide 256 gets about 23.27 dots an inch, which makes it 256
    // by 198 pixels.
    const double dotsPerInch = longerSide / std::max(pageWidth(page), pageHeight(page));
    // A very narrow side could round to 0 pixels; it is kept at 1.
    const int w = std::max(1, static_cast<int>(std::lround(pageWidth(page) * dotsPerInch)));
    const int h = std::max(1, static_cast<int>(std::lround(pageHeight(page) * dotsPerInch)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // The restore after the drawing undoes the inch scale, so the edge below is measured in
    // pixels.
    cairo_save(cr);
    cairo_scale(cr, dotsPerInch, dotsPerInch);
    drawPrintedPage(cr, page, fonts);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    cairo_set_line_width(cr, 1);
    // A stroke is centred on its path, so starting at 0.5 with width 1 it covers exactly the
    // outermost pixels, 0 and w - 1, without blurring over two.
    cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
    cairo_stroke(cr);
    // A cairo context keeps its first error, so this one check covers every call above, a failed
    // surface included.
    const cairo_status_t drawn = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    bool written = false;
    if (drawn == CAIRO_STATUS_SUCCESS) {
        const unsigned char* pixels = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        written = kitEncodeRgbPng(
            w, h,
            [&](int y, uint8* rgb) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(
                    pixels + static_cast<std::ptrdiff_t>(y) * stride);
                for (int x = 0; x < w; ++x) {
                    rgb[3 * x] = static_cast<uint8>(row[x] >> 16);
                    rgb[3 * x + 1] = static_cast<uint8>(row[x] >> 8);
                    rgb[3 * x + 2] = static_cast<uint8>(row[x]);
                }
            },
            0, bytes);
    }
    cairo_surface_destroy(surface);
    if (drawn != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(drawn);
        return false;
    }
    if (!written) error = "the PNG cannot be encoded";
    return written;
}
