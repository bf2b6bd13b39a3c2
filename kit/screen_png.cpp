// Writes pictures as 8-bit RGB PNG files: the screen bitmap, or any picture of
// colour indices, through the current colour registers; for tests and for
// looking at screens.
#include <cstdio>
#include <memory>
#include <vector>

#include <png.h>

#include "kit/kit.h"
#include "kit/kit_internal.h"

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
} // namespace

int16 kitWriteRgbPng(const char* path, int width, int height, const uint8* rgb) {
    if (!path || !rgb || width <= 0 || height <= 0) return -1;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "wb"));
    if (!file) return -1;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return -1;
    png_infop info = png_create_info_struct(png);
    // libpng reports failures by longjmp; nothing here needs unwinding past this point.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return -1;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, rgb + static_cast<size_t>(y) * width * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return 0;
}

int16 kitWriteIndexedPng(const char* path, int width, int height, const uint8* indices) {
    if (!indices || width <= 0 || height <= 0) return -1;
    const uint16(*pal)[3] = kitPaletteRegisters();
    std::vector<uint8> rgb(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
        const int c = indices[i] & 15;
        for (int k = 0; k < 3; ++k)
            rgb[i * 3 + k] = static_cast<uint8>(pal[c][k] >> 8);
    }
    return kitWriteRgbPng(path, width, height, rgb.data());
}

int16 kitSaveScreenPng(const char* path) {
    const KitBitmap* bm = kitScreenBitmap();
    return kitWriteIndexedPng(path, bm->width, bm->height, bm->pixels);
}
