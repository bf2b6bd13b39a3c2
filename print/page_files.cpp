// Cairo's PDF and image surfaces, written to memory so that the caller can
// hand the whole file to the kit's file replacement at once.
#include "print/page_files.h"

#include <cairo-pdf.h>
#include <zlib.h>

#include <cmath>

#include "print/page_drawing.h"

namespace {

// Draws a page on a cairo surface and collects the encoded file in the caller's string, to which
// appendBytes adds each piece cairo hands over. Both page functions scale the context to inches
// before calling drawPrintedPage. Cairo objects keep their first error and ignore later drawing,
// so the status is read once after drawing and once after output ends.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

bool failed(cairo_status_t status, std::string& error) {
    if (status == CAIRO_STATUS_SUCCESS) return false;
    error = cairo_status_to_string(status);
    return true;
}

void putBigEndian(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((v >> shift) & 0xFF);
}

// Cairo writes no resolution; a pHYs chunk after the header tells a printer
// the picture's dots an inch.
void addResolution(std::string& png, double dotsPerInch) {
    constexpr std::size_t afterHeader = 8 + 8 + 13 + 4; // signature, IHDR chunk
    if (png.size() < afterHeader) return;
    // PNG counts dots per metre in whole numbers: 300 dots an inch gives 11811.02, stored as
    // 11811.
    const uint32_t perMetre = static_cast<uint32_t>(std::lround(dotsPerInch / 0.0254));
    std::string chunk = "pHYs";
    putBigEndian(chunk, perMetre);
    putBigEndian(chunk, perMetre);
    chunk += '\x01'; // the unit is the metre
    std::string whole;
    // The length covers the 9 data bytes, 4 + 4 + 1, and not the type, while the checksum covers
    // type and data; that is why the chunk is built separately.
    putBigEndian(whole, 9);
    whole += chunk;
    putBigEndian(whole, static_cast<uint32_t>(
                            crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), chunk.size())));
    png.insert(afterHeader, whole);
}

} // namespace

bool pagePdf(const PrintedPage& page, PageFonts& fonts, std::string& bytes, std::string& error) {
    bytes.clear();
    // PDF surfaces are sized in points, so 8.5 inches becomes 612.
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
        appendBytes, &bytes, pageWidth(page) * 72.0, pageHeight(page) * 72.0);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "RovavoRoro");
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, 72.0, 72.0);
    drawPrintedPage(cr, page, fonts);
    cairo_show_page(cr);
    const cairo_status_t drawn = cairo_status(cr);
    cairo_destroy(cr);
    // Finishing sends the rest of the file to appendBytes, so bytes is incomplete before this. The
    // surface must outlive the status check, which catches errors in that last output.
    cairo_surface_finish(surface);
    const cairo_status_t finished = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    return !failed(drawn, error) && !failed(finished, error);
}

bool pagePng(const PrintedPage& page, PageFonts& fonts, double dotsPerInch, std::string& bytes,
             std::string& error) {
    bytes.clear();
    // Rounded to whole pixels: 8.5 inches at 300 dots an inch is 2550.
    const int w = static_cast<int>(std::lround(pageWidth(page) * dotsPerInch));
    const int h = static_cast<int>(std::lround(pageHeight(page) * dotsPerInch));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(surface);
    // A new image surface starts out black in this format, so the paper is painted white first.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, dotsPerInch, dotsPerInch);
    drawPrintedPage(cr, page, fonts);
    const cairo_status_t drawn = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    // After a drawing error nothing is encoded, and the same status is passed on as the reason.
    const cairo_status_t written =
        drawn == CAIRO_STATUS_SUCCESS
            ? cairo_surface_write_to_png_stream(surface, appendBytes, &bytes)
            : drawn;
    cairo_surface_destroy(surface);
    if (failed(drawn, error) || failed(written, error)) return false;
    addResolution(bytes, dotsPerInch);
    return true;
}
