// The raster core against a slow one-pixel-at-a-time model of what each call
// draws: random sequences of fills, frames, lines, points and ovals with random
// patterns, raster operations, pens and dashes, through ports and clips that
// cut the shapes at every edge, on the screen and on an off-screen bitmap.
// The seed is printed; ROVAVO_RASTER_SEED=n repeats a run.
#include "tests/kit/raster_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <sstream>
#include <vector>

#include "kit/raster_internal.h"
#include "tests/support/random_seed.h"

namespace {

// The model: one byte per pixel, the port's clip, and the pen and dash state.
struct Model {
    // Stored row by row without padding, pixel (x, y) at y * width + x, the same layout the test
    // assumes of the bitmap when it copies it in and compares it.
    std::vector<uint8> pixels;
    int width = 0, height = 0;
    int ox = 0, oy = 0;                     // port origin
    // An empty clip is any with cx1 <= cx0 or cy1 <= cy0. The upper bounds must stay within width
    // and height, because inClip is the only check made before a pixel index is formed.
    int cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0; // clip in bitmap coordinates, half-open
    // Colours are held as asked for, so they may be -1, and are masked with 15 where they are
    // used. The pen sizes must be at least 1; smaller requests go to the kit alone.
    int pen = 15, back = 0, op = 0, pattern = 1, penW = 1, penH = 1, dashStyle = 0;
    int penX = 0, penY = 0;
    // Indexed directly by style, so slot 0 stays empty. A walk points into this vector, so a style
    // must not be redefined while a walk over it is in use.
    std::vector<std::vector<int>> dashes = std::vector<std::vector<int>>(8);
    // The dash walk of a path; lines keep theirs until the next move.
    struct Walk {
        const std::vector<int>* lengths = nullptr;
        // Starting before the first entry with drawing off makes the first call of on() step to
        // entry 0 and switch to drawing, so a dash always begins with ink.
        int index = -1, left = 0;
        bool drawing = false;
        // Uses up one pixel of the path and tells whether it is drawn. Entries alternate between
        // drawn and skipped, and the alternation runs on across the end of the list. Lengths {3,
        // 0, 2} draw 3 pixels, flip twice over the zero, draw 2 more, then on the second round
        // skip 3 and skip 2: five on, five off.
        bool on() {
            if (!lengths) return true;
            // This ends only if some length is not zero, and the modulo needs a list that is not
            // empty; startWalk hands out lengths only when both hold.
            while (left == 0) {
                index = (index + 1) % static_cast<int>(lengths->size());
                left = (*lengths)[index];
                drawing = !drawing;
            }
            --left;
            return drawing;
        }
    };
    Walk lineWalk;
    bool lineWalkLive = false;
    int lineWalkStyle = 0;

    // A walk without lengths draws every pixel. That is the result for style 0, for styles outside
    // 1 to 7, and for a style whose list is empty or all zeros.
    Walk startWalk() const {
        Walk w;
        if (dashStyle < 1 || dashStyle > 7) return w;
        bool any = false;
        for (int v : dashes[dashStyle])
            any = any || v != 0;
        if (any) w.lengths = &dashes[dashStyle];
        return w;
    }

    bool inClip(int bx, int by) const { return bx >= cx0 && bx < cx1 && by >= cy0 && by < cy1; }
    static int combine(int d, int s, int op) {
        // Only the low four bits choose the operation: 16 acts as 0, 18 as 2 and 30 as 14. Codes
        // without a case, such as 3, replace the pixel, and 14 inverts it whatever the source
        // colour.
        switch (op & 15) {
        case 1:
            return d | s;
        case 2:
            return d ^ s;
        case 7:
            return d & s;
        case 14:
            return d ^ 15;
        default:
            return s;
        }
    }
    void put(int bx, int by, int colour, int op) {
        if (!inClip(bx, by)) return;
        uint8& d = pixels[static_cast<size_t>(by) * width + bx];
        d = static_cast<uint8>(combine(d, colour, op));
    }

    // Fill convention in local coordinates.
    void fill(int l, int t, int r, int b, int pat, int fg, int bg, int o) {
        // The right and bottom edges are left out, so l == r or t == b fills nothing. The pattern
        // is looked up by bitmap position, not from the shape's corner, so neighbouring fills join
        // without a seam and moving the port does not carry the pattern along.
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x) {
                const int bx = x + ox, by = y + oy;
                if (inClip(bx, by)) put(bx, by, patternBit(pat, bx, by) ? fg : bg, o);
            }
    }

    // Pen coverage of one shape: stamps collected first, each pixel changed once.
    std::vector<uint8> cover;
    // Collecting the coverage first matters for exclusive-or and invert. A pen 2 wide on two
    // neighbouring pixels covers the middle one twice; applied stamp by stamp, exclusive-or would
    // restore it and leave a hole.
    void beginShape() { cover.assign(pixels.size(), 0); }
    void stamp(int x, int y, int w, int h) {
        // The pen is centred, with the extra pixel of an even size to the left and above: width 3
        // covers x-1 to x+1, width 4 covers x-2 to x+1.
        const int bx = x + ox - w / 2, by = y + oy - h / 2;
        for (int row = by; row < by + h; ++row)
            for (int col = bx; col < bx + w; ++col)
                if (inClip(col, row)) cover[static_cast<size_t>(row) * width + col] = 1;
    }
    void endShape() {
        for (int by = 0; by < height; ++by)
            for (int bx = 0; bx < width; ++bx)
                if (cover[static_cast<size_t>(by) * width + bx]) put(bx, by, pen & 15, op);
    }

    // Unlike fill, the right and bottom edges belong to the frame, so r == l still gives a column.
    // The outline runs clockwise from the top left and visits each pixel once, which fixes where
    // the dashes fall. For 0,0,3,2 the sides give 4 + 2 + 3 + 1 = 10 pixels, the whole border of a
    // 4 x 3 box.
    void frame(int l, int t, int r, int b) {
        if (r < l || b < t) return;
        beginShape();
        Walk walk = startWalk();
        auto at = [&](int x, int y) {
            // The walk advances for clipped pixels too, since stamp does the clipping; the dashes
            // therefore stay in place however the shape is cut.
            if (walk.on()) stamp(x, y, penW, penH);
        };
        for (int x = l; x <= r; ++x)
            at(x, t);
        for (int y = t + 1; y <= b; ++y)
            at(r, y);
        // A frame of a single row has no separate bottom side. Going back over the top row would
        // use up dash lengths and could fill the gaps just left. The left side has the same guard
        // for a single column.
        if (b > t)
            for (int x = r - 1; x >= l; --x)
                at(x, b);
        if (r > l)
            for (int y = b - 1; y > t; --y)
                at(l, y);
        endShape();
    }

    void moveTo(int x, int y) {
        penX = x, penY = y;
        // Ending the walk here makes the next line start its dash from the first entry.
        lineWalkLive = false;
    }
    void lineTo(int x, int y) {
        const int x0 = penX, y0 = penY;
        // The pen position moves before any early return, so a line that cannot be drawn still
        // sets where the next one starts.
        penX = x, penY = y;
        // Lines joined end to end carry the dash on from one to the next. It starts afresh only
        // after a move or when the style number differs from that of the last line.
        if (!lineWalkLive || lineWalkStyle != dashStyle) {
            lineWalk = startWalk();
            lineWalkLive = true;
            lineWalkStyle = dashStyle;
        }
        if (cx1 <= cx0 || cy1 <= cy0) return; // nothing drawable: the walk stands still
        beginShape();
        // Integer line stepping with dy kept negative, so one error term serves all directions.
        // From (0,0) to (3,1) err starts at 2 and the pixels are (0,0), (1,0), (2,1), (3,1).
        const int dx = std::abs(x - x0), dy = -std::abs(y - y0);
        const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
        int err = dx + dy, cx = x0, cy = y0;
        for (;;) {
            // Both end points are visited, so a line of no length still draws one pixel and uses
            // one dash unit. The joint of two connected lines is visited by both, and under
            // exclusive-or it is changed twice.
            if (lineWalk.on()) stamp(cx, cy, penW, penH);
            if (cx == x && cy == y) break;
            // Both tests below use this value, taken before err changes; that is what allows a
            // diagonal step, with x and y moving in the same round.
            const int e2 = 2 * err;
            if (e2 >= dy) err += dy, cx += sx;
            if (e2 <= dx) err += dx, cy += sy;
        }
        endShape();
    }

    // Whether pixel (k, j) of a w x h box belongs to the oval inscribed in it: its
    // centre inside the ellipse, the middle rows whole, and rows whose centres all
    // miss keep the middle column(s).
    struct OvalBox {
        // 64 bits are needed: a box of 721 x 561, which the test can ask for, makes w * w * h * h
        // about 1.6e11.
        int64_t w, h;
        std::vector<bool> rowEmpty;
        // centreInside reads w and h, so they must be set before the loops run. The inner loop
        // stops at the first centre found inside the row.
        OvalBox(int64_t w_, int64_t h_) : w(w_), h(h_), rowEmpty(static_cast<size_t>(h_), true) {
            for (int64_t j = 0; j < h; ++j)
                for (int64_t k = 0; k < w && rowEmpty[j]; ++k)
                    rowEmpty[j] = !centreInside(k, j);
        }
        bool centreInside(int64_t k, int64_t j) const {
            // Distances from the middle are doubled to stay whole, and the ellipse equation is
            // multiplied out to avoid division. In a 4 x 4 box pixel (0,0) has X = Y = -3 and
            // gives 288 > 256, outside; pixel (1,0) gives 16 + 144 = 160, inside.
            const int64_t X = 2 * k + 1 - w, Y = 2 * j + 1 - h;
            return X * X * h * h + Y * Y * w * w <= w * w * h * h;
        }
        bool in(int64_t k, int64_t j) const {
            // Positions off the box count as outside, which lets frameOval ask about neighbours
            // beyond the edge.
            if (k < 0 || k >= w || j < 0 || j >= h) return false;
            // An odd height has one middle row, an even one has two: rows 1 and 2 for h = 4, row 2
            // alone for h = 5.
            if (j == (h - 1) / 2 || j == h / 2) return true;
            // Without this a tall narrow oval would lose its tips. In a 4 x 40 box the best centre
            // of row 0 gives 25936 against a limit of 25600, so the row keeps only columns 1 and
            // 2.
            if (rowEmpty[j]) return k == (w - 1) / 2 || k == w / 2;
            return centreInside(k, j);
        }
    };
    // The fill takes the frame's box, edges included.
    void fillOval(int l, int t, int r, int b, int pat) {
        const int w = r - l + 1, h = b - t + 1;
        if (w < 1 || h < 1) return;
        const OvalBox o(w, h);
        for (int y = t; y <= b; ++y)
            for (int x = l; x <= r; ++x)
                if (o.in(x - l, y - t)) {
                    const int bx = x + ox, by = y + oy;
                    // The operation is a fixed 0: an oval fill replaces pixels whatever raster
                    // operation is set, unlike fill, which is given one.
                    if (inClip(bx, by))
                        put(bx, by, patternBit(pat, bx, by) ? pen & 15 : back & 15, 0);
                }
    }
    void frameOval(int l, int t, int r, int b) {
        const int w = r - l + 1, h = b - t + 1;
        if (w < 1 || h < 1) return;
        beginShape();
        const OvalBox o(w, h);
        for (int y = t; y <= b; ++y)
            for (int x = l; x <= r; ++x) {
                const int k = x - l, j = y - t;
                if (!o.in(k, j)) continue;
                // A pixel is on the outline when at least one of its four direct neighbours is
                // outside the oval. The pen is stamped on these pixels only, with no dash walk, so
                // the dash style has no effect here.
                const bool inner =
                    o.in(k - 1, j) && o.in(k + 1, j) && o.in(k, j - 1) && o.in(k, j + 1);
                if (!inner) stamp(x, y, penW, penH);
            }
        endShape();
    }
};

int16 s16(int v) {
    return static_cast<int16>(v);
}

} // namespace

// Every step makes one change of state or one drawing on both the kit and the model, then compares
// the whole bitmap, so a failure names the very call that caused it.
TEST_F(Raster, EveryDrawingCallMatchesTheOnePixelReference) {
    const unsigned seed = chooseSeed();
    std::cout << "raster reference seed " << seed << "\n";
    std::mt19937 rng(seed);
    // Both ends are included. A seed repeats a run only while the calls of any() keep their
    // number, order and ranges, so adding one changes everything drawn after it.
    auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<uint8> offscreenPixels(97 * 61);
    KitBitmap offscreen{97, 61, 1, 4, offscreenPixels.data()};
    const int ops[] = {0, 1, 2, 7, 14, 16, 18, 3, 30};

    for (int sequence = 0; sequence < 40; ++sequence) {
        kitRasterReset();
        scramble();
        Model m;
        const bool onScreen = sequence % 5 != 4;
        KitBitmap* bm = onScreen ? kitScreenBitmap() : &offscreen;
        if (!onScreen)
            for (auto& p : offscreenPixels)
                p = static_cast<uint8>(any(0, 15));
        m.width = bm->width;
        m.height = bm->height;
        // Copied after the scramble or the random fill, so both sides start from the same pixels.
        m.pixels.assign(bm->pixels, bm->pixels + m.width * m.height);
        KitPort port;
        kitInitPort(&port);
        if (!onScreen) kitPortBitmap(&offscreen);
        // Dash styles of random lengths, odd counts and zeros included.
        for (int style = 1; style <= 7; ++style) {
            // About a quarter of the entries are zero and the list may be empty, which reaches the
            // cases startWalk treats as solid.
            std::vector<uint8> lengths(static_cast<size_t>(any(0, 5)));
            for (auto& v : lengths)
                v = static_cast<uint8>(any(0, 3) == 0 ? 0 : any(1, 9));
            KitDash dash{static_cast<int16>(lengths.size()), lengths.data()};
            kitDefineDash(s16(style), &dash);
            m.dashes[style].assign(lengths.begin(), lengths.end());
        }

        for (int step = 0; step < 60; ++step) {
            std::ostringstream what;
            const int choice = any(0, 15);
            // The first step must set a place, because the model's clip starts out empty and its
            // origin at 0,0, whatever the fresh port holds.
            if (choice == 0 || step == 0) {
                // A new place: the origin, size and clip cut shapes at random edges.
                const int ox = any(-60, m.width - 20), oy = any(-60, m.height - 20);
                const int pw = any(0, m.width + 40), ph = any(0, m.height + 40);
                kitMovePort(s16(ox), s16(oy));
                kitPortSize(s16(pw), s16(ph));
                m.ox = ox, m.oy = oy;
                // The clip is the overlap of port, clip rectangle and bitmap. The rectangle is in
                // port coordinates, so the origin is added: with origin -20, width 100 and a clip
                // from 30 to 200, x runs from max(-20, 10) = 10 to min(80, 180) = 80.
                int x0 = ox, y0 = oy, x1 = ox + pw, y1 = oy + ph;
                if (any(0, 1)) {
                    // The corners are drawn independently, so right may lie left of left; the
                    // model then has an empty clip and draws nothing.
                    const Rect c{s16(any(-30, 200)), s16(any(-30, 200)), s16(any(-30, 500)),
                                 s16(any(-30, 400))};
                    kitClipRect(&c);
                    x0 = std::max(x0, ox + c.left), y0 = std::max(y0, oy + c.top);
                    x1 = std::min(x1, ox + c.right), y1 = std::min(y1, oy + c.bottom);
                } else {
                    kitClipRect(nullptr);
                }
                m.cx0 = std::max(x0, 0), m.cy0 = std::max(y0, 0);
                m.cx1 = std::min(x1, m.width), m.cy1 = std::min(y1, m.height);
                what << "port " << ox << "," << oy << " " << pw << "x" << ph << " clip " << m.cx0
                     << "," << m.cy0 << "-" << m.cx1 << "," << m.cy1;
            } else if (choice == 1) {
                // A colour of -1 goes to the kit unmasked and counts as 15 in the model.
                m.pen = any(-1, 15), m.back = any(-1, 15), m.op = ops[any(0, 8)];
                m.pattern = any(0, 9) == 0 ? any(-3, 40) : any(0, 31);
                // Styles 0 and 8 both mean a solid line to the model, one as the plain choice and
                // one as a number out of range.
                m.dashStyle = any(0, 2) == 0 ? 0 : any(0, 8);
                const int big = any(0, 9);
                m.penW = big == 0 ? any(1, 640) : big < 4 ? any(1, 12) : 1;
                m.penH = big == 0 ? any(1, 480) : big < 4 ? any(1, 12) : 1;
                // Where the model's pen is 1 wide, half the time the kit is asked for -3 to 1
                // instead, so sizes below 1 are expected to act as 1.
                const int askW = m.penW == 1 && any(0, 1) ? any(-3, 1) : m.penW;
                const int askH = m.penH == 1 && any(0, 1) ? any(-3, 1) : m.penH;
                kitPenColour(s16(m.pen));
                kitBackColour(s16(m.back));
                kitRasterOp(s16(m.op));
                kitFillPattern(s16(m.pattern));
                kitPenDash(s16(m.dashStyle));
                kitPenSize(s16(askW), s16(askH));
                what << "pen " << m.pen << " back " << m.back << " op " << m.op << " pattern "
                     << m.pattern << " dash " << m.dashStyle << " size " << m.penW << "x" << m.penH;
            } else {
                // Large pens draw small shapes, so the model stays quick.
                const bool bigPen = m.penW * m.penH > 400;
                const int reach = bigPen ? 12 : m.width + 80;
                const int l = any(-50, m.width), t = any(-50, m.height);
                // Starting at -3 brings in reversed and empty boxes. With r == l a fill draws
                // nothing while a frame or an oval still draws one column.
                const int r = l + any(-3, reach), b = t + any(-3, bigPen ? 12 : m.height + 80);
                const Rect rc{s16(l), s16(t), s16(r), s16(b)};
                what << "shape " << choice << " at " << l << "," << t << "," << r << "," << b;
                switch (choice) {
                case 2:
                    kitPaintRect(&rc);
                    m.fill(l, t, r, b, m.pattern, m.pen & 15, m.back & 15, m.op);
                    break;
                case 3:
                    kitEraseRect(&rc);
                    m.fill(l, t, r, b, 0, 0, m.back & 15, 0);
                    break;
                case 4: {
                    const int pat = any(-2, 33);
                    kitFillRect(&rc, s16(pat));
                    m.fill(l, t, r, b, pat, m.pen & 15, m.back & 15, 0);
                    break;
                }
                case 5:
                    kitInvertRect(&rc);
                    // Both colours are 15, so the pattern does not matter: each pixel becomes its
                    // exclusive-or with 15, 5 turning into 10, with no regard to pen or operation.
                    m.fill(l, t, r, b, 1, 15, 15, 2);
                    break;
                case 6:
                case 7:
                    kitFrameRect(&rc);
                    m.frame(l, t, r, b);
                    break;
                case 8:
                    kitMoveTo(s16(l), s16(t));
                    m.moveTo(l, t);
                    // Only this case moves the pen first. The cases below go on from the last end
                    // point, so dashes are also tested across several joined lines.
                    [[fallthrough]];
                case 9:
                case 10:
                case 11: {
                    // Mostly horizontal and vertical lines, as the program draws them.
                    const int kind = any(0, 3);
                    const int x = kind == 1 ? m.penX : r, y = kind == 2 ? m.penY : b;
                    kitLineTo(s16(x), s16(y));
                    m.lineTo(x, y);
                    break;
                }
                case 12:
                    if (any(0, 1)) {
                        kitDrawPoint(s16(l), s16(t));
                        // Points ignore pen size and dash, and leave the pen position where it
                        // was.
                        m.put(l + m.ox, t + m.oy, m.pen & 15, m.op);
                    } else {
                        const int step = any(-2, 30), count = any(-1, 70);
                        kitDrawPointRow(s16(l), s16(t), s16(step), s16(count));
                        // Each point is applied on its own, without coverage. With step 0 all land
                        // on one pixel, so under exclusive-or an even count restores it. A count
                        // of 0 or less draws nothing.
                        for (int i = 0; i < count; ++i)
                            m.put(l + i * step + m.ox, t + m.oy, m.pen & 15, m.op);
                    }
                    break;
                case 13: {
                    const int pat = any(0, 31);
                    kitFillOval(&rc, s16(pat));
                    m.fillOval(l, t, r, b, pat);
                    break;
                }
                default:
                    kitFrameOval(&rc);
                    m.frameOval(l, t, r, b);
                    break;
                }
            }
            // Pixels outside the clip are compared as well, so a stray write shows at the step
            // that made it.
            for (int i = 0; i < m.width * m.height; ++i)
                if (bm->pixels[i] != m.pixels[i]) {
                    FAIL() << "seed " << seed << " sequence " << sequence << " step " << step
                           << " (" << what.str() << "): pixel " << i % m.width << "," << i / m.width
                           << " is " << int(bm->pixels[i]) << ", reference " << int(m.pixels[i]);
                }
        }
        // The port is local to this pass of the loop, so the kit is taken off it before it goes
        // out of scope.
        kitSetPort(nullptr);
    }
}

// Text in replace mode, transparent or opaque, is drawn straight into the
// pixels; in exclusive-or it goes through a coverage of the whole run. On a
// black screen both must give the same picture, in every font, face, size,
// alignment and clip.
TEST_F(Raster, TextDrawnDirectlyMatchesTextThroughItsCoverage) {
    const unsigned seed = chooseSeed();
    std::cout << "text reference seed " << seed << "\n";
    std::mt19937 rng(seed);
    auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const KitFont* fonts[] = {nullptr, kitFontSys5x8(), kitFontRomanTriplex()};
    const int n = kitScreenWidth * kitScreenHeight;
    for (int round = 0; round < 150; ++round) {
        // At most 20 of the 24 bytes are filled and none with 0, so the text is terminated and has
        // its full length.
        char text[24] = {};
        const int length = any(0, 20);
        for (int i = 0; i < length; ++i)
            text[i] = static_cast<char>(any(0, 3) == 0 ? any(1, 255) : any(32, 126));
        const KitFont* font = fonts[any(0, 2)];
        const int face = any(0, 7) | (any(0, 1) ? 0x80 : 0), opaque = any(0, 1);
        const int16 cw = s16(any(1, 60)), chh = s16(any(1, 80));
        const int16 h = s16(any(0, 2)), v = s16(any(0, 3));
        const int16 x = s16(any(-60, 660)), y = s16(any(-40, 520));
        const Rect clip{s16(any(-10, 300)), s16(any(-10, 240)), s16(any(100, 650)),
                        s16(any(100, 490))};
        const bool clipped = any(0, 1);
        // Colour 0 is left out because on a black screen it would show nothing in either mode.
        const int16 pen = s16(any(1, 15)), back = s16(any(1, 15));
        std::vector<uint8> pictures[2];
        for (int pass = 0; pass < 2; ++pass) {
            kitRasterReset();
            kitSetFont(font);
            kitTextStyle(s16(face));
            kitTextSize(cw, chh);
            kitTextAlign(h, v);
            kitTextMode(opaque ? 0 : 16);
            kitPenColour(pen);
            kitBackColour(back);
            if (clipped) kitClipRect(&clip);
            // Exclusive-or of a colour with 0 gives that colour, so the pictures agree as long as
            // each pixel is changed once; one changed twice would turn black again.
            kitRasterOp(pass == 0 ? kitOpReplace : kitOpXor);
            kitMoveTo(x, y);
            kitDrawText(text);
            pictures[pass].assign(kitScreenBitmap()->pixels, kitScreenBitmap()->pixels + n);
        }
        ASSERT_EQ(pictures[0], pictures[1])
            << "seed " << seed << " round " << round << " text \"" << text << "\" face " << face
            << (opaque ? " opaque" : " transparent");
    }
}

// The glyph pixel cache and the kept pattern rows against the plain drawing
// they replace (kitSetReferenceDrawing): stroke texts at random sizes, faces,
// places and clips, each drawn twice more at other places so that the cache
// is hit at other origins, and filled and framed ovals, on a random screen in
// every text mode and raster operation.
TEST_F(Raster, StrokeTextAndOvalsMatchTheirReferenceDrawing) {
    const unsigned seed = chooseSeed();
    std::cout << "fast path reference seed " << seed << "\n";
    std::mt19937 rng(seed);
    auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int n = kitScreenWidth * kitScreenHeight;
    std::vector<uint8> background(static_cast<size_t>(n));
    // The values from 16 up repeat earlier ones in their low four bits: 16, 17, 18 and 23 match 0,
    // 1, 2 and 7.
    const int ops[] = {0, 1, 2, 7, 14, 16, 17, 18, 23};
    for (int round = 0; round < 400; ++round) {
        // The background and all other random values are drawn before the two passes, which must
        // differ in nothing but the way of drawing.
        for (auto& p : background)
            p = static_cast<uint8>(any(0, 15));
        char text[24] = {};
        const int length = any(1, 20);
        for (int i = 0; i < length; ++i)
            text[i] = static_cast<char>(any(0, 7) == 0 ? any(1, 255) : any(32, 126));
        const int face = any(0, 7) | (any(0, 1) ? 0x80 : 0);
        // Mostly the small cells of a page's texts, some beyond what is kept.
        const int big = any(0, 9);
        const int16 cw = s16(big == 0 ? any(200, 400) : any(1, 40));
        const int16 chh = s16(big == 0 ? any(200, 400) : any(1, 60));
        const int16 h = s16(any(0, 2)), v = s16(any(0, 3));
        int16 xs[3], ys[3];
        for (int i = 0; i < 3; ++i)
            xs[i] = s16(any(-60, 660)), ys[i] = s16(any(-40, 520));
        const Rect clip{s16(any(-10, 300)), s16(any(-10, 240)), s16(any(100, 650)),
                        s16(any(100, 490))};
        const bool clipped = any(0, 1);
        const int16 pen = s16(any(0, 15)), back = s16(any(0, 15)), op = s16(ops[any(0, 8)]);
        const int16 mode = s16(any(0, 1) ? 0 : 16), pattern = s16(any(-1, 33));
        const Rect oval{s16(any(-40, 600)), s16(any(-40, 440)), s16(any(-40, 700)),
                        s16(any(-40, 540))};
        const int16 penSize = s16(any(0, 3) == 0 ? any(2, 6) : 1);
        std::vector<uint8> pictures[2];
        for (int pass = 0; pass < 2; ++pass) {
            kitRasterReset();
            // Set in both passes, so that the reference drawing of one round does not carry over
            // into the first pass of the next.
            kitSetReferenceDrawing(pass == 1);
            std::copy(background.begin(), background.end(), kitScreenBitmap()->pixels);
            kitSetFont(kitFontRomanTriplex());
            kitTextStyle(s16(face));
            kitTextSize(cw, chh);
            kitTextAlign(h, v);
            kitTextMode(mode);
            kitPenColour(pen);
            kitBackColour(back);
            if (clipped) kitClipRect(&clip);
            kitRasterOp(op);
            for (int i = 0; i < 3; ++i) {
                kitMoveTo(xs[i], ys[i]);
                kitDrawText(text);
            }
            kitFillOval(&oval, pattern);
            // Only the frame is drawn with this pen; the texts and the filled oval come before it,
            // at the size left by the reset.
            kitPenSize(penSize, penSize);
            kitFrameOval(&oval);
            pictures[pass].assign(kitScreenBitmap()->pixels, kitScreenBitmap()->pixels + n);
        }
        ASSERT_EQ(pictures[0], pictures[1])
            << "seed " << seed << " round " << round << " text \"" << text << "\" face " << face
            << " cell " << cw << "x" << chh << " op " << op << " mode " << mode << " oval "
            << oval.left << "," << oval.top << "," << oval.right << "," << oval.bottom
            << " pattern " << pattern;
    }
}
