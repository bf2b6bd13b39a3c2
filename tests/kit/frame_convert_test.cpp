// The window's index-to-pixel conversion: every pixel of every row width (the
// sixteen-at-once shuffles, the pair table for what is left) is the colour of
// its index's low four bits, in the table's own byte order.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "kit/frame_convert.h"

TEST(FrameConvert, EveryPixelIsItsIndexColourAtEveryWidth) {
    uint32 colours[16];
    for (int i = 0; i < 16; ++i)
        colours[i] = 0x01020304u * static_cast<uint32>(i + 1) ^ (0xA5u << (i % 4 * 8));
    FrameColours table;
    frameColourTable(colours, &table);
    std::mt19937 rng(7);
    for (int width = 1; width <= 70; ++width) {
        const int rows = 3;
        std::vector<uint8> pixels(static_cast<size_t>(width) * rows);
        for (auto& p : pixels)
            p = static_cast<uint8>(rng()); // indices above 15 too
        std::vector<uint32> out(pixels.size() + 1, 0xDEADBEEFu);
        frameConvertRows(pixels.data(), out.data(), width, 1, rows, table);
        for (int i = 0; i < width; ++i)
            ASSERT_EQ(out[i], 0xDEADBEEFu) << "row 0 is not converted, width " << width;
        for (size_t i = width; i < pixels.size(); ++i)
            ASSERT_EQ(out[i], colours[pixels[i] & 15]) << "width " << width << " pixel " << i;
        ASSERT_EQ(out.back(), 0xDEADBEEFu) << "written past the end, width " << width;
    }
}

TEST(FrameConvert, RegistersKeepTheHighByteOfEachComponent) {
    uint16 palette[16][3] = {};
    palette[5][0] = 0x12FF;
    palette[5][1] = 0xAB00;
    palette[5][2] = 0x00CD;
    EXPECT_EQ(frameColour(palette, 5), 0xFF12AB00u);
    EXPECT_EQ(frameColour(palette, 21), 0xFF12AB00u); // the low four bits choose
    EXPECT_EQ(frameColour(palette, 0), 0xFF000000u);
}
