// Cairo's PDF and image surfaces, written to memory so that the caller can
// hand the whole file to the kit's file replacement at once.
#include "print/page_files.h"

#include <cairo-pdf.h>

#include <cmath>
#include <cstdint>

#include "kit/png_writer.h"
#include "print/page_drawing.h"

namespace {

// Draws a page through drawPrintedPage onto a cairo surface and leaves the finished file in the
// caller's string. For a PDF, cairo streams its output through appendBytes, whose closure is that
// string, so the file is complete only once the surface is finished. For a PNG, the page is first
// drawn to pixels, then handed to the encoder row by row. Both paths scale the context so that one
// unit is one inch, as the drawing expects.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

bool failed(cairo_status_t status, std::string& error) {
    if (status == CAIRO_STATUS_SUCCESS) return false;
    error = cairo_status_to_string(status);
    return true;
}

} // namespace

bool pagePdf(const PrintedPage& page, PageFonts& fonts, std::string& bytes, std::string& error) {
    bytes.clear();
    // The surface is sized in points, 72 to the inch, so a width of 8.5 becomes 612; the scale
    // below lets the drawing stay in inches.
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
        appendBytes, &bytes, pageWidth(page) * 72.0, pageHeight(page) * 72.0);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "RovavoRoro");
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, 72.0, 72.0);
    drawPrintedPage(cr, page, fonts);
    cairo_show_page(cr);
    const cairo_status_t drawn = cairo_status(cr);
    cairo_destroy(cr);
    // Finishing writes out the rest of the PDF through appendBytes, so bytes must still exist
    // here, and the surface's status has to be read afterwards and before the destroy.
    cairo_surface_finish(surface);
    const cairo_status_t finished = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    return !failed(drawn, error) && !failed(finished, error);
}

bool pagePng(const PrintedPage& page, PageFonts& fonts, double dotsPerInch, std::string& bytes,
             std::string& error) {
    bytes.clear();
    const int w = static_cast<int>(std::lround(pageWidth(page) * dotsPerInch));
    const int h = static_cast<int>(std::lround(pageHeight(page) * dotsPerInch));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(surface);
    // A new RGB24 surface is all zero, which is black, and the drawing is black too, so the paper
    // is painted first.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, dotsPerInch, dotsPerInch);
    drawPrintedPage(cr, page, fonts);
    const cairo_status_t drawn = cairo_status(cr);
    cairo_destroy(cr);
    // Cairo must complete pending drawing before the pixels are read directly.
    cairo_surface_flush(surface);
    bool written = false;
    if (drawn == CAIRO_STATUS_SUCCESS) {
        // Cairo's pixels are 32-bit words of 0x00RRGGBB.
        const unsigned char* pixels = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        written = kitEncodeRgbPng(
            w, h,
            [&](int y, uint8* rgb) {
                // Rows are found by the stride, in bytes, which may exceed 4 * w.
                const auto* row = reinterpret_cast<const std::uint32_t*>(
                    pixels + static_cast<std::ptrdiff_t>(y) * stride);
                for (int x = 0; x < w; ++x) {
                    rgb[3 * x] = static_cast<uint8>(row[x] >> 16);
                    rgb[3 * x + 1] = static_cast<uint8>(row[x] >> 8);
                    rgb[3 * x + 2] = static_cast<uint8>(row[x]);
                }
            },
            dotsPerInch, bytes);
    }
    cairo_surface_destroy(surface);
    if (failed(drawn, error)) return false;
    if (!written) error = "the PNG cannot be encoded";
    return written;
}
