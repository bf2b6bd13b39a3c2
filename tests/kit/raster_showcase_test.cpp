// Draws one screen with every primitive, every pattern and all three fonts and
// saves it as raster_showcase.png in the working directory (the build directory
// under ctest) for people to look at; also checks the PNG writer by reading back.
#include "tests/kit/raster_fixture.h"

#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {
// Builds one 640 by 480 screen through the kit's drawing calls, saves it as a PNG, and checks the
// file, palette, screen generation and error code. The drawing calls share one current state (pen,
// colours, dash, raster operation, font, text style and alignment), so each block inherits what
// the one before it left. The order of the blocks therefore matters, and most of them put the
// size, dash or operation they changed back afterwards. The saved picture is compared with the
// screen in memory through the palette, so the drawing has to come before the save.
void label(int x, int y, const char* text) {
    kitSetFont(kitFontSys5x8());
    kitTextAlign(0, 3);
    kitTextMode(kitTextTransparent);
    kitPenColour(15);
    kitMoveTo(static_cast<int16>(x), static_cast<int16>(y));
    kitDrawText(text);
    kitSetFont(nullptr);
    kitTextMode(kitTextOpaque);
}

void drawShowcase() {
    kitPenColour(7);
    Rect all{0, 0, 640, 480};
    kitFillRect(&all, 1);
    // Patterns 0..31 in two rows, pen 1 (blue) over back 14 (yellow).
    for (int p = 0; p < 32; ++p) {
        // The remainder picks the column and the quotient the row: pattern 17 lands at x 43, y 38.
        // The last column ends at 4 + 15 * 39 + 36 = 625, inside the screen.
        const int x = 4 + (p % 16) * 39, y = 4 + (p / 16) * 34;
        Rect r{static_cast<int16>(x), static_cast<int16>(y), static_cast<int16>(x + 36),
               static_cast<int16>(y + 24)};
        // Set again on each pass because label() leaves the pen at 15.
        kitPenColour(1);
        kitBackColour(14);
        kitFillRect(&r, static_cast<int16>(p));
        // One pixel below the 24-pixel swatch; the 8-pixel digits end before the next row starts
        // 34 pixels down.
        label(x, y + 25, std::to_string(p).c_str());
    }
    // Lines: pen sizes and dash styles.
    for (int s = 0; s < 8; ++s) {
        kitPenColour(0);
        kitPenDash(static_cast<int16>(s));
        kitMoveTo(4, static_cast<int16>(80 + s * 6));
        kitLineTo(150, static_cast<int16>(80 + s * 6));
    }
    // Back to style 0, or the width samples would inherit style 7 from the loop.
    kitPenDash(0);
    for (int w = 1; w <= 6; ++w) {
        kitPenSize(static_cast<int16>(w), static_cast<int16>(w));
        kitPenColour(static_cast<int16>(w + 1));
        kitMoveTo(static_cast<int16>(160 + w * 14), 80);
        kitLineTo(static_cast<int16>(200 + w * 14), 124);
    }
    kitPenSize(0, 0);
    // Frames: thin, thick, dashed, exclusive-or over a fill.
    kitPenColour(4);
    Rect f1{300, 80, 340, 120};
    kitFrameRect(&f1);
    kitPenSize(5, 5);
    Rect f2{352, 82, 388, 118};
    kitFrameRect(&f2);
    kitPenSize(0, 0);
    kitPenDash(3);
    Rect f3{400, 80, 440, 120};
    kitFrameRect(&f3);
    kitPenDash(0);
    kitPenColour(2);
    Rect solid{450, 80, 490, 120};
    kitPaintRect(&solid);
    // -1 has all bits set, so exclusive-or flips every bit of a pixel: in four bits the fill's 2
    // becomes 13. The rectangle overlaps the fill only partly, to show the effect on both fill and
    // background.
    kitPenColour(-1);
    kitRasterOp(kitOpXor);
    Rect x1{460, 70, 500, 110};
    kitFrameRect(&x1);
    kitInvertRect(&x1);
    // Without this the ovals would be combined with the pixels beneath them.
    kitRasterOp(kitOpReplace);
    // Ovals: framed, filled with a pattern, thick, degenerate.
    kitPenColour(5);
    Rect o1{510, 80, 570, 120};
    kitFrameOval(&o1);
    kitBackColour(15);
    Rect o2{580, 80, 636, 120};
    kitFillOval(&o2, 13);
    kitPenColour(0);
    // The outline comes after the fill, which would otherwise cover it.
    kitFrameOval(&o2);
    kitPenSize(3, 3);
    Rect o3{510, 130, 530, 190};
    kitFrameOval(&o3);
    kitPenSize(0, 0);
    // The next three are edge cases: an oval 3 high, one whose left and right coincide, and one
    // spanning 2 each way.
    Rect o4{540, 130, 636, 133};
    kitFrameOval(&o4);
    Rect o5{540, 140, 540, 190};
    kitFrameOval(&o5);
    Rect o6{550, 150, 552, 152};
    kitFrameOval(&o6);
    // The built-in font, all 256 codes, opaque white on blue.
    kitPenColour(15);
    kitBackColour(1);
    kitTextAlign(0, 3);
    // 32 codes to a row, 9 pixels apart and 10 down, which leaves gaps between the 8 x 8 cells.
    // Code 65 goes to x 13, y 152. The opaque mode is the one label() left behind.
    for (int c = 0; c < 256; ++c) {
        kitMoveTo(static_cast<int16>(4 + (c % 32) * 9), static_cast<int16>(132 + (c / 32) * 10));
        kitDrawChar(static_cast<uint8>(c));
    }
    // Faces of the built-in font.
    const struct {
        int face;
        const char* text;
    } faces[] = {{0, "Plain fixed 0"}, {0x80, "Proportional 0x80"}, {1, "Bold 1"},
                 {2, "Italic 2"},      {4, "Underline 4"},          {135, "Face 135 (all)"}};
    kitPenColour(0);
    // Transparent mode stays on until the dimmed menu row; otherwise each cell would be filled
    // with the blue back colour.
    kitTextMode(kitTextTransparent);
    for (int i = 0; i < 6; ++i) {
        kitTextStyle(static_cast<int16>(faces[i].face));
        kitMoveTo(300, static_cast<int16>(140 + i * 11));
        kitDrawText(faces[i].text);
    }
    kitTextStyle(kitFacePlain);
    // Alignment: each text placed at a red cross.
    auto cross = [](int x, int y) {
        kitPenColour(12);
        kitMoveTo(static_cast<int16>(x - 4), static_cast<int16>(y));
        kitLineTo(static_cast<int16>(x + 4), static_cast<int16>(y));
        kitMoveTo(static_cast<int16>(x), static_cast<int16>(y - 4));
        kitLineTo(static_cast<int16>(x), static_cast<int16>(y + 4));
        // The cross ends with pen 0 at its centre, and the caller's kitDrawText starts from there.
        // Changing the alignment in between does not move the pen.
        kitPenColour(0);
        kitMoveTo(static_cast<int16>(x), static_cast<int16>(y));
    };
    const char* vNames[] = {"v0 base", "v1 bottom", "v2 middle", "v3 top"};
    for (int v = 0; v < 4; ++v) {
        cross(300 + v * 85, 212);
        kitTextAlign(0, static_cast<int16>(v));
        kitDrawText(vNames[v]);
    }
    const char* hNames[] = {"h0 start", "h1 centre", "h2 end"};
    for (int h = 0; h < 3; ++h) {
        // The three positions suit the alignments: at 8 pixels a character the texts span about
        // 400 to 464, 469 to 541 and 588 to 636, so none overlap or leave the screen.
        cross(h == 0 ? 400 : h == 1 ? 505 : 636, 250);
        kitTextAlign(static_cast<int16>(h), 0);
        kitDrawText(hNames[h]);
    }
    kitTextAlign(0, 3);
    // The ruler font.
    kitSetFont(kitFontSys5x8());
    kitTextAlign(0, 3);
    kitMoveTo(4, 222);
    kitDrawText("sys00 5x8: 0123456789 1/2 3/4 ABCDEFGHIJ abcdefghij");
    // The stroke font in three sizes and faces.
    kitSetFont(kitFontRomanTriplex());
    kitPenColour(8);
    kitTextAlign(0, 1);
    kitTextSize(20, 20);
    kitTextStyle(kitFacePlain);
    kitMoveTo(4, 260);
    kitDrawText("Roman Triplex 20x20");
    kitTextStyle(kitFaceProportional);
    kitMoveTo(4, 290);
    kitDrawText("Proportional, face 0x80: gjpqy");
    kitTextStyle(kitFaceProportional | kitFaceBold | kitFaceItalic | kitFaceUnderline);
    kitTextSize(14, 28);
    kitMoveTo(4, 330);
    kitDrawText("Face 135");
    kitTextSize(40, 40);
    kitTextStyle(kitFaceBold);
    kitTextAlign(1, 2);
    kitMoveTo(300, 310);
    kitDrawText("A");
    // A text object: 10 characters filling a 100-pixel box edge to edge.
    kitTextStyle(kitFacePlain);
    kitTextAlign(0, 1);
    // Ten characters of width 10 run from x 340 to 440, and height 24 above the bottom edge at 330
    // reaches 306, the same numbers as the box below.
    kitTextSize(10, 24);
    kitMoveTo(340, 330);
    kitDrawText("Text box 1");
    kitPenColour(4);
    Rect box{340, 306, 440, 330};
    kitFrameRect(&box);
    kitSetFont(nullptr);
    kitTextStyle(kitFacePlain);
    // Images: a copy of the stroke text; scrolling a striped area.
    Rect src{4, 240, 204, 335};
    std::vector<uint8> img(static_cast<size_t>(kitImageSize(&src)));
    kitReadImage(&src, img.data(), static_cast<int32>(img.size()));
    // Only the top left corner is given. The copy is about 200 by 95, so it ends near 636, 475,
    // still on the screen.
    Rect dst{436, 380, 0, 0};
    kitWriteImage(&dst, img.data(), static_cast<int32>(img.size()));
    kitPenColour(3);
    kitBackColour(14);
    Rect stripes{4, 350, 204, 470};
    kitFillRect(&stripes, 16);
    kitBackColour(7);
    // Only the right half of the stripes scrolls; the left half stays for comparison.
    Rect scroll{104, 350, 204, 470};
    kitScrollRect(&scroll, 10, -20);
    // The menus' dimming over a row of text.
    kitPenColour(15);
    kitBackColour(9);
    Rect item{220, 350, 400, 362};
    kitFillRect(&item, 1);
    kitTextAlign(0, 3);
    kitTextMode(kitTextOpaque);
    kitMoveTo(222, 352);
    kitDrawText("Dimmed menu item");
    // Or with 0 and And with -1 leave a pixel as it is, so only the pattern's back-coloured pixels
    // change. With back colour 9, white text goes 15 | 9 = 15, then 15 & 9 = 9, the item's own
    // background, which thins the letters.
    kitFillPattern(3);
    kitPenColour(0);
    kitRasterOp(kitOpOr);
    kitPaintRect(&item);
    kitPenColour(-1);
    kitRasterOp(kitOpAnd);
    kitPaintRect(&item);
    kitRasterOp(kitOpReplace);
    kitFillPattern(1);
}
} // namespace

TEST_F(Raster, ShowcaseScreenSavesAsPng) {
    drawShowcase();
    const char* path = "raster_showcase.png";
    ASSERT_EQ(kitSaveScreenPng(path), 0);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path));
    // The format must be set before PNG_IMAGE_SIZE, which depends on it: 640 * 480 * 3 = 921600
    // bytes here.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, which the index (y * 640 + x) * 3 below relies
    // on.
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    EXPECT_EQ(image.width, 640u);
    EXPECT_EQ(image.height, 480u);
    // Every pixel is its index through the palette.
    uint16 pal[16][3];
    kitReadPalette(pal);
    for (int y = 0; y < 480; y += 7)
        for (int x = 0; x < 640; x += 5) {
            const int c = px(x, y);
            // Palette entries hold 16 bits and the file 8, so the high byte is compared: 0x1200
            // must be saved as 0x12.
            for (int k = 0; k < 3; ++k)
                ASSERT_EQ(rgb[(y * 640 + x) * 3 + k], pal[c][k] >> 8) << x << "," << y;
        }
}

TEST_F(Raster, PaletteWritesAndGeneration) {
    const uint16 rgb[2][3] = {{0x1200, 0x3400, 0x5600}, {0xFF00, 0x0000, 0x8000}};
    const uint32 g = kitScreenGeneration();
    kitWritePalette(0, 9, 10, &rgb[0][0]);
    // A palette change alters what is seen without touching a pixel, so it too has to advance the
    // generation.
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
    // The later 12 is dropped while 3329 waits, and taking the code clears it, so the next take
    // gives 0.
    EXPECT_EQ(kitTakeError(), 3329);
    EXPECT_EQ(kitTakeError(), 0);
}
