// Text: the built-in font's glyphs and metrics, alignment, modes, widths, pen advance.
#include "tests/kit/raster_fixture.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// Draws text and then measures the screen, so that the reported widths, the pen advance and the
// pixels are checked against each other. The fixture's inkBox gives inclusive edges, while count
// takes a region whose right and bottom are exclusive. Loops call kitRasterReset on each pass,
// which clears the earlier drawing and the text settings, so font, style and alignment must be set
// after it. The built-in font comes first, then symbols, accented letters and faces, and last the
// small and stroke fonts.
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
    // Inclusive edges: 100 to 107 is 8 pixels, and 8 * 8 gives the 64 counted next. The pen then
    // stands at 108, the first column after the cell.
    EXPECT_EQ(inkBox(), (Rect{100, 100, 107, 107}));
    EXPECT_EQ(count(4), 64);
    Point pen;
    kitGetPen(&pen);
    EXPECT_EQ(pen.x, 108);
    EXPECT_EQ(pen.y, 100);
}

TEST_F(Raster, VerticalAlignmentPlacesTheCell) {
    // Cell top relative to the pen: base line row 6, bottom row 7, middle row 3, top row 0.
    struct Case {
        int v, top;
    } cases[] = {{0, 50 - 6}, {1, 50 - 7}, {2, 50 - 3}, {3, 50}};
    for (const Case& c : cases) {
        // Without the reset the previous block would still be on the screen and widen inkBox.
        kitRasterReset();
        kitTextAlign(0, static_cast<int16>(c.v));
        kitPenColour(4);
        kitMoveTo(10, 50);
        kitDrawChar(0xDB);
        EXPECT_EQ(inkBox().top, c.top) << "v " << c.v;
    }
}

TEST_F(Raster, HorizontalAlignmentAndPenAdvance) {
    // Two blocks are 16 pixels wide. Centred on 200 they start at 192 and leave the pen at 208;
    // ending at 200 they start at 184. In each case the pen finishes at left + 16, the text's
    // right end, not at the place it started from.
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
    // A space has no ink, so pixels of colour 9 can only come from the cell's background. All 64
    // appear with mode 0 and operation 0; either the transparent mode or one of the other
    // operations is enough to suppress them.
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
    kitTextStyle(kitFaceProportional);
    const char* samples[] = {"i", "W", "Hello, world", " ", "0123456789", "File  Edit"};
    for (const char* s : samples) {
        kitRasterReset();
        // Repeated inside the loop because the reset drops the style.
        kitTextStyle(kitFaceProportional);
        kitMoveTo(10, 10);
        const int16 w = kitTextWidth(s);
        int16 sum = 0;
        for (const char* c = s; *c; ++c)
            sum = static_cast<int16>(sum + kitCharWidth(static_cast<uint8>(*c)));
        kitDrawText(s);
        Point pen;
        kitGetPen(&pen);
        // Three sources must agree: the width of the whole string, the sum of its characters'
        // widths, and the distance the pen moved. Code that lays out text by measuring first
        // depends on this.
        EXPECT_EQ(pen.x - 10, w) << s;
        EXPECT_EQ(sum, w) << s;
    }
    kitTextStyle(kitFaceProportional);
    EXPECT_LT(kitCharWidth('i'), kitCharWidth('W'));
    EXPECT_EQ(kitCharWidth(' '), 4);
}

TEST_F(Raster, LongTextStopsAt127Characters) {
    std::string s(300, static_cast<char>(0xDB));
    kitTextAlign(0, 3);
    kitMoveTo(0, 0);
    // Measuring and drawing cut at the same length. 127 * 8 = 1016 lies beyond the 640-pixel
    // screen, so the pen keeps advancing where nothing can be seen.
    EXPECT_EQ(kitTextWidth(s.c_str()), 127 * 8);
    kitDrawText(s.c_str());
    Point pen;
    kitGetPen(&pen);
    EXPECT_EQ(pen.x, 127 * 8);
    kitDrawText(nullptr);
    EXPECT_EQ(kitTextWidth(nullptr), 0);
}

namespace {

// The 8 x 8 cell drawn at the top left by `draw`, one entry per pixel.
template <typename Draw> std::vector<int> cellOf(Draw draw) {
    // The reset also brings back the built-in font, which the accented-letter test needs because
    // its previous pass left the stroke font selected.
    kitRasterReset();
    kitPenColour(1);
    kitTextAlign(0, 3);
    kitMoveTo(0, 0);
    draw();
    std::vector<int> cell;
    // Row by row: entry 10 is row 1, column 2. inkOf counts on this layout.
    for (int i = 0; i < 64; ++i)
        cell.push_back(kitScreenBitmap()->pixels[(i / 8) * kitScreenWidth + i % 8] == 1);
    return cell;
}

// Counts inked pixels from fromRow up to but not including toRow, so (7, 8) is the bottom row
// alone.
int inkOf(const std::vector<int>& cell, int fromRow, int toRow) {
    int n = 0;
    for (int i = fromRow * 8; i < toRow * 8; ++i)
        n += cell[i];
    return n;
}

} // namespace

TEST_F(Raster, KitSymbolsAreDistinctGlyphs) {
    // Up, down, left and right arrows and the About symbol are inked and differ,
    // and none of them is a character of the font.
    const KitSymbol symbols[] = {KitSymbol::arrowUp, KitSymbol::arrowDown, KitSymbol::arrowLeft,
                                 KitSymbol::arrowRight, KitSymbol::about};
    std::vector<std::vector<int>> seen;
    for (KitSymbol s : symbols) {
        const std::vector<int> cell = cellOf([s] { kitDrawSymbol(s); });
        const int c = static_cast<int>(s);
        EXPECT_GT(inkOf(cell, 0, 8), 4) << c;
        for (const auto& other : seen)
            EXPECT_NE(cell, other) << c;
        for (int ch = 0x80; ch <= 0x84; ++ch)
            EXPECT_NE(cell, cellOf([ch] { kitDrawChar(static_cast<uint8>(ch)); }))
                << c << " is drawn as character " << ch;
        // Added only after the comparisons, or the symbol would be compared with itself. The order
        // of `seen` follows `symbols`, and the checks below index it.
        seen.push_back(cell);
    }
    // The arrows are the font's own arrow characters.
    const uint8 arrows[] = {0x18, 0x19, 0x1B, 0x1A};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(seen[i], cellOf([&] { kitDrawChar(arrows[i]); })) << i;
    // The up arrow is wide near its top, the down arrow near its bottom.
    EXPECT_GT(inkOf(seen[0], 2, 3), inkOf(seen[0], 5, 6));
    EXPECT_LT(inkOf(seen[1], 2, 3), inkOf(seen[1], 5, 6));
}

// Code page 437's C cedilla, u diaeresis, e acute, a circumflex and a
// diaeresis in both fonts that show typed text: the base letter with more
// ink, an accent above it or a cedilla below, in the Enter Text field's font
// and in the stroke font of the page.
TEST_F(Raster, TheFirstAccentedLettersAreLettersInBothFonts) {
    const struct {
        uint8 letter;
        char base;
        bool below; // the mark is below the base line
    } letters[] = {{0x80, 'C', true},
                   {0x81, 'u', false},
                   {0x82, 'e', false},
                   {0x83, 'a', false},
                   {0x84, 'a', false}};
    for (const auto& l : letters) {
        SCOPED_TRACE(int{l.letter});
        const std::vector<int> accented = cellOf([&] { kitDrawChar(l.letter); });
        const std::vector<int> base = cellOf([&] { kitDrawChar(static_cast<uint8>(l.base)); });
        EXPECT_NE(accented, base);
        // The base line is row 6, so a cedilla shows as extra ink in row 7, and an accent as extra
        // ink in rows 0 and 1.
        if (l.below) {
            EXPECT_GT(inkOf(accented, 7, 8), inkOf(base, 7, 8)) << "a cedilla";
        } else {
            EXPECT_GT(inkOf(accented, 0, 2), inkOf(base, 0, 2)) << "an accent on top";
        }

        // The stroke letter: every pixel of the base letter and the mark.
        auto stroke = [](uint8 c) {
            kitRasterReset();
            kitSetFont(kitFontRomanTriplex());
            kitTextSize(40, 40);
            kitTextAlign(0, 3);
            kitPenColour(1);
            kitMoveTo(10, 10);
            kitDrawChar(c);
            std::vector<int> pixels;
            // The 40 x 40 cell starts at 10, 10, so a 60 x 60 area holds it with a margin for
            // marks that reach past it.
            for (int y = 0; y < 60; ++y)
                for (int x = 0; x < 60; ++x)
                    pixels.push_back(px(x, y) == 1);
            Point pen;
            kitGetPen(&pen);
            return std::make_pair(pixels, pen.x);
        };
        const auto [strokeAccented, accentedPen] = stroke(l.letter);
        const auto [strokeBase, basePen] = stroke(static_cast<uint8>(l.base));
        int extra = 0, missing = 0;
        for (size_t i = 0; i < strokeBase.size(); ++i) {
            // A base pixel absent from the accented letter counts as missing, and one only the
            // accented letter has as extra. No missing and some extra means the base shape is kept
            // whole and the mark added.
            missing += strokeBase[i] && !strokeAccented[i];
            extra += strokeAccented[i] && !strokeBase[i];
        }
        // Guards the next check: an empty base letter would have nothing missing either.
        EXPECT_GT(std::count(strokeBase.begin(), strokeBase.end(), 1), 40);
        EXPECT_EQ(missing, 0);
        EXPECT_GT(extra, 5) << "the mark";
        EXPECT_EQ(accentedPen, basePen) << "the base letter's advance";
    }
}

TEST_F(Raster, FaceBitsBoldItalicUnderline) {
    auto drawWith = [&](int face) {
        kitRasterReset();
        kitTextStyle(static_cast<int16>(face));
        kitTextAlign(0, 3);
        kitTextMode(kitTextTransparent);
        kitPenColour(1);
        kitMoveTo(100, 100);
        kitDrawText("Il");
        return inkBox();
    };
    const Rect plain = drawWith(0);
    // Must be read before the next drawWith, which resets the screen.
    const int plainInk = count(1);
    drawWith(1);
    EXPECT_GT(count(1), plainInk) << "bold adds ink";
    const Rect italic = drawWith(2);
    // Slanting shifts rows sideways, so the pixel count stays the same while the right edge moves
    // out.
    EXPECT_EQ(count(1), plainInk) << "italic moves ink";
    EXPECT_GT(italic.right, plain.right);
    drawWith(4);
    // Two 8-pixel cells give 16 columns, 100 to 115, and row 107 is the last of the cell that
    // starts at 100.
    EXPECT_EQ(count(1, 100, 107, 116, 108), 16) << "underline is the row below the base line";
}

TEST_F(Raster, SmallFontHasDigitsInAFiveByEightCell) {
    kitSetFont(kitFontSys5x8());
    EXPECT_EQ(kitFontCellWidth(), 5);
    EXPECT_EQ(kitFontCellHeight(), 8);
    EXPECT_EQ(kitTextWidth("0123456789"), 50);
    std::vector<std::vector<int>> digits;
    for (char c = '0'; c <= '9'; ++c) {
        kitRasterReset();
        kitSetFont(kitFontSys5x8());
        kitPenColour(1);
        kitTextAlign(0, 3);
        kitMoveTo(0, 0);
        kitDrawChar(static_cast<uint8>(c));
        const Rect ink = inkBox();
        EXPECT_GE(ink.left, 0) << c;
        EXPECT_LE(ink.right, 4) << c;
        EXPECT_LE(ink.bottom, 7) << c;
        std::vector<int> cell;
        // 40 entries are 5 columns by 8 rows: entry 7 is row 1, column 2.
        for (int i = 0; i < 40; ++i)
            cell.push_back(px(i % 5, i / 5));
        for (const auto& d : digits)
            EXPECT_NE(cell, d) << c;
        digits.push_back(cell);
    }
}

// A text object: the stroke font in w x h cells, standing on the box's bottom edge.
TEST_F(Raster, StrokeFontFillsItsCells) {
    const struct {
        int w, h;
        const char* text;
    } cases[] = {{10, 24, "Text box 1"}, {9, 30, "gjpqy"}, {40, 40, "A"}, {3, 4, "tiny"}};
    for (const auto& c : cases) {
        kitRasterReset();
        kitSetFont(kitFontRomanTriplex());
        kitTextSize(static_cast<int16>(c.w), static_cast<int16>(c.h));
        kitTextAlign(0, 1);
        kitTextMode(kitTextTransparent);
        kitPenColour(8);
        // For the first case n is 10 and w is 10, so the pen goes from 100 to 200 and the ink must
        // lie within 100 to 200 across and 176 to 200 down. The descenders of "gjpqy" must also
        // stay above the pen, since alignment 1 puts the cell's bottom there.
        const int n = static_cast<int>(std::strlen(c.text));
        EXPECT_EQ(kitTextWidth(c.text), n * c.w) << c.text;
        EXPECT_EQ(kitFontCellHeight(), c.h);
        kitMoveTo(100, 200);
        kitDrawText(c.text);
        Point pen;
        kitGetPen(&pen);
        EXPECT_EQ(pen.x, 100 + n * c.w) << c.text;
        const Rect ink = inkBox();
        EXPECT_GE(ink.left, 100) << c.text;
        EXPECT_LE(ink.right, 100 + n * c.w) << c.text;
        EXPECT_LE(ink.bottom, 200) << c.text;
        EXPECT_GE(ink.top, 200 - c.h) << c.text;
        // The bounds above would also pass for tiny glyphs; this demands more than half of the
        // cell's height.
        EXPECT_GT(ink.bottom - ink.top, c.h / 2) << c.text;
    }
}

TEST_F(Raster, StrokeFontProportionalAndExtremeSizes) {
    kitSetFont(kitFontRomanTriplex());
    kitTextSize(20, 20);
    kitTextStyle(kitFaceProportional);
    EXPECT_LT(kitCharWidth('i'), kitCharWidth('M'));
    kitMoveTo(5, 100);
    const char* s = "Proportional";
    const int16 w = kitTextWidth(s);
    kitDrawText(s);
    Point pen;
    kitGetPen(&pen);
    EXPECT_EQ(pen.x - 5, w);
    // Sizes below 1 become 1; huge sizes clip.
    kitTextSize(0, -5);
    kitDrawText("x");
    kitTextSize(32767, 32767);
    kitMoveTo(0, 479);
    kitDrawText("W");
    kitDrawChar(0);
    kitDrawChar(255);
    SUCCEED();
}

// The text tool's icon: "A" at 40 x 40, face 1, centred both ways on (20, 25).
TEST_F(Raster, CentredStrokeCapitalSitsOnThePen) {
    kitSetFont(kitFontRomanTriplex());
    kitTextSize(40, 40);
    kitTextStyle(kitFaceBold);
    kitTextAlign(1, 2);
    kitTextMode(kitTextTransparent);
    kitPenColour(8);
    kitMoveTo(20, 25);
    kitDrawText("A");
    const Rect ink = inkBox();
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 20, 2) << ink;
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 25, 2) << ink;
    // A 40-pixel cell centred on 25 covers roughly rows 5 to 45, so the letter has to stay within
    // rows 0 to 49.
    EXPECT_GE(ink.top, 0);
    EXPECT_LE(ink.bottom, 49);
}
