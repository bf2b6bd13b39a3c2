// Text: the built-in font's glyphs and metrics, alignment, modes, widths, pen advance.
#include "tests/kit/raster_fixture.h"

#include <string>

TEST_F(Raster, BuiltInFontMetrics) {
    kitSetFont(nullptr);
    EXPECT_EQ(kitFontCellWidth(), 8);
    EXPECT_EQ(kitFontCellHeight(), 8);
    EXPECT_EQ(kitFontLineSpacing(), 9);
    EXPECT_EQ(kitTextWidth("Hello"), 40);
    EXPECT_EQ(kitCharWidth('i'), 8);
}

TEST_F(Raster, FullBlockFillsTheCellAndTopRowAlignment) {
    kitPenColour(4);
    kitTextAlign(0, 3);
    kitMoveTo(100, 100);
    kitDrawChar(0xDB);
    EXPECT_EQ(inkBox(), (Rect{100, 100, 107, 107}));
    EXPECT_EQ(count(4), 64);
    Point pen;
    kitGetPen(&pen);
    EXPECT_EQ(pen.x, 108);
    EXPECT_EQ(pen.y, 100);
}

TEST_F(Raster, VerticalAlignmentPlacesTheCell) {
    // Cell top relative to the pen: base line row 6, bottom row 7, middle row 4, top row 0.
    struct Case {
        int v, top;
    } cases[] = {{0, 50 - 6}, {1, 50 - 7}, {2, 50 - 4}, {3, 50}};
    for (const Case& c : cases) {
        kitRasterReset();
        kitTextAlign(0, static_cast<int16>(c.v));
        kitPenColour(4);
        kitMoveTo(10, 50);
        kitDrawChar(0xDB);
        EXPECT_EQ(inkBox().top, c.top) << "v " << c.v;
    }
}

TEST_F(Raster, HorizontalAlignmentAndPenAdvance) {
    struct Case {
        int h, left, penAfter;
    } cases[] = {{0, 200, 216}, {1, 192, 208}, {2, 184, 200}};
    for (const Case& c : cases) {
        kitRasterReset();
        kitTextAlign(static_cast<int16>(c.h), 3);
        kitPenColour(4);
        kitMoveTo(200, 10);
        const char blocks[] = {static_cast<char>(0xDB), static_cast<char>(0xDB), 0};
        kitDrawText(blocks);
        EXPECT_EQ(inkBox().left, c.left) << "h " << c.h;
        Point pen;
        kitGetPen(&pen);
        EXPECT_EQ(pen.x, c.penAfter) << "h " << c.h;
    }
}

TEST_F(Raster, OpaqueTextFillsTheCellTransparentDoesNot) {
    struct Case {
        int mode, op, backPixels;
    } cases[] = {{0, 0, 64 - 0}, {16, 0, 0}, {0, 16, 0}, {0, 18, 0}};
    for (const Case& c : cases) {
        kitRasterReset();
        kitPenColour(15);
        kitBackColour(9);
        kitTextMode(static_cast<int16>(c.mode));
        kitRasterOp(static_cast<int16>(c.op));
        kitTextAlign(0, 3);
        kitMoveTo(0, 0);
        kitDrawChar(' ');
        EXPECT_EQ(count(9, 0, 0, 8, 8), c.backPixels) << c.mode << "/" << c.op;
    }
}

TEST_F(Raster, ProportionalWidthsAgreeWithTheDrawnAdvance) {
    kitTextStyle(0x80);
    const char* samples[] = {"i", "W", "Hello, world", " ", "0123456789", "File  Edit"};
    for (const char* s : samples) {
        kitRasterReset();
        kitTextStyle(0x80);
        kitMoveTo(10, 10);
        const int16 w = kitTextWidth(s);
        int16 sum = 0;
        for (const char* c = s; *c; ++c)
            sum = static_cast<int16>(sum + kitCharWidth(static_cast<uint8>(*c)));
        kitDrawText(s);
        Point pen;
        kitGetPen(&pen);
        EXPECT_EQ(pen.x - 10, w) << s;
        EXPECT_EQ(sum, w) << s;
    }
    kitTextStyle(0x80);
    EXPECT_LT(kitCharWidth('i'), kitCharWidth('W'));
    EXPECT_EQ(kitCharWidth(' '), 4);
}

TEST_F(Raster, LongTextStopsAt127Characters) {
    std::string s(300, static_cast<char>(0xDB));
    kitTextAlign(0, 3);
    kitMoveTo(0, 0);
    EXPECT_EQ(kitTextWidth(s.c_str()), 127 * 8);
    kitDrawText(s.c_str());
    Point pen;
    kitGetPen(&pen);
    EXPECT_EQ(pen.x, 127 * 8);
    kitDrawText(nullptr);
    EXPECT_EQ(kitTextWidth(nullptr), 0);
}

TEST_F(Raster, KitSymbolsAreDistinctGlyphs) {
    // Up, down, left and right arrows and the About symbol are inked and differ.
    std::vector<std::vector<int>> seen;
    for (int c = 0x80; c <= 0x84; ++c) {
        kitRasterReset();
        kitPenColour(1);
        kitTextAlign(0, 3);
        kitMoveTo(0, 0);
        kitDrawChar(static_cast<uint8>(c));
        std::vector<int> cell;
        for (int i = 0; i < 64; ++i)
            cell.push_back(px(i % 8, i / 8));
        EXPECT_GT(count(1, 0, 0, 8, 8), 4) << c;
        for (const auto& other : seen)
            EXPECT_NE(cell, other) << c;
        seen.push_back(cell);
    }
    // The up arrow is wide near its top, the down arrow near its bottom.
    auto rowInk = [&](int glyph, int row) {
        int n = 0;
        for (int x = 0; x < 8; ++x)
            n += seen[glyph][row * 8 + x];
        return n;
    };
    EXPECT_GT(rowInk(0, 2), rowInk(0, 5));
    EXPECT_LT(rowInk(1, 2), rowInk(1, 5));
}
