// The kit's drawing beside SDL2_gfx drawing the same shapes on a 640 x 480
// 32-bit surface and beside memset/memcpy of the same bytes (the memory limit),
// the page redraw at growing form sizes, and the window's frame conversion and
// present. After the usual Google Benchmark lines a table gives the ratios.
//
// Sections: shared inputs, shapes, page redraw, present, the ratio table.
#include <SDL.h>
#include <SDL2_gfxPrimitives.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_forms.h"
#include "editor/banded_redraw.h"
#include "editor/form_objects.h"
#include "editor/rendering.h"
#include "kit/backend.h"
#include "kit/frame_convert.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "kit/raster_fonts.h"
#include "services/port_cover.h"

namespace {

// ---------------------------------------------------------------- shared inputs

constexpr int W = 640, H = 480;
// The page window, where the program draws nearly everything.
constexpr Rect page = {70, 40, 634, 450};

// SDL2_gfx's side of the comparison: a software renderer that draws straight into a 32-bit surface
// in memory, so no window or GPU takes part. The surface is as large as the kit's screen, and the
// clip keeps drawing to the page window as the kit's port does.
struct Peer {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Peer() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        // SDL takes a width and height where page holds inclusive corners, hence the + 1: 634 - 70
        // + 1 = 565 columns and 450 - 40 + 1 = 411 rows.
        const SDL_Rect clip = {page.left, page.top, page.right - page.left + 1,
                               page.bottom - page.top + 1};
        SDL_RenderSetClipRect(renderer, &clip);
    }
};
// Built on the first call and shared by all the gfx benchmarks, so one that changes the renderer's
// clip has to put it back before it ends.
Peer& peer() {
    static Peer p;
    return p;
}

// The limits write the same bytes the kit does: its own screen.
uint8* screenBytes() {
    // One byte per pixel, with rows taken to be W bytes apart; memsetRows and the whole-screen
    // limits rely on both.
    return kitScreenBitmap()->pixels;
}

// A kit port over the page window, as the editor draws.
void kitPagePort(int16 op = 0, int16 pen = 8, int16 w = 1) {
    // Static because the drawing calls after this function returns name no port and go on using
    // this one. Each call initialises it afresh, so a pen or raster op from an earlier benchmark
    // does not carry over.
    static KitPort port;
    kitInitPort(&port);
    // From here on the kit's (0, 0) is screen pixel (70, 40). The gfx side has no such origin and
    // adds the same offset through sx and sy.
    kitMovePort(page.left, page.top);
    kitPortSize(page.right - page.left + 1, page.bottom - page.top + 1);
    kitPenColour(pen);
    kitRasterOp(op);
    kitPenSize(w, w);
}

// Local (page window) coordinates of random shapes, the same for every contender.
struct Shapes {
    std::vector<Rect> boxes; // corners, both inside the window most of the time
    Shapes() {
        // The fixed seed gives the same 64 boxes in each run of the program, so times from
        // separate runs can be compared.
        std::mt19937 rng(1234);
        // Local x runs from -20 to 584 while the window covers 0 to 564, and y from -20 to 430
        // against 0 to 410. Some shapes therefore cross the edge and the cost of clipping is
        // measured too.
        std::uniform_int_distribution<int> x(-20, page.right - page.left + 20);
        std::uniform_int_distribution<int> y(-20, page.bottom - page.top + 20);
        for (int i = 0; i < 64; ++i) {
            int l = x(rng), t = y(rng), r = x(rng), b = y(rng);
            // Puts the corners in order, left <= right and top <= bottom, which the halved widths
            // in the oval benchmarks count on. Equal corners can still occur and give a box of
            // zero width or height.
            if (r < l) std::swap(l, r);
            if (b < t) std::swap(t, b);
            boxes.push_back({int16(l), int16(t), int16(r), int16(b)});
        }
    }
};
const Shapes& shapes() {
    static Shapes s;
    return s;
}
int sx(int x) {
    return x + page.left;
}
int sy(int y) {
    return y + page.top;
}

constexpr uint32 grey = 0xFF555555u; // SDL2_gfx colours are 0xAABBGGRR; grey either way

// The clipped rectangle the fill benchmarks use, and its rows for memset.
constexpr Rect bigFill = {-10, -10, 700, 500};
// The part of bigFill left after clipping, 565 x 411 = 232215 pixels. The memory limit writes just
// these bytes, so it does the same work as the clipped fills.
constexpr int fillW = page.right - page.left + 1, fillH = page.bottom - page.top + 1;

// The row length is hidden from the compiler, which would otherwise expand a
// constant-size memset inline (slower than the library's) instead of calling it.
void memsetRows(uint8 value) {
    uint8* p = screenBytes();
    size_t n = fillW;
    benchmark::DoNotOptimize(n);
    // Row by row, since the page is narrower than the screen: the first row starts at byte 40 *
    // 640 + 70 = 25670 and the next one 640 bytes later.
    for (int y = page.top; y < page.top + fillH; ++y)
        std::memset(p + size_t(y) * W + page.left, value, n);
    // Together with the clobber this makes the written bytes count as used, so the compiler can't
    // drop the stores as dead.
    benchmark::DoNotOptimize(p);
    benchmark::ClobberMemory();
}

// ---------------------------------------------------------------- shapes

void fill_solid_kit(benchmark::State& st) {
    kitPagePort();
    for (auto _ : st)
        kitFillRect(&bigFill, 1);
}
// boxColor includes both corners, while the kit's fill rectangle ends before right and bottom,
// hence the - 1 on each.
void fill_solid_gfx(benchmark::State& st) {
    for (auto _ : st)
        boxColor(peer().renderer, sx(bigFill.left), sy(bigFill.top), sx(bigFill.right - 1),
                 sy(bigFill.bottom - 1), grey);
}
void fill_solid_limit(benchmark::State& st) {
    for (auto _ : st)
        memsetRows(8);
}

void fill_pattern_kit(benchmark::State& st) {
    kitPagePort();
    for (auto _ : st)
        kitFillRect(&bigFill, 19);
}
// Exclusive-or has to read each pixel before writing it, unlike a solid fill. Every second
// iteration restores what the one before changed, but the work per iteration stays the same.
void fill_xor_kit(benchmark::State& st) {
    kitPagePort(2, 11);
    // kitPaintRect takes no pattern argument as kitFillRect does, so the pattern is set on the
    // port beforehand, and after kitPagePort, which initialises the port again.
    kitFillPattern(1);
    for (auto _ : st)
        kitPaintRect(&bigFill);
}

void clear_screen_kit(benchmark::State& st) {
    // A port of its own, neither moved nor resized after initialising, so the coordinates below
    // are those of the whole screen and not of the page window.
    static KitPort port;
    kitInitPort(&port);
    const Rect all = {0, 0, W, H};
    for (auto _ : st)
        kitEraseRect(&all);
}
void clear_screen_gfx(benchmark::State& st) {
    // The shared renderer is normally clipped to the page; without lifting the clip this would
    // clear 565 x 411 pixels instead of 640 x 480.
    SDL_RenderSetClipRect(peer().renderer, nullptr);
    for (auto _ : st)
        boxColor(peer().renderer, 0, 0, W - 1, H - 1, 0xFF000000u);
    // Puts the page clip back for the gfx benchmarks that run later on the same renderer.
    const SDL_Rect clip = {page.left, page.top, fillW, fillH};
    SDL_RenderSetClipRect(peer().renderer, &clip);
}
void clear_screen_limit(benchmark::State& st) {
    for (auto _ : st) {
        std::memset(screenBytes(), 0, size_t(W) * H);
        benchmark::ClobberMemory();
    }
}

// Lines from corner to corner of the random boxes, both diagonals.
void lines_kit(benchmark::State& st, int16 op, int16 pen) {
    // Here pen is the line width, passed as the third argument; the colour stays 8. Each iteration
    // draws two diagonals for each of 64 boxes, 128 lines.
    kitPagePort(op, 8, pen);
    for (auto _ : st)
        for (const Rect& r : shapes().boxes) {
            kitMoveTo(r.left, r.top);
            kitLineTo(r.right, r.bottom);
            kitMoveTo(r.right, r.top);
            kitLineTo(r.left, r.bottom);
        }
}
void lines_gfx(benchmark::State& st, int pen) {
    SDL_Renderer* g = peer().renderer;
    for (auto _ : st)
        for (const Rect& r : shapes().boxes) {
            // lineColor has no width, so one-pixel lines and wider ones go through different
            // SDL2_gfx functions. The test sits inside the timed loop on purpose-built input of 64
            // boxes, where its cost is tiny beside the drawing.
            if (pen == 1) {
                lineColor(g, sx(r.left), sy(r.top), sx(r.right), sy(r.bottom), grey);
                lineColor(g, sx(r.right), sy(r.top), sx(r.left), sy(r.bottom), grey);
            } else {
                thickLineColor(g, sx(r.left), sy(r.top), sx(r.right), sy(r.bottom), pen, grey);
                thickLineColor(g, sx(r.right), sy(r.top), sx(r.left), sy(r.bottom), pen, grey);
            }
        }
}
// Horizontal and vertical lines, the program's own kind.
void hvlines_kit(benchmark::State& st, int16 op) {
    kitPagePort(op);
    for (auto _ : st)
        for (const Rect& r : shapes().boxes) {
            // The top edge and then the left edge, both from the same corner, so the pen is moved
            // back before the second line.
            kitMoveTo(r.left, r.top);
            kitLineTo(r.right, r.top);
            kitMoveTo(r.left, r.top);
            kitLineTo(r.left, r.bottom);
        }
}
void hvlines_gfx(benchmark::State& st) {
    SDL_Renderer* g = peer().renderer;
    for (auto _ : st)
        for (const Rect& r : shapes().boxes) {
            lineColor(g, sx(r.left), sy(r.top), sx(r.right), sy(r.top), grey);
            lineColor(g, sx(r.left), sy(r.top), sx(r.left), sy(r.bottom), grey);
        }
}

void frames_kit(benchmark::State& st, int16 op, int16 pen) {
    kitPagePort(op, 8, pen);
    for (auto _ : st)
        for (const Rect& r : shapes().boxes)
            kitFrameRect(&r);
}
void frames_gfx(benchmark::State& st) {
    SDL_Renderer* g = peer().renderer;
    for (auto _ : st)
        for (const Rect& r : shapes().boxes)
            rectangleColor(g, sx(r.left), sy(r.top), sx(r.right), sy(r.bottom), grey);
}

// Ellipses centred in the boxes, with odd widths so both draw the same extent.
void ovals_kit(benchmark::State& st, bool filled) {
    kitPagePort();
    for (auto _ : st)
        for (const Rect& r : shapes().boxes) {
            // Halving and doubling again drops an odd remainder: for left 10 and right 21, rx is 5
            // and the oval's right side becomes 20. That is columns 10 to 20, eleven pixels round
            // a centre at 15, just what ovals_gfx gets from centre 15 and radius 5.
            const int16 rx = int16((r.right - r.left) / 2), ry = int16((r.bottom - r.top) / 2);
            const Rect o = {r.left, r.top, int16(r.left + 2 * rx), int16(r.top + 2 * ry)};
            if (filled) {
                kitFillOval(&o, 1);
            } else {
                kitFrameOval(&o);
            }
        }
}
void ovals_gfx(benchmark::State& st, bool filled) {
    SDL_Renderer* g = peer().renderer;
    for (auto _ : st)
        for (const Rect& r : shapes().boxes) {
            const int rx = (r.right - r.left) / 2, ry = (r.bottom - r.top) / 2;
            const int cx = sx(r.left + rx), cy = sy(r.top + ry);
            if (filled)
                filledEllipseColor(g, cx, cy, rx, ry, grey);
            else
                ellipseColor(g, cx, cy, rx, ry, grey);
        }
}

const char* const sample = "The quick brown fox jumps over the lazy dog 0123456789";
// With rows 10 pixels apart the last one starts at y 390 and its 8-pixel characters end inside the
// 411-row window. The 54 characters, 432 pixels wide, fit as well, so this text is not clipped.
constexpr int textRows = 40;

void text8_kit(benchmark::State& st) {
    kitPagePort();
    kitSetFont(nullptr);
    kitTextMode(kitTextOpaque);
    kitTextAlign(0, 3);
    for (auto _ : st)
        for (int row = 0; row < textRows; ++row) {
            kitMoveTo(4, int16(row * 10));
            kitDrawText(sample);
        }
}
void text8_gfx(benchmark::State& st) {
    SDL_Renderer* g = peer().renderer;
    for (auto _ : st)
        for (int row = 0; row < textRows; ++row)
            stringColor(g, sx(4), sy(row * 10), sample, grey);
}

// Stroke text in 16 x 24 cells; SDL2_gfx has no stroke font, so it draws the
// same strokes as lines (worked out once, outside the timing).
constexpr int16 strokeW = 16, strokeH = 24;
void strokeText_kit(benchmark::State& st) {
    kitPagePort();
    kitSetFont(kitFontRomanTriplex());
    kitTextMode(kitTextTransparent);
    kitTextSize(strokeW, strokeH);
    kitTextAlign(0, 3);
    for (auto _ : st)
        for (int row = 0; row < 12; ++row) {
            kitMoveTo(4, int16(row * 32));
            kitDrawText(sample);
        }
}
// Turns the font's strokes into line segments first and then times nothing but the lineColor
// calls. The kit's time includes its own scaling and placing of the strokes, so the two do not
// measure quite the same work.
void strokeText_gfx(benchmark::State& st) {
    struct Segment {
        int x0, y0, x1, y1;
    };
    std::vector<Segment> segs;
    const KitFont* f = &kitRomanTriplexFont;
    // At least 1, since it divides in the next line.
    const int span = std::max(1, f->unitsBottom - f->unitsTop);
    // The top and bottom units land on pixel rows 0 and 23, which makes 24 rows; scaling by
    // strokeH itself would put the bottom unit on row 24, outside the cell.
    const double scaleX = double(strokeW) / f->unitsWidth, scaleY = double(strokeH - 1) / span;
    for (int row = 0; row < 12; ++row) {
        int x = sx(4);
        for (const char* c = sample; *c; ++c, x += strokeW) {
            const int g = uint8(*c) - f->firstChar;
            // A character the font lacks is skipped, but the loop header still moves x on by one
            // cell, so the following characters keep their places.
            if (g < 0 || g >= f->charCount) continue;
            // Puts the middle of the glyph's two bearings on the middle of the cell. With bearings
            // of -5 and 9 and a scale of 0.5, the middle is 2 units or 1 pixel, so ox is x + 7 and
            // the glyph runs from x + 4.5 to x + 11.5, centred on x + 8.
            const double ox =
                x + strokeW / 2.0 - (f->leftBearing[g] + f->rightBearing[g]) / 2.0 * scaleX;
            bool down = false;
            int lx = 0, ly = 0;
            // A glyph's points end where the next glyph's begin, so strokeOffsets needs one entry
            // more than there are characters.
            for (int i = f->strokeOffsets[g]; i < f->strokeOffsets[g + 1]; ++i) {
                const int u = f->points[2 * i], v = f->points[2 * i + 1];
                // A pen-up mark in place of u ends the stroke, and the v beside it is ignored. The
                // next point then starts a new stroke without a line leading to it.
                if (u == penUp) {
                    down = false;
                    continue;
                }
                // Rounds to the nearest pixel. floor is needed for negative values: -2.3 + 0.5 =
                // -1.8 becomes -2, where a plain cast to int would give -1.
                const int nx = int(std::floor(ox + u * scaleX + 0.5));
                const int ny = sy(row * 32) + int(std::floor((v - f->unitsTop) * scaleY + 0.5));
                if (down) segs.push_back({lx, ly, nx, ny});
                lx = nx, ly = ny, down = true;
            }
        }
    }
    SDL_Renderer* g = peer().renderer;
    for (auto _ : st)
        for (const Segment& s : segs)
            lineColor(g, s.x0, s.y0, s.x1, s.y1, grey);
}

// A pen the size of the screen, in replace mode, round the whole screen.
void largePenFrame_kit(benchmark::State& st) {
    static KitPort port;
    kitInitPort(&port);
    kitPenSize(W, H);
    // The frame's corners are inclusive, so right and bottom are W - 1 and H - 1, unlike the W and
    // H of the erase in clear_screen_kit.
    const Rect all = {0, 0, W - 1, H - 1};
    for (auto _ : st)
        kitFrameRect(&all);
}
void largePenFrame_limit(benchmark::State& st) {
    for (auto _ : st) {
        std::memset(screenBytes(), 15, size_t(W) * H);
        benchmark::ClobberMemory();
    }
}

// ---------------------------------------------------------------- page redraw

// A form of n mixed objects in every line style and fill, at random places.
Editor buildForm(int n) {
    Editor editor;
    // The default seed applies, so equal n means the same form in all the redraw benchmarks and
    // their times can be set against each other.
    addBenchObjects(editor.form, n);
    return editor;
}

void redraw_kit(benchmark::State& st) {
    // The shape benchmarks leave their own port, pen and raster op behind, so the redraws begin
    // with a reset.
    kitRasterReset();
    Editor editor = buildForm(int(st.range(0)));
    for (auto _ : st)
        redrawWholePage(editor); // redrawPage would find the picture on screen
    // The two flags together give the time divided by objects times iterations: a redraw of 1000
    // objects in 0.5 ms comes out as half a microsecond per object.
    st.counters["per_object_us"] =
        benchmark::Counter(double(st.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
}
// The same redraw with the kit's fast stroke text and ovals and drawn the
// plain way, as before them (kitSetReferenceDrawing), alternately in every
// iteration; the time is the fast one's, the counters give both and the ratio.
// Both halves draw the whole window: redrawPage would find the picture of the
// first half on screen and draw nothing in the second.
void redraw_versus_plain(benchmark::State& st) {
    kitRasterReset();
    Editor editor = buildForm(int(st.range(0)));
    using Clock = std::chrono::steady_clock;
    double fast = 0, plain = 0;
    for (auto _ : st) {
        // Alternating within an iteration spreads changes in clock speed or machine load over both
        // halves, so they disturb the ratio less than two separate runs would.
        kitSetReferenceDrawing(true);
        const auto t0 = Clock::now();
        redrawWholePage(editor);
        const auto t1 = Clock::now();
        // Switched off before the fast half, which also leaves it off when the loop ends, so later
        // benchmarks draw the fast way.
        kitSetReferenceDrawing(false);
        redrawWholePage(editor);
        const auto t2 = Clock::now();
        plain += std::chrono::duration<double>(t1 - t0).count();
        fast += std::chrono::duration<double>(t2 - t1).count();
        // Counts only because the benchmark is registered with UseManualTime. The library picks
        // the number of iterations from this time, so a run takes longer on the clock than the
        // reported time suggests.
        st.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    const double n = double(st.iterations());
    st.counters["plain_us"] = plain / n * 1e6;
    st.counters["fast_us"] = fast / n * 1e6;
    st.counters["plain/fast"] = fast > 0 ? plain / fast : 0;
}
// The objects of a whole redraw three ways, alternately in every iteration:
// every object one after the other on one thread (the redraw before bands and
// culling), the bands' culling on the caller's thread alone, and the bands on
// the pool's threads. The time is the pool's; the counters give all three and
// the ratios.
void redraw_bands(benchmark::State& st) {
    kitRasterReset();
    Editor editor = buildForm(int(st.range(0)));
    redrawWholePage(editor);
    using Clock = std::chrono::steady_clock;
    double plain = 0, one = 0, pool = 0;
    auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    for (auto _ : st) {
        // Preparing and restoring the port lies inside the loop but outside the four clock
        // readings, so none of the three times includes it.
        KitPort saved;
        kitSavePort(&saved);
        kitRasterOp(kitOpReplaceTransparent);
        coverRect(editor.view.window);
        const auto t0 = Clock::now();
        // In the form's order, so that later objects cover earlier ones.
        for (const FormObject& o : editor.form.objects)
            drawFormObject(editor.view, o);
        const auto t1 = Clock::now();
        // The last argument is the number of bands. With one band there is no work to share out,
        // so the gain over the loop above is that of culling; the next call adds the threads.
        drawObjectsInBands(editor.view, editor.form, 0, 1);
        const auto t2 = Clock::now();
        drawObjectsInBands(editor.view, editor.form, 0, redrawBands());
        const auto t3 = Clock::now();
        kitRestorePort(&saved);
        plain += seconds(t1 - t0);
        one += seconds(t2 - t1);
        pool += seconds(t3 - t2);
        st.SetIterationTime(seconds(t3 - t2));
    }
    const double n = double(st.iterations());
    st.counters["one_by_one_us"] = plain / n * 1e6;
    st.counters["one_band_us"] = one / n * 1e6;
    st.counters["bands_us"] = pool / n * 1e6;
    st.counters["bands"] = redrawBands();
    st.counters["one_by_one/bands"] = pool > 0 ? plain / pool : 0;
    st.counters["one_band/bands"] = pool > 0 ? one / pool : 0;
}
// The key R with the form's picture already on screen: redrawPage compares
// the form and the window with what it kept and draws nothing, as nothing on
// screen would change. The counter says how often the screen changed (0).
void redraw_on_screen_kit(benchmark::State& st) {
    kitRasterReset();
    Editor editor = buildForm(int(st.range(0)));
    // Puts the picture on screen before the counter is read. Otherwise the first redrawPage would
    // have to draw, and that would show up as a screen change.
    redrawWholePage(editor);
    const uint32 before = kitScreenGeneration();
    for (auto _ : st)
        redrawPage(editor);
    st.counters["screen_changes"] = double(kitScreenGeneration() - before);
}
// One write of the page's bytes, whatever the number of objects; all the page redraw rows of the
// table share it as their memory limit.
void redraw_limit(benchmark::State& st) {
    for (auto _ : st)
        memsetRows(0);
}
void grid_kit(benchmark::State& st) {
    kitRasterReset();
    Editor editor;
    for (auto _ : st)
        drawGrid(editor);
}

// ---------------------------------------------------------------- present

uint16 palette[16][3];
void setPalette() {
    for (int i = 0; i < 16; ++i)
        for (int c = 0; c < 3; ++c)
            palette[i][c] = uint16((i * 4111 + c * 20000) & 0xFFFF);
}

// The whole frame, or one row of it, changed, then converted.
void convert_kit(benchmark::State& st) {
    setPalette();
    std::vector<uint8> pixels(size_t(W) * H, 3);
    std::vector<uint32> argb(size_t(W) * H);
    uint32 colours[16];
    for (int i = 0; i < 16; ++i)
        colours[i] = frameColour(palette, i);
    // Worked out once before the loop, so the time covers converting the pixels and not building
    // the table.
    FrameColours table;
    frameColourTable(colours, &table);
    for (auto _ : st) {
        frameConvertRows(pixels.data(), argb.data(), W, 0, H, table);
        benchmark::ClobberMemory();
    }
}
// Copies as many bytes as the conversion writes, 640 x 480 x 4 = 1228800. The conversion reads
// only one byte per pixel, so the copy reads four times as much.
void convert_limit(benchmark::State& st) {
    std::vector<uint32> from(size_t(W) * H, 7), to(size_t(W) * H);
    for (auto _ : st) {
        std::memcpy(to.data(), from.data(), to.size() * 4);
        benchmark::ClobberMemory();
    }
}

bool windowOpen() {
    // Tried once and the answer kept, success or failure. The library calls present_kit several
    // times while it settles on an iteration count, and all those calls share one window, which
    // main closes at the end.
    static const bool open = backendHasDisplay() && backendOpenWindow();
    return open;
}
void present_kit(benchmark::State& st) {
    if (!windowOpen()) {
        // The run is marked as failed, so Collector leaves it out and the table shows a dash.
        // SkipWithError doesn't leave the function, hence the return.
        st.SkipWithError("no display (run it under Xvfb: ./setup.sh bench)");
        return;
    }
    setPalette();
    const bool full = st.range(0) != 0;
    std::vector<uint8> pixels(size_t(W) * H, 1);
    BackendFrame frame;
    frame.pixels = pixels.data();
    frame.palette = palette;
    // Static so that the numbers go on rising from call to call. The window stays open between
    // calls, and starting again would give a new frame a number already used.
    static uint32 generation = 1;
    uint8 colour = 2;
    for (auto _ : st) {
        // Swaps between 5 and 2, so each frame differs from the one before. In the one-row case
        // row 240 alone changes and the other pixels stay 1.
        colour = uint8(colour == 2 ? 5 : 2);
        if (full)
            std::memset(pixels.data(), colour, pixels.size());
        else
            std::memset(pixels.data() + size_t(H / 2) * W, colour, W);
        frame.generation = ++generation;
        backendPresentNow(&frame);
    }
}

// ---------------------------------------------------------------- the ratio table

// Collects each benchmark's time per iteration (the median when repeated)
// while the console shows the usual lines.
class Collector : public benchmark::ConsoleReporter {
  public:
    Collector() : ConsoleReporter(OO_Tabular) {}
    std::map<std::string, double> ns, cpuNs;
    std::map<std::string, benchmark::UserCounters> counters;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            // Failed runs carry no usable time and get no entry, which get later reports as 0.
            if (r.error_occurred) continue;
            // With repetitions the first single run is stored as a stand-by and the later ones are
            // passed over, until the median replaces it. For times 10, 14 and 11 the entry is 10
            // at first and 11 in the end.
            if (r.run_type == Run::RT_Aggregate) {
                if (r.aggregate_name == "median") {
                    ns[r.run_name.str()] = r.GetAdjustedRealTime();
                    cpuNs[r.run_name.str()] = r.GetAdjustedCPUTime();
                    counters[r.run_name.str()] = r.counters;
                }
            } else if (ns.count(r.run_name.str()) == 0 || r.repetitions <= 1) {
                ns[r.run_name.str()] = r.GetAdjustedRealTime();
                cpuNs[r.run_name.str()] = r.GetAdjustedCPUTime();
                counters[r.run_name.str()] = r.counters;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// Returns 0 for a benchmark that was filtered out, failed or was never registered; the callers
// treat 0 as no value, and cell prints it as a dash.
double get(const Collector& c, const std::string& name, bool cpu = false) {
    const auto& times = cpu ? c.cpuNs : c.ns;
    auto it = times.find(name);
    return it == times.end() ? 0 : it->second;
}

std::string cell(double v, const char* format) {
    if (v <= 0 || !std::isfinite(v)) return "-";
    char b[32];
    std::snprintf(b, sizeof b, format, v);
    return b;
}

void printTable(const Collector& c) {
    // Benchmark times are in nanoseconds (the default unit).
    struct Row {
        const char* what;
        const char* kit;
        const char* gfx;
        const char* limit;
    };
    // Names must match those in registerAll, with the argument appended, or the cell shows a dash.
    // An empty name means there is nothing to compare with. Pattern and exclusive-or rows reuse
    // the plain gfx figures, since no such gfx variants are measured.
    const Row rows[] = {
        {"filled rect, solid (clipped)", "fill_solid/kit", "fill_solid/gfx", "fill_solid/memset"},
        {"filled rect, pattern", "fill_pattern/kit", "fill_solid/gfx", "fill_solid/memset"},
        {"filled rect, exclusive-or", "fill_xor/kit", "fill_solid/gfx", "fill_solid/memset"},
        {"whole-screen clear", "clear_screen/kit", "clear_screen/gfx", "clear_screen/memset"},
        {"64 x 2 thin lines", "lines_thin/kit", "lines_thin/gfx", ""},
        {"64 x 2 thin lines, exclusive-or", "lines_thin_xor/kit", "lines_thin/gfx", ""},
        {"64 x 2 horizontal/vertical lines", "lines_hv/kit", "lines_hv/gfx", ""},
        {"64 x 2 h/v lines, exclusive-or", "lines_hv_xor/kit", "lines_hv/gfx", ""},
        {"64 x 2 thick lines (pen 5)", "lines_thick/kit", "lines_thick/gfx", ""},
        {"64 frames", "frames/kit", "frames/gfx", ""},
        {"64 frames, exclusive-or", "frames_xor/kit", "frames/gfx", ""},
        {"64 filled ellipses", "ovals_filled/kit", "ovals_filled/gfx", ""},
        {"64 outlined ellipses", "ovals_outlined/kit", "ovals_outlined/gfx", ""},
        {"40 lines of 8 x 8 text", "text_8x8/kit", "text_8x8/gfx", ""},
        {"12 lines of stroke text", "text_stroke/kit", "text_stroke/gfx", ""},
        {"frame with a 640 x 480 pen", "large_pen_frame/kit", "", "large_pen_frame/memset"},
        {"grid dots of the page", "grid/kit", "", ""},
        {"page redraw, 10 objects", "redraw/kit/10", "", "redraw/memset"},
        {"page redraw, 100 objects", "redraw/kit/100", "", "redraw/memset"},
        {"page redraw, 1000 objects", "redraw/kit/1000", "", "redraw/memset"},
        {"page redraw, 10000 objects", "redraw/kit/10000", "", "redraw/memset"},
        {"key R, picture on screen, 1000", "redraw_on_screen/kit/1000", "", ""},
        {"key R, picture on screen, 10000", "redraw_on_screen/kit/10000", "", ""},
        {"frame conversion, full", "convert/kit", "", "convert/memcpy"},
        {"present, full change", "present/kit/1", "", ""},
        {"present, one row changed", "present/kit/0", "", ""},
    };
    std::printf("\n| %-34s | %10s | %10s | %10s | %9s | %9s |\n", "shape", "kit us", "SDL2_gfx",
                "memory", "gfx/kit", "mem/kit");
    std::printf("|%s|%s|%s|%s|%s|%s|\n", std::string(36, '-').c_str(), std::string(12, '-').c_str(),
                std::string(12, '-').c_str(), std::string(12, '-').c_str(),
                std::string(11, '-').c_str(), std::string(11, '-').c_str());
    // Times are divided by 1000 to give microseconds. The last two columns are the other time over
    // the kit's, so above 1 the kit is faster: 300 ns for SDL2_gfx against 100 ns for the kit
    // prints 3.00.
    for (const Row& r : rows) {
        const double k = get(c, r.kit), g = *r.gfx ? get(c, r.gfx) : 0,
                     m = *r.limit ? get(c, r.limit) : 0;
        std::printf("| %-34s | %10s | %10s | %10s | %9s | %9s |\n", r.what,
                    cell(k / 1000, "%.2f").c_str(), cell(g / 1000, "%.2f").c_str(),
                    cell(m / 1000, "%.2f").c_str(),
                    cell(k > 0 && g > 0 ? g / k : 0, "%.2f").c_str(),
                    cell(k > 0 && m > 0 ? m / k : 0, "%.3f").c_str());
    }
    auto ratio = [&](const char* what, const char* a, const char* b, bool cpu = false) {
        const double x = get(c, a, cpu), y = get(c, b, cpu);
        std::printf("| %-50s | %8s |\n", what, cell(x > 0 && y > 0 ? x / y : 0, "%.3f").c_str());
    };
    std::printf("\n| %-50s | %8s |\n|%s|%s|\n", "ratio of times", "ratio",
                std::string(52, '-').c_str(), std::string(10, '-').c_str());
    ratio("exclusive-or frames / replace frames", "frames_xor/kit", "frames/kit");
    ratio("exclusive-or thin lines / replace thin lines", "lines_thin_xor/kit", "lines_thin/kit");
    ratio("exclusive-or h/v lines / replace h/v lines", "lines_hv_xor/kit", "lines_hv/kit");
    // Ten times the objects, so 10 means the cost grows in step with the form and less means part
    // of it is fixed or culled.
    ratio("redraw 10000 objects / 1000 objects", "redraw/kit/10000", "redraw/kit/1000");
    ratio("present one row / present full change", "present/kit/0", "present/kit/1");
    // Real time includes waiting during a present; the CPU times leave that out and show the work
    // saved when a single row changes.
    ratio("the same in the process's CPU time", "present/kit/0", "present/kit/1", true);
    ratio("frame conversion / memcpy limit", "convert/kit", "convert/memcpy");

    std::printf("\n| %-40s | %10s | %10s | %10s |\n|%s|%s|%s|%s|\n",
                "full redraw, fast and plain alternately", "plain us", "fast us", "plain/fast",
                std::string(42, '-').c_str(), std::string(12, '-').c_str(),
                std::string(12, '-').c_str(), std::string(12, '-').c_str());
    for (const int n : {1000, 10000}) {
        // The library adds the argument and, because of UseManualTime, "/manual_time" to the
        // registered name; without that ending the lookup finds nothing. A size that was not run
        // is left out of the table.
        const std::string name = "redraw_versus_plain/" + std::to_string(n) + "/manual_time";
        auto it = c.counters.find(name);
        if (it == c.counters.end()) continue;
        auto value = [&](const char* key) {
            auto k = it->second.find(key);
            return k == it->second.end() ? 0.0 : double(k->second);
        };
        const std::string what = std::to_string(n) + " mixed objects";
        std::printf("| %-40s | %10s | %10s | %10s |\n", what.c_str(),
                    cell(value("plain_us"), "%.1f").c_str(), cell(value("fast_us"), "%.1f").c_str(),
                    cell(value("plain/fast"), "%.3f").c_str());
    }
}

// The names here are the keys printTable looks up, so a renamed benchmark must be renamed there
// too. Values after the function are passed on to it at each run: for the kit's lines and frames,
// raster op 0 replaces, 2 is exclusive-or, and the next number is the pen width.
void registerAll() {
    using benchmark::RegisterBenchmark;
    RegisterBenchmark("fill_solid/kit", fill_solid_kit);
    RegisterBenchmark("fill_solid/gfx", fill_solid_gfx);
    RegisterBenchmark("fill_solid/memset", fill_solid_limit);
    RegisterBenchmark("fill_pattern/kit", fill_pattern_kit);
    RegisterBenchmark("fill_xor/kit", fill_xor_kit);
    RegisterBenchmark("clear_screen/kit", clear_screen_kit);
    RegisterBenchmark("clear_screen/gfx", clear_screen_gfx);
    RegisterBenchmark("clear_screen/memset", clear_screen_limit);
    RegisterBenchmark("lines_thin/kit", lines_kit, int16(0), int16(1));
    RegisterBenchmark("lines_thin_xor/kit", lines_kit, int16(2), int16(1));
    RegisterBenchmark("lines_thin/gfx", lines_gfx, 1);
    RegisterBenchmark("lines_hv/kit", hvlines_kit, int16(0));
    RegisterBenchmark("lines_hv_xor/kit", hvlines_kit, int16(2));
    RegisterBenchmark("lines_hv/gfx", hvlines_gfx);
    RegisterBenchmark("lines_thick/kit", lines_kit, int16(0), int16(5));
    RegisterBenchmark("lines_thick/gfx", lines_gfx, 5);
    RegisterBenchmark("frames/kit", frames_kit, int16(0), int16(1));
    RegisterBenchmark("frames_xor/kit", frames_kit, int16(2), int16(1));
    RegisterBenchmark("frames/gfx", frames_gfx);
    RegisterBenchmark("ovals_filled/kit", ovals_kit, true);
    RegisterBenchmark("ovals_filled/gfx", ovals_gfx, true);
    RegisterBenchmark("ovals_outlined/kit", ovals_kit, false);
    RegisterBenchmark("ovals_outlined/gfx", ovals_gfx, false);
    RegisterBenchmark("text_8x8/kit", text8_kit);
    RegisterBenchmark("text_8x8/gfx", text8_gfx);
    RegisterBenchmark("text_stroke/kit", strokeText_kit);
    RegisterBenchmark("text_stroke/gfx", strokeText_gfx);
    RegisterBenchmark("large_pen_frame/kit", largePenFrame_kit);
    RegisterBenchmark("large_pen_frame/memset", largePenFrame_limit);
    RegisterBenchmark("grid/kit", grid_kit);
    RegisterBenchmark("redraw/kit", redraw_kit)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);
    RegisterBenchmark("redraw/memset", redraw_limit);
    RegisterBenchmark("redraw_versus_plain", redraw_versus_plain)
        ->Arg(1000)
        ->Arg(10000)
        ->UseManualTime();
    // Reported in microseconds, unlike the rest. printTable assumes nanoseconds and doesn't read
    // this one; its figures appear in the console lines.
    RegisterBenchmark("redraw_bands", redraw_bands)
        ->Arg(1000)
        ->Arg(10000)
        ->Arg(100000)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    RegisterBenchmark("redraw_on_screen/kit", redraw_on_screen_kit)->Arg(1000)->Arg(10000);
    RegisterBenchmark("convert/kit", convert_kit);
    RegisterBenchmark("convert/memcpy", convert_limit);
    // The argument 1 changes the whole frame before each present and 0 a single row.
    RegisterBenchmark("present/kit", present_kit)->Arg(1)->Arg(0);
}

} // namespace

int main(int argc, char** argv) {
    registerAll();
    benchmark::Initialize(&argc, argv);
    // Initialize takes the library's own flags out of argv, so whatever is left is unknown and
    // ends the program before anything is measured.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    // After all the runs, since the ratios need both times of each pair.
    printTable(collector);
    backendCloseWindow();
    benchmark::Shutdown();
    return 0;
}
