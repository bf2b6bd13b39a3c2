// libpng writing into memory; the caller decides where the bytes go.
#include "kit/png_writer.h"

#include <png.h>

#include <cmath>
#include <vector>

namespace {

// Called by libpng for each piece of output; the I/O pointer is the caller's string, set by
// png_set_write_fn in kitEncodeRgbPng.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), length);
}

// A string has nothing to flush, but a null callback would make libpng use its default, which
// treats the I/O pointer as a FILE.
void noFlush(png_structp) {}

// The rows are written here, outside the function that holds the jump
// buffer, so nothing with a destructor lives between setjmp and longjmp.
bool encode(png_structp png, png_infop info, int width, int height, const PngRows& rows,
            double dotsPerInch, std::vector<uint8>& row) {
    // A libpng error in any call below jumps back here and becomes a false return.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (dotsPerInch > 0) {
        // pHYs counts whole pixels per metre and an inch is 0.0254 m: 300 dpi gives 11811.02,
        // stored as 11811.
        const auto perMetre = static_cast<png_uint_32>(std::lround(dotsPerInch / 0.0254));
        png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
    }
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        rows(y, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    return true;
}

} // namespace

bool kitEncodeRgbPng(int width, int height, const PngRows& rows, double dotsPerInch,
                     std::string& png) {
    // Emptied before the checks, so refused input leaves no old bytes; an error during encoding
    // can leave a partial file, so go by the result.
    png.clear();
    if (width <= 0 || height <= 0 || !rows) return false;
    std::vector<uint8> row(static_cast<size_t>(width) * 3);
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!writer) return false;
    png_infop info = png_create_info_struct(writer);
    bool ok = info != nullptr;
    if (ok) {
        png_set_write_fn(writer, &png, appendBytes, noFlush);
        ok = encode(writer, info, width, height, rows, dotsPerInch, row);
    }
    // Reached after success and failure alike; info may still be null here.
    png_destroy_write_struct(&writer, &info);
    return ok;
}
