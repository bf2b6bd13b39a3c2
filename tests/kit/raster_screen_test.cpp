// The screen as a whole: saved as a PNG through the palette, the palette
// registers, the generation that tells the backend something changed, and the
// kit's pending error code.
#include "tests/kit/raster_fixture.h"

#include <png.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

TEST_F(Raster, ScreenSavesAsPngThroughThePalette) {
    // Every index in bands, a pattern of two over them, and registers that
    // are not the defaults, so an index or component mixed up shows.
    for (int c = 0; c < 16; ++c) {
        kitPenColour(static_cast<int16>(c));
        kitBackColour(static_cast<int16>(15 - c));
        const Rect band = {static_cast<int16>(c * 40), 0, static_cast<int16>(c * 40 + 40), 480};
        kitFillRect(&band, static_cast<int16>(c % 2 == 0 ? 1 : 3));
    }
    uint16 registers[16][3];
    for (int i = 0; i < 16; ++i)
        for (int k = 0; k < 3; ++k)
            registers[i][k] = static_cast<uint16>(((i * 16 + k * 85) & 0xFF) << 8 | 0x7F);
    kitWritePalette(0, 0, 15, &registers[0][0]);

    const std::string path = (std::filesystem::temp_directory_path() /
                              ("rovavo-screen-" + std::to_string(::getpid()) + ".png"))
                                 .string();
    ASSERT_EQ(kitSaveScreenPng(path.c_str()), 0);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const bool opened = png_image_begin_read_from_file(&image, path.c_str()) != 0;
    std::vector<png_byte> rgb;
    if (opened) {
        image.format = PNG_FORMAT_RGB;
        rgb.resize(PNG_IMAGE_SIZE(image));
        EXPECT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    }
    std::filesystem::remove(path);
    ASSERT_TRUE(opened);
    ASSERT_EQ(image.width, 640u);
    ASSERT_EQ(image.height, 480u);
    int wrong = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            for (int k = 0; k < 3; ++k)
                wrong += rgb[(y * 640 + x) * 3 + k] != registers[px(x, y)][k] >> 8;
    EXPECT_EQ(wrong, 0) << "components that are not the pixel's register";
    // The checkerboard band holds its pen and back colours half and half.
    EXPECT_EQ(count(1, 40, 0, 80, 480), 40 * 480 / 2);
    EXPECT_EQ(count(14, 40, 0, 80, 480), 40 * 480 / 2);
}

} // namespace

TEST_F(Raster, PaletteWritesAndGeneration) {
    const uint16 rgb[2][3] = {{0x1200, 0x3400, 0x5600}, {0xFF00, 0x0000, 0x8000}};
    const uint32 g = kitScreenGeneration();
    kitWritePalette(0, 9, 10, &rgb[0][0]);
    EXPECT_GT(kitScreenGeneration(), g);
    uint16 pal[16][3];
    kitReadPalette(pal);
    EXPECT_EQ(pal[9][1], 0x3400);
    EXPECT_EQ(pal[10][2], 0x8000);
    EXPECT_EQ(kitPaletteRegisters()[10][0], 0xFF00);
    // Registers outside 0..15 are skipped, the others still written.
    kitWritePalette(0, 15, 16, &rgb[0][0]);
    kitReadPalette(pal);
    EXPECT_EQ(pal[15][0], 0x1200);
    EXPECT_EQ(kitMaxColour(), 15);
    EXPECT_EQ(kitSaveScreenPng("/nonexistent-dir/x.png"), -1);
}

TEST_F(Raster, DrawingMovesTheScreenGeneration) {
    uint32 g = kitScreenGeneration();
    kitDrawPoint(1, 1);
    EXPECT_GT(kitScreenGeneration(), g);
    g = kitScreenGeneration();
    kitDrawPoint(-5, -5); // nothing drawn: nothing new to present
    EXPECT_EQ(kitScreenGeneration(), g);
}

TEST_F(Raster, ErrorCodeKeepsTheFirstUntilTaken) {
    EXPECT_EQ(kitTakeError(), 0);
    kitRecordError(3329);
    kitRecordError(12);
    EXPECT_EQ(kitTakeError(), 3329);
    EXPECT_EQ(kitTakeError(), 0);
}
