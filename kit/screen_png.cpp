// Writes pictures as 8-bit RGB PNG files: the screen bitmap, or any picture of
// colour indices, through the current colour registers; for tests and for
// looking at screens.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "kit/png_writer.h"

// Turns the screen's colour indices into RGB through the palette registers, then into a PNG, each
// function passing its result to the one above it. The PNG is encoded whole in memory before the
// file is opened, so a failed encoding leaves an existing file untouched. The result is 0 on
// success, -1 on failure.
int16 kitWriteRgbPng(const char* path, int width, int height, const uint8* rgb) {
    if (!path || !rgb) return -1;
    // A negative width counts as 0, as the cast would make it a huge row length.
    const size_t rowBytes = static_cast<size_t>(width > 0 ? width : 0) * 3;
    std::string png;
    const bool encoded = kitEncodeRgbPng(
        width, height,
        [&](int y, uint8* row) {
            std::copy_n(rgb + static_cast<size_t>(y) * rowBytes, rowBytes, row);
        },
        0, png);
    if (!encoded) return -1;
    std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path, "wb"), &std::fclose);
    if (!file || std::fwrite(png.data(), 1, png.size(), file.get()) != png.size()) return -1;
    // Buffered bytes may fail to reach the disk only here, and the closing deleter drops fclose's
    // result.
    return std::fflush(file.get()) == 0 ? 0 : -1;
}

int16 kitWriteIndexedPng(const char* path, int width, int height, const uint8* indices) {
    if (!indices || width <= 0 || height <= 0) return -1;
    const uint16(*pal)[3] = kitPaletteRegisters();
    std::vector<uint8> rgb(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
        // The low four bits pick the register: index 0x1F reads register 15.
        const int c = indices[i] & 15;
        // Keeps each 16-bit component's high byte: 0xABCD becomes 0xAB.
        for (int k = 0; k < 3; ++k)
            rgb[i * 3 + k] = static_cast<uint8>(pal[c][k] >> 8);
    }
    return kitWriteRgbPng(path, width, height, rgb.data());
}

int16 kitSaveScreenPng(const char* path) {
    const KitBitmap* bm = kitScreenBitmap();
    return kitWriteIndexedPng(path, bm->width, bm->height, bm->pixels);
}
