// Writes the screen bitmap through the current colour registers as an 8-bit
// RGB PNG, for tests and for looking at screens.
#include <cstdio>
#include <memory>
#include <vector>

#include <png.h>

#include "kit/kit_internal.h"
#include "kit/kit.h"

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
} // namespace

int16 kitSaveScreenPng(const char* path) {
    if (!path) return -1;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "wb"));
    if (!file) return -1;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return -1;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return -1;
    }
    const KitBitmap* bm = kitScreenBitmap();
    const uint16(*pal)[3] = kitPaletteRegisters();
    std::vector<png_byte> row(static_cast<size_t>(bm->width) * 3);
    // libpng reports failures by longjmp; nothing here needs unwinding past this point.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return -1;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, bm->width, bm->height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < bm->height; ++y) {
        for (int x = 0; x < bm->width; ++x) {
            const int c = bm->pixels[static_cast<long>(y) * bm->width + x] & 15;
            for (int k = 0; k < 3; ++k)
                row[x * 3 + k] = static_cast<png_byte>(pal[c][k] >> 8);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return 0;
}
