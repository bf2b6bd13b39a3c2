// Pixel tests of ports, clipping, fills, frames, raster operations and patterns.
#include "tests/kit/raster_fixture.h"

#include <random>

#include "kit/raster_internal.h"

// Paints, frames, erases, inverts and scrolls rectangles, then reads the screen to pin down which
// pixels change and to which colour. Rectangles are given in port coordinates, while the pixels
// are checked in screen coordinates. Colours, pattern, operation, pen and clip are shared kit
// state that lasts from call to call, so table-driven drawing tests mostly reset the kit before
// the next case. For random rectangles the expected screen is worked out separately, pixel by
// pixel.
TEST_F(Raster, FillsCoverLeftToRightMinusOne) {
    kitPenColour(5);
    Rect r{10, 20, 14, 23};
    kitPaintRect(&r);
    EXPECT_EQ(inkBox(), (Rect{10, 20, 13, 22}));
    EXPECT_EQ(count(5), 4 * 3);
}

TEST_F(Raster, EachFillUsesItsColoursAndMode) {
    struct Case {
        const char* name;
        void (*draw)(const Rect*);
        int expected;
    } cases[] = {
        {"paint: pattern and op in effect (OR 6 into 3)", [](const Rect* r) { kitPaintRect(r); },
         7},
        {"erase: back colour, replaced", [](const Rect* r) { kitEraseRect(r); }, 9},
        {"fill: pattern given, replace mode", [](const Rect* r) { kitFillRect(r, 1); }, 6},
        {"invert: every bit flipped", [](const Rect* r) { kitInvertRect(r); }, 12},
    };
    for (const Case& c : cases) {
        kitRasterReset();
        Rect all{0, 0, 8, 8};
        kitPenColour(3);
        kitFillRect(&all, 1);
        kitPenColour(6);
        kitBackColour(9);
        // OR stays in effect for all four calls, but only the paint follows it: 3 | 6 = 7. Erase
        // and fill would give 11 and 7 if they did too, instead of 9 and 6; invert gives 15 - 3 =
        // 12.
        kitRasterOp(kitOpOr);
        c.draw(&all);
        EXPECT_EQ(px(4, 4), c.expected) << c.name;
        EXPECT_EQ(px(8, 4), 0) << c.name;
    }
}

TEST_F(Raster, RasterOperationsOnIndices) {
    struct Case {
        // Only the low four bits of op choose: 16 acts as 0 and 18 as 2, while 0x7FFF acts as 15,
        // which here leaves the pen colour. Op 14 ignores the pen and flips the pixel, 15 - 5 =
        // 10.
        int op, dst, pen, expected;
    } cases[] = {
        {0, 5, 10, 10}, {1, 5, 10, 15},  {2, 7, 5, 2},  {7, 12, 10, 8},
        {14, 5, 3, 10}, {16, 5, 10, 10}, {18, 7, 5, 2}, {-1 & 0x7FFF, 3, 4, 4},
    };
    for (const Case& c : cases) {
        kitRasterReset();
        setPx(1, 1, c.dst);
        kitPenColour(c.pen);
        kitRasterOp(static_cast<int16>(c.op));
        kitDrawPoint(1, 1);
        EXPECT_EQ(px(1, 1), c.expected) << "op " << c.op;
    }
}

TEST_F(Raster, ColourMinusOneIsFifteen) {
    kitPenColour(-1);
    kitDrawPoint(0, 0);
    EXPECT_EQ(px(0, 0), 15);
}

TEST_F(Raster, ClippedToPortRectangleClipAndBitmap) {
    KitPort port;
    kitInitPort(&port);
    kitMovePort(100, 50);
    kitPortSize(20, 10);
    kitPenColour(4);
    Rect huge{-30000, -30000, 30000, 30000};
    kitPaintRect(&huge);
    // The origin is added and the port's far edges are left out: 100 + 20 - 1 = 119 and 50 + 10 -
    // 1 = 59, which makes 20 x 10 = 200 pixels.
    EXPECT_EQ(inkBox(), (Rect{100, 50, 119, 59}));
    EXPECT_EQ(count(4), 200);

    kitRasterReset();
    kitInitPort(&port);
    kitMovePort(100, 50);
    kitPortSize(20, 10);
    // The clip is in port coordinates, so columns 5..7 and rows 2..3 come out at 105..107 and
    // 52..53.
    Rect clip{5, 2, 8, 4};
    kitClipRect(&clip);
    kitPenColour(4);
    kitPaintRect(&huge);
    EXPECT_EQ(inkBox(), (Rect{105, 52, 107, 53}));
    kitClipRect(nullptr);
    kitRasterReset();

    // A port reaching past the screen edge draws only what is on the screen.
    kitInitPort(&port);
    kitMovePort(630, 470);
    kitPortSize(50, 50);
    kitPenColour(4);
    kitPaintRect(&huge);
    EXPECT_EQ(inkBox(), (Rect{630, 470, 639, 479}));
    // The port is a local of this test and must not stay current after it returns.
    kitSetPort(nullptr);
}

TEST_F(Raster, ClipToPortRectangleEqualsNoClip) {
    KitPort port;
    kitInitPort(&port);
    kitMovePort(10, 10);
    kitPortSize(30, 30);
    Rect pr;
    kitScreenRect(&pr);
    // Although the port sits at (10, 10), its rectangle comes back in its own coordinates and can
    // be passed on as a clip unchanged.
    EXPECT_EQ(pr, (Rect{0, 0, 30, 30}));
    kitClipRect(&pr);
    kitPenColour(2);
    // Row 29 is the last one inside. The line overshoots both sides and is cut to columns 0..29,
    // which are 10..39 on the screen.
    kitMoveTo(-5, 29);
    kitLineTo(40, 29);
    EXPECT_EQ(inkBox(), (Rect{10, 39, 39, 39}));
    kitSetPort(nullptr);
}

TEST_F(Raster, DefaultPortCoversTheScreen) {
    KitPort* p = kitGetPort();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->bitmap, kitScreenBitmap());
    EXPECT_EQ(p->portRect, (Rect{0, 0, 640, 480}));
    Point q{3, 4};
    kitMovePort(10, 20);
    kitPointToGlobal(&q);
    EXPECT_EQ(q.x, 13);
    EXPECT_EQ(q.y, 24);
}

// Unlike a fill, the hit test counts the right and bottom edges: (20, 20) is in, though painting r
// would stop at 19.
TEST_F(Raster, PointInRectIncludesAllEdges) {
    Rect r{10, 10, 20, 20};
    struct Case {
        int16 x, y;
        int16 in;
    } cases[] = {{10, 10, 1}, {20, 20, 1}, {15, 20, 1}, {9, 15, 0}, {21, 15, 0}, {15, 21, 0}};
    for (const Case& c : cases) {
        Point p{c.x, c.y};
        EXPECT_EQ(kitPointInRect(&p, &r), c.in) << c.x << "," << c.y;
    }
}

TEST_F(Raster, FramesRunThroughAllFourEdges) {
    kitPenColour(3);
    Rect r{10, 10, 20, 15};
    kitFrameRect(&r);
    EXPECT_EQ(inkBox(), (Rect{10, 10, 20, 15}));
    // Top and bottom have 11 pixels each; the sides add only the 4 rows between them, so corners
    // count once.
    EXPECT_EQ(count(3), 2 * 11 + 2 * 4);
    EXPECT_EQ(px(15, 12), 0);
}

TEST_F(Raster, ExclusiveOrFramesChangeEachPixelOnce) {
    // A thin and a thick exclusive-or frame twice leave nothing; once, corners are drawn.
    for (int pen : {0, 1, 3, 4}) {
        kitRasterReset();
        kitPenColour(-1);
        kitRasterOp(kitOpXor);
        kitPenSize(static_cast<int16>(pen), static_cast<int16>(pen));
        Rect r{50, 50, 70, 60};
        kitFrameRect(&r);
        // A corner drawn by two sides would be flipped twice and come back as 0, so it is checked
        // after a single frame.
        EXPECT_EQ(px(50, 50), 15) << pen;
        EXPECT_EQ(px(70, 60), 15) << pen;
        kitFrameRect(&r);
        EXPECT_EQ(nonZero(), 0) << pen;
    }
}

// drawBoxObject's inset: x1, y1 grow by w/2; x2, y2 shrink by w/2, one less when w is even.
TEST_F(Raster, ThickFrameInsetStaysInsideTheBox) {
    // For w = 4 the left line runs at 102 and covers 100..103, the right one at 159 and covers
    // 157..160. An inset of 2 on the right would stop at 159, short of the box.
    struct Case {
        int w, insetLeft, insetRight;
    } cases[] = {{5, 2, 2}, {4, 2, 1}, {1, 0, 0}};
    for (const Case& c : cases) {
        kitRasterReset();
        Rect box{100, 100, 160, 140};
        Rect in{static_cast<int16>(box.left + c.insetLeft),
                static_cast<int16>(box.top + c.insetLeft),
                static_cast<int16>(box.right - c.insetRight),
                static_cast<int16>(box.bottom - c.insetRight)};
        kitPenColour(8);
        kitPenSize(static_cast<int16>(c.w), static_cast<int16>(c.w));
        kitFrameRect(&in);
        EXPECT_EQ(inkBox(), box) << "pen " << c.w;
        // Row 120 is half-way down, clear of the top and bottom lines, so these four pixels
        // measure the side lines alone.
        EXPECT_EQ(px(box.left + c.w - 1, 120), 8) << "pen " << c.w;
        EXPECT_EQ(px(box.left + c.w, 120), 0) << "pen " << c.w;
        EXPECT_EQ(px(box.right - c.w + 1, 120), 8) << "pen " << c.w;
        EXPECT_EQ(px(box.right - c.w, 120), 0) << "pen " << c.w;
    }
}

TEST_F(Raster, PatternsAreAlignedToTheScreen) {
    // The checkerboard keeps its phase whatever the port origin.
    KitPort port;
    kitInitPort(&port);
    // The offset must be odd: an even one would leave the checkerboard's phase the same whether it
    // followed the port or the screen.
    kitMovePort(3, 0);
    kitFillPattern(3);
    kitPenColour(1);
    kitBackColour(2);
    Rect r{0, 0, 8, 2};
    kitPaintRect(&r);
    EXPECT_EQ(px(3, 0), 2); // (3 + 0) odd: clear bit
    EXPECT_EQ(px(4, 0), 1);
    EXPECT_EQ(px(4, 1), 2);
    kitSetPort(nullptr);
}

TEST_F(Raster, PatternDensities) {
    struct Case {
        int pattern, setBits;
    } cases[] = {{0, 0}, {1, 64}, {2, 48}, {3, 32}, {4, 24}, {5, 16}, {6, 8}, {7, 4}};
    for (const Case& c : cases) {
        int n = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                n += patternBit(c.pattern, x, y);
        // The counts are out of the 64 cells of an 8 x 8 tile, so pattern 3 with 32 is exactly
        // half.
        EXPECT_EQ(n, c.setBits) << "pattern " << c.pattern;
    }
    // The dissolve ramp: each of 2..7 inside the one before.
    for (int p = 2; p <= 7; ++p)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (patternBit(p, x, y)) {
                    // Stepping from one pattern to the next therefore only takes set bits away and
                    // never moves one.
                    EXPECT_TRUE(patternBit(p - 1, x, y)) << p;
                }
    // Every pattern is its own picture.
    for (int a = 0; a < 32; ++a)
        for (int b = a + 1; b < 32; ++b) {
            bool same = true;
            // i walks the tile row by row, so i = 10 is column 2 of row 1; the walk stops at the
            // first difference.
            for (int i = 0; i < 64 && same; ++i)
                same = patternBit(a, i % 8, i / 8) == patternBit(b, i % 8, i / 8);
            EXPECT_FALSE(same) << a << " and " << b;
        }
}

// The menus' dimming: checkerboard OR with pen 0 over back 9, then AND with pen -1.
TEST_F(Raster, DimRectNetEffect) {
    scramble();
    std::vector<uint8> before(kitScreenBitmap()->pixels, kitScreenBitmap()->pixels + 640 * 480);
    Rect r{33, 17, 101, 58};
    kitFillPattern(3);
    kitPenColour(0);
    kitBackColour(9);
    // Pattern 3 gives pen 0 where x + y is even, and OR with 0 changes nothing there. The other
    // pixels are ORed with 9, so an old 6 becomes 15.
    kitRasterOp(kitOpOr);
    kitPaintRect(&r);
    kitPenColour(-1);
    // AND with 15 keeps the even pixels, while the odd ones are ANDed with back colour 9: 15 & 9 =
    // 9. The first pass made sure that the bits of 9 were set; without it, 6 & 9 would give 0.
    kitRasterOp(kitOpAnd);
    kitPaintRect(&r);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const bool inside = x >= 33 && x < 101 && y >= 17 && y < 58;
            const int old = before[y * 640 + x];
            const int expected = inside && (x + y) % 2 == 1 ? 9 : old;
            ASSERT_EQ(px(x, y), expected) << x << "," << y;
        }
}

// A slow one-pixel-at-a-time reference against the fills, on random rectangles.
TEST_F(Raster, PaintMatchesReferenceOnRandomRectangles) {
    // A fixed seed repeats the same rounds on each run with the same library, and the failure
    // message names the round.
    const unsigned seed = 20261222;
    std::mt19937 rng(seed);
    auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 60; ++round) {
        scramble();
        std::vector<uint8> ref(kitScreenBitmap()->pixels, kitScreenBitmap()->pixels + 640 * 480);
        KitPort port;
        kitInitPort(&port);
        // Ports may hang over any screen edge or have no width or height, so clipping is exercised
        // on all sides.
        const int ox = any(-50, 600), oy = any(-50, 450), pw = any(0, 200), ph = any(0, 200);
        kitMovePort(static_cast<int16>(ox), static_cast<int16>(oy));
        kitPortSize(static_cast<int16>(pw), static_cast<int16>(ph));
        // The edges are drawn independently, so a clip may be reversed or empty; the reference
        // then skips every pixel.
        Rect clip{static_cast<int16>(any(-20, 150)), static_cast<int16>(any(-20, 150)),
                  static_cast<int16>(any(-20, 250)), static_cast<int16>(any(-20, 250))};
        const bool clipped = any(0, 1);
        if (clipped) kitClipRect(&clip);
        const int pattern = any(0, 31), pen = any(0, 15), back = any(0, 15);
        const int ops[] = {0, 1, 2, 7, 14, 16, 18};
        const int op = ops[any(0, 6)];
        kitFillPattern(static_cast<int16>(pattern));
        kitPenColour(static_cast<int16>(pen));
        kitBackColour(static_cast<int16>(back));
        kitRasterOp(static_cast<int16>(op));
        Rect r{static_cast<int16>(any(-100, 300)), static_cast<int16>(any(-100, 300)),
               static_cast<int16>(any(-100, 300)), static_cast<int16>(any(-100, 300))};
        kitPaintRect(&r);
        // Half-open like the fills. A reversed rectangle, say left 200 and right 50, runs no steps
        // and leaves the reference as it was.
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                // Port and clip limits are tested on x and y, but screen limits and the pattern on
                // sx and sy, as patterns are aligned to the screen.
                const int sx = x + ox, sy = y + oy;
                if (x < 0 || y < 0 || x >= pw || y >= ph) continue;
                if (clipped &&
                    (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom))
                    continue;
                if (sx < 0 || sy < 0 || sx >= 640 || sy >= 480) continue;
                uint8& d = ref[sy * 640 + sx];
                const int src = patternBit(pattern, sx, sy) ? pen : back;
                // Masking lets 16 and 18 share the cases of 0 and 2.
                switch (op & 15) {
                case 0:
                    d = static_cast<uint8>(src);
                    break;
                case 1:
                    d = static_cast<uint8>(d | src);
                    break;
                case 2:
                    d = static_cast<uint8>(d ^ src);
                    break;
                case 7:
                    d = static_cast<uint8>(d & src);
                    break;
                case 14:
                    d = static_cast<uint8>(15 - d);
                    break;
                }
            }
        // port ends with this round, so it is dropped as the current port first.
        kitSetPort(nullptr);
        // The whole screen is compared, so a stray pixel outside the rectangle fails as well as a
        // wrong one inside.
        ASSERT_TRUE(std::equal(ref.begin(), ref.end(), kitScreenBitmap()->pixels))
            << "seed " << seed << " round " << round;
    }
}

TEST_F(Raster, BadRectanglesDrawNothing) {
    kitPenColour(7);
    kitPenSize(-5, -3);
    Rect cases[] = {{20, 20, 10, 30},
                    {20, 20, 30, 10},
                    {20, 20, 20, 20},
                    {-32768, -32768, -32000, -32000},
                    {32000, 32000, 32767, 32767}};
    for (const Rect& r : cases) {
        kitPaintRect(&r);
        kitEraseRect(&r);
        kitFillRect(&r, 1);
        kitInvertRect(&r);
        // Frames are tried only on reversed rectangles, because an empty one such as {20, 20, 20,
        // 20} would rightly leave a point.
        if (r.right < r.left || r.bottom < r.top) kitFrameRect(&r);
    }
    kitPaintRect(nullptr);
    kitFrameRect(nullptr);
    EXPECT_EQ(nonZero(), 0);
    // A zero-area frame is a point; a negative pen draws thin.
    Rect dot{5, 5, 5, 5};
    // The pen is still -5 by -3 here, yet only one pixel appears.
    kitFrameRect(&dot);
    EXPECT_EQ(nonZero(), 1);
    EXPECT_EQ(px(5, 5), 7);
}

TEST_F(Raster, ScrollMovesContentsAndFillsTheUncoveredStrip) {
    // An "F"-like mark shows a wrong direction at once.
    setPx(12, 11, 4);
    setPx(12, 12, 4);
    setPx(13, 11, 5);
    kitBackColour(9);
    Rect r{10, 10, 20, 16};
    // Three to the right and one up: (12, 11) goes to (15, 10) and (13, 11) to (16, 10).
    kitScrollRect(&r, 3, -1);
    EXPECT_EQ(px(15, 10), 4);
    EXPECT_EQ(px(15, 11), 4);
    EXPECT_EQ(px(16, 10), 5);
    // The rectangle is 10 x 6. The left strip takes 3 x 6 = 18 and the bottom row the 7 columns
    // left over, 25 in all, so the shared corner is counted once.
    EXPECT_EQ(count(9), 3 * 6 + 1 * 7); // left 3 columns and the bottom row
    EXPECT_EQ(px(20, 10), 0);           // right edge not part of the rectangle
    EXPECT_EQ(count(9, 10, 15, 20, 16), 10);

    // Far more than its size: all back colour; reversed: nothing.
    kitScrollRect(&r, 30000, 0);
    EXPECT_EQ(count(9, 10, 10, 20, 16), 60);
    // A new back colour tells anything filled from here on apart from the 9s already there.
    kitBackColour(1);
    Rect reversed{20, 16, 10, 10};
    kitScrollRect(&reversed, 1, 1);
    kitScrollRect(nullptr, 1, 1);
    EXPECT_EQ(count(1), 0);
}
