// The PCX reader on small files made here: header checks, both palettes, the
// run-length decoding with its cut at the line end, placement and clipping.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "shell/main_loop.h"
#include "shell/program_reset.h"
#include "shell/pcx_picture.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/read_only_place.h"

namespace {

// Builds PCX files byte by byte in strings, writes them to disk, then checks what readPcxPalette
// returns and what showPcxFile leaves on the screen. planarPcx joins a header to run-length
// encoded scan lines, and some tests then alter single fields of a good file to see how the reader
// takes them. expectPicture compares the screen with the same rows the file was built from. Before
// each test the fixture opens the graphics screen and paints it in one background colour, which
// lets the tests find where drawing stopped.
class PcxPicture : public ShellScenario {
  protected:
    void SetUp() override {
        ShellScenario::SetUp();
        resetProgramState();
        // A fatal failure here makes the test framework skip the test body, so no test draws
        // without a screen.
        ASSERT_EQ(kitOpenGraphics(kitDisplayVga), 0);
        ASSERT_EQ(kitSetDisplay(256), 0);
        Rect all = {0, 0, 640, 480};
        kitPenColour(background);
        kitFillRect(&all, 1);
    }
    void TearDown() override { resetProgramState(); }
    // None of the colours in letterF (1, 10, 12) nor the 0 and 15 of the decoding tests, so an
    // undrawn pixel cannot pass for a drawn one there.
    static constexpr uint8 background = 7;
};

// Stores the low byte first, overwriting two bytes in place; the string must already reach at + 1.
// For example, 699 (0x2BB) becomes BB 02.
void put16(std::string& s, size_t at, int v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

// Makes the 128-byte header with its upper left corner at (0, 0). The size goes in as the last
// column and row, so a width of 5 is stored as 4. bytesPerPlane is the length of one plane in one
// scan line, before encoding.
std::string header(int width, int height, int bitsPerPixel, int planes, int bytesPerPlane) {
    std::string h(128, '\0');
    h[0] = 10;
    h[1] = 5;
    h[2] = 1;
    h[3] = static_cast<char>(bitsPerPixel);
    put16(h, 4, 0);
    put16(h, 6, 0);
    put16(h, 8, width - 1);
    put16(h, 10, height - 1);
    // All 48 palette bytes differ and the largest is 47 * 5 + 1 = 236, so none overflows a byte
    // and a mixed-up entry or channel shows.
    for (int i = 0; i < 48; ++i)
        h[16 + i] = static_cast<char>(i * 5 + 1); // colour i/3
    h[65] = static_cast<char>(planes);
    put16(h, 66, bytesPerPlane);
    return h;
}

// Run-length encodes one scan line the usual way.
std::string encode(const std::vector<uint8>& line) {
    std::string out;
    for (size_t i = 0; i < line.size();) {
        // A run stops at 63 because its count has only the low six bits of the count byte.
        size_t n = 1;
        while (i + n < line.size() && line[i + n] == line[i] && n < 63)
            ++n;
        // A single byte of 0xC0 or more also needs a count of 1 before it, or the reader would
        // take it for a count. A lone 0x05 stays as it is, a lone 0xFF becomes C1 FF, and five of
        // them become C5 FF.
        if (n > 1 || line[i] >= 0xC0) out += static_cast<char>(0xC0 | n);
        out += static_cast<char>(line[i]);
        i += n;
    }
    return out;
}

// A 16-colour picture of colour indices, 4 planes of 1 bit.
std::string planarPcx(const std::vector<std::vector<uint8>>& rows) {
    // The width comes from the first row, so there must be at least one row and none may be
    // shorter than the first.
    const int width = static_cast<int>(rows[0].size());
    const int bpp = ((width + 15) / 16) * 2; // even, as files have it
    std::string file = header(width, static_cast<int>(rows.size()), 1, 4, bpp);
    for (const auto& row : rows) {
        // The four planes of a line follow one another, plane p holding bit p of each colour, with
        // the leftmost pixel in the top bit. For a width of 5, bpp is 2, and colour 12 at x 0 sets
        // 0x80 in bytes 4 and 6.
        std::vector<uint8> line(static_cast<size_t>(4 * bpp), 0);
        for (int x = 0; x < width; ++x)
            for (int p = 0; p < 4; ++p)
                if (row[x] & (1 << p)) line[p * bpp + x / 8] |= static_cast<uint8>(0x80 >> (x % 8));
        file += encode(line);
    }
    return file;
}

// An "F" in two colours on a third: a flip or a swap of planes shows at once.
std::vector<std::vector<uint8>> letterF() {
    std::vector<std::vector<uint8>> rows(6, std::vector<uint8>(5, 1));
    for (int x = 0; x < 4; ++x)
        rows[0][x] = 12;
    for (int y = 0; y < 6; ++y)
        rows[y][0] = 12;
    // Drawn last, so it also covers the stem at the left of row 2.
    for (int x = 0; x < 3; ++x)
        rows[2][x] = 10;
    return rows;
}

// Takes screen coordinates, not those of a port. A mismatch ends only this helper; the calling
// test goes on.
void expectPicture(const std::vector<std::vector<uint8>>& rows, int left, int top) {
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            ASSERT_EQ(pixelAt(left + static_cast<int>(x), top + static_cast<int>(y)), rows[y][x])
                << "(" << x << ", " << y << ")";
}

TEST_F(PcxPicture, SixteenColourFileIsShownAtTheRectangle) {
    scratch.write("f.pcx", planarPcx(letterF()));
    const Rect dest = {100, 50, 200, 100};
    EXPECT_EQ(showPcxFile("f.pcx", &dest), 1);
    expectPicture(letterF(), 100, 50);
    // The picture is 5 by 6, so these are the first pixels to its right and below it: the larger
    // rectangle places the picture but does not stretch it.
    EXPECT_EQ(pixelAt(105, 50), background);
    EXPECT_EQ(pixelAt(100, 56), background);
}

TEST_F(PcxPicture, WithoutARectangleThePortsTopLeftInItsOwnCoordinates) {
    scratch.write("f.pcx", planarPcx(letterF()));
    KitPort* port = kitGetPort();
    kitMovePort(30, 40);
    kitPortSize(20, 20);
    kitClipRect(nullptr);
    EXPECT_EQ(showPcxFile("f.pcx", nullptr), 1);
    expectPicture(letterF(), 30, 40);
    EXPECT_EQ(kitGetPort(), port); // the caller's port is current again
    EXPECT_EQ(port->origin.x, 30);
}

TEST_F(PcxPicture, ReadsTheHeaderPaletteTimes256) {
    scratch.write("f.pcx", planarPcx(letterF()));
    PcxPalette palette;
    // The low byte of 0x1234 is not zero, so no palette byte times 256 can equal it and an
    // untouched entry stays recognisable.
    for (auto& e : palette.rgb)
        e[0] = e[1] = e[2] = 0x1234;
    uint8 h[128];
    EXPECT_EQ(readPcxPalette("f.pcx", h, &palette), 1);
    EXPECT_EQ(h[0], 10);
    EXPECT_EQ(palette.rgb[0][0], 0x0100);
    EXPECT_EQ(palette.rgb[15][2], (47 * 5 + 1) << 8);
    EXPECT_EQ(palette.rgb[16][0], 0x1234); // nothing supplies entry 16
    EXPECT_EQ(palette.rgb[255][2], 0x1234);
}

TEST_F(PcxPicture, TwoHundredFiftySixColourFileGivesItsPaletteButIsNotShown) {
    for (char marker : {'\x0C', '\x0B'}) {
        SCOPED_TRACE(int{marker});
        std::string file = header(4, 2, 8, 1, 4);
        file += encode({1, 2, 3, 4}) + encode({5, 6, 7, 8});
        file += marker;
        // Counts down from 255 and starts again every 256 bytes, so entry 0 begins 255, 254 and
        // the last byte, number 767, is 0.
        for (int i = 0; i < 768; ++i)
            file += static_cast<char>(255 - i % 256);
        scratch.write("v.pcx", file);
        PcxPalette palette;
        for (auto& e : palette.rgb)
            e[0] = e[1] = e[2] = 0x1234;
        uint8 h[128];
        EXPECT_EQ(readPcxPalette("v.pcx", h, &palette), 1);
        if (marker == 12) {
            EXPECT_EQ(palette.rgb[0][0], 0xFF00);
            EXPECT_EQ(palette.rgb[0][1], 0xFE00);
            EXPECT_EQ(palette.rgb[255][2], 0x0000);
        } else { // no marker: the header's sixteen only
            EXPECT_EQ(palette.rgb[0][0], 0x0100);
            EXPECT_EQ(palette.rgb[16][0], 0x1234);
        }
        const Rect dest = {0, 0, 10, 10};
        EXPECT_EQ(showPcxFile("v.pcx", &dest), 0);
        EXPECT_EQ(pixelAt(0, 0), background);
    }
}

TEST_F(PcxPicture, HeaderChecksOfEachRoutine) {
    struct Case {
        const char* what;
        size_t offset;
        char value;
        int16 palette, shown;
    };
    // readPcxPalette checks the maker and encoding; showPcxFile only the pixel format.
    const Case cases[] = {
        {"maker byte not 10", 0, 9, 0, 1},
        {"encoding not 1", 2, 0, 0, 1},
        {"2 bits per pixel", 3, 2, 1, 0},
        {"3 planes", 65, 3, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a good file and changes one byte, so a refusal can only come from
        // that byte.
        std::string file = planarPcx(letterF());
        file[c.offset] = c.value;
        scratch.write("h.pcx", file);
        PcxPalette palette;
        uint8 h[128];
        EXPECT_EQ(readPcxPalette("h.pcx", h, &palette), c.palette);
        EXPECT_EQ(showPcxFile("h.pcx", nullptr), c.shown);
    }
}

TEST_F(PcxPicture, MissingAndShortFilesAreRefused) {
    PcxPalette palette;
    uint8 h[128];
    EXPECT_EQ(readPcxPalette("absent.pcx", h, &palette), 0);
    EXPECT_EQ(showPcxFile("absent.pcx", nullptr), 0);
    // 60 bytes do not fill the 128-byte header.
    scratch.write("short.pcx", std::string(60, '\x0A'));
    EXPECT_EQ(readPcxPalette("short.pcx", h, &palette), 0);
    EXPECT_EQ(showPcxFile("short.pcx", nullptr), 0);
    EXPECT_EQ(readPcxPalette(nullptr, h, &palette), 0);
}

TEST_F(PcxPicture, AReadOnlyPictureIsShownWithItsPalette) {
    SmallFileSystem place(1 << 16);
    const std::string path = (place.path() / "ro.pcx").string();
    std::ofstream(path, std::ios::binary) << planarPcx(letterF());
    if (!place.makeReadOnly()) GTEST_SKIP() << "no read-only place can be made here";
    // Mode r+b asks for write access without creating or emptying the file. It has to fail here,
    // or the reads below would not show that the reader manages without write access.
    std::FILE* writable = std::fopen(path.c_str(), "r+b");
    const bool stillWritable = writable != nullptr;
    if (stillWritable) std::fclose(writable);
    ASSERT_FALSE(stillWritable);

    PcxPalette palette;
    uint8 h[128];
    EXPECT_EQ(readPcxPalette(path.c_str(), h, &palette), 1);
    EXPECT_EQ(palette.rgb[15][2], (47 * 5 + 1) << 8);
    const Rect dest = {100, 50, 200, 100};
    EXPECT_EQ(showPcxFile(path.c_str(), &dest), 1);
    expectPicture(letterF(), 100, 50);
}

TEST_F(PcxPicture, RunPastTheLineEndIsCutAndTheNextLineStartsAfresh) {
    // 8 pixels wide, one byte per plane: each line is 4 bytes. The first line's
    // run claims 6 bytes of 0xFF; only 4 belong to it.
    std::string file = header(8, 2, 1, 4, 1);
    file += "\xC6\xFF";
    // The length is given because a zero byte would otherwise end the string at once.
    file += std::string("\x00\x00\x00\x00", 4);
    scratch.write("r.pcx", file);
    const Rect dest = {10, 10, 20, 20};
    EXPECT_EQ(showPcxFile("r.pcx", &dest), 1);
    for (int x = 10; x < 18; ++x) {
        // Four bytes of 0xFF set all four planes, which is colour 15. If the two left over ran
        // into the next line, they would set planes 0 and 1 there and give colour 3.
        EXPECT_EQ(pixelAt(x, 10), 15) << x;
        EXPECT_EQ(pixelAt(x, 11), 0) << x;
    }
    EXPECT_EQ(pixelAt(18, 10), background);
}

TEST_F(PcxPicture, EndOfFileReadsAsDataAndDecodingGoesOn) {
    scratch.write("t.pcx", header(8, 3, 1, 4, 1)); // no scan lines at all
    const Rect dest = {10, 10, 20, 20};
    EXPECT_EQ(showPcxFile("t.pcx", &dest), 1);
    // Colour 15 in all three rows means that every plane bit read past the end counts as set; the
    // call still returns 1.
    for (int y = 10; y < 13; ++y)
        EXPECT_EQ(pixelAt(12, y), 15) << y;
    EXPECT_EQ(pixelAt(12, 13), background);
}

TEST_F(PcxPicture, ExtentBelowTheOriginDrawsNothing) {
    std::string file = planarPcx(letterF());
    // Stored as FF FF and expected to be read as signed, which makes the height -1 - 0 + 1 = 0. An
    // empty picture still counts as shown.
    put16(file, 10, static_cast<int>(static_cast<uint16>(-1))); // ymax -1 below ymin 0
    scratch.write("e.pcx", file);
    const Rect dest = {10, 10, 20, 20};
    EXPECT_EQ(showPcxFile("e.pcx", &dest), 1);
    EXPECT_EQ(pixelAt(10, 10), background);
}

TEST_F(PcxPicture, WideAndTallPicturesAreClippedAtTheScreenEdges) {
    // From (600, 477) only 40 of the 700 columns and 3 of the 4 rows fit on the screen. Plane 0 of
    // a line has 87 bytes of 0x55 in a row, which encode splits into runs of 63 and 24.
    std::vector<std::vector<uint8>> rows(4, std::vector<uint8>(700, 0));
    for (auto& row : rows)
        for (size_t x = 0; x < row.size(); ++x)
            row[x] = static_cast<uint8>(x % 16);
    scratch.write("w.pcx", planarPcx(rows));
    const Rect dest = {600, 477, 639, 479};
    EXPECT_EQ(showPcxFile("w.pcx", &dest), 1);
    EXPECT_EQ(pixelAt(600, 477), 0);
    EXPECT_EQ(pixelAt(639, 479), 39 % 16);
    EXPECT_EQ(pixelAt(0, 478), background); // nothing wrapped onto the next row
    EXPECT_EQ(pixelAt(599, 477), background);
}

TEST_F(PcxPicture, TheTitlePictureOfTheData) {
    scratch.copyTitlePicture();
    PcxPalette palette;
    uint8 h[128];
    ASSERT_EQ(readPcxPalette("VRNPCX.PCX", h, &palette), 1);
    // Four planes of one bit, the pixel format that showPcxFile accepts.
    EXPECT_EQ(h[65], 4);
    EXPECT_EQ(h[3], 1);
    EXPECT_EQ(palette.rgb[15][0], 0xFF00); // white stays white after start-up
    ASSERT_EQ(showPcxFile("VRNPCX.PCX", nullptr), 1);
    const ScreenShot s = captureScreen();
    int colourCount[16] = {};
    for (uint8 c : s.pixels)
        ++colourCount[c & 15];
    int used = 0;
    for (int n : colourCount)
        used += n > 0;
    EXPECT_GE(used, 6); // a picture, not a blank
}

} // namespace
