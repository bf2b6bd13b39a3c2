// The screen helpers by their pixels and by the virtual clock: bevel frames
// and their eraser, the framed box, the whole-port clear, the tick delay,
// layout scaling and discarding queued input.
#include <gtest/gtest.h>

#include "kit/backend.h" // the feed side, to queue input and let time pass directly
#include "kit/dos_services.h"
#include "kit/kit.h"
#include "kit/platform_internal.h"
#include "menus/menu_bar.h"
#include "services/colour_scheme.h"
#include "services/event_source.h"
#include "services/layout_metrics.h"
#include "services/tick_delay.h"
#include "services/bell.h"
#include "services/bevel_frames.h"
#include "services/port_cover.h"
#include "services/input_flush.h"
#include "shell/main_loop.h"
#include "shell/program_reset.h"
#include "tests/support/input_script.h"
#include "tests/support/scenario.h"

namespace {

class ScreenHelpers : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        resetProgramState();
        ASSERT_EQ(kitOpenGraphics(kitDisplayVga), 0);
        ASSERT_EQ(kitSetDisplay(256), 0);
        kitStartEvents(1);
        paint(background);
    }
    void TearDown() override { resetProgramState(); }

    static constexpr uint8 background = 3;
    static void paint(int16 colour) {
        Rect all = {0, 0, 640, 480};
        kitPenColour(colour);
        kitFillRect(&all, 1);
    }
};

// What a raised frame of thickness p paints at (x, y) of r: the light top and
// left edges shortening by one pixel per step, the dark right and bottom bands,
// or nothing (-1).
int frameColourAt(const Rect& r, int p, int x, int y) {
    if (x < r.left || x > r.right || y < r.top || y > r.bottom) return -1;
    const int down = y - r.top, across = x - r.left;
    if ((down < p && x <= r.right - down) || (across < p && y <= r.bottom - across))
        return screenLook.colours.lightEdge;
    if ((x > r.right - p && y < r.bottom) || (y > r.bottom - p && x < r.right))
        return screenLook.colours.darkEdge;
    return -1;
}

TEST_F(ScreenHelpers, RaisedFrameGeometryForEachThickness) {
    const Rect r = {100, 50, 130, 70};
    for (int16 p : {0, 1, 2, 3, 5}) {
        SCOPED_TRACE(p);
        paint(background);
        screenLook.metrics.padUnit = p;
        kitRasterOp(kitOpXor); // the frame draws in replace mode whatever was set
        drawRaisedFrame(&r);
        for (int y = r.top - 2; y <= r.bottom + 2; ++y) {
            for (int x = r.left - 2; x <= r.right + 2; ++x) {
                const int want = frameColourAt(r, p, x, y);
                ASSERT_EQ(pixelAt(x, y), want < 0 ? background : want)
                    << "(" << x << ", " << y << ")";
            }
        }
        EXPECT_EQ(pixelAt(r.right, r.bottom), background); // the corner no part paints
    }
}

TEST_F(ScreenHelpers, EraseFrameLeavesTheFilledBoxWhole) {
    const Rect r = {200, 100, 260, 140};
    for (int16 p : {0, 1, 2, 4}) {
        SCOPED_TRACE(p);
        paint(background);
        screenLook.metrics.padUnit = p;
        kitPenColour(screenLook.colours.fillColour);
        kitFillRect(&r, 1); // covers all but the right column and bottom row
        drawRaisedFrame(&r);
        eraseFrame(&r);
        for (int y = r.top - 1; y <= r.bottom + 1; ++y) {
            for (int x = r.left - 1; x <= r.right + 1; ++x) {
                const bool inside = x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
                const bool corner = x == r.right && y == r.bottom;
                // With no thickness the eraser's bottom band is still one row.
                const bool leftOut = p == 0 && x == r.right;
                const int want =
                    inside && !corner && !leftOut ? screenLook.colours.fillColour : background;
                ASSERT_EQ(pixelAt(x, y), want) << "(" << x << ", " << y << ")";
            }
        }
    }
}

TEST_F(ScreenHelpers, BoxIsFilledAndFramed) {
    screenLook.metrics.padUnit = 2;
    const Rect r = {300, 200, 340, 230};
    kitRasterOp(kitOpXor); // the box is drawn in replace mode whatever was set
    KitPort before;
    kitSavePort(&before);
    drawBox(&r);
    EXPECT_EQ(pixelAt(320, 215), screenLook.colours.fillColour);
    EXPECT_EQ(pixelAt(300, 200), screenLook.colours.lightEdge);
    EXPECT_EQ(pixelAt(340, 215), screenLook.colours.darkEdge);
    EXPECT_EQ(pixelAt(320, 230), screenLook.colours.darkEdge);
    EXPECT_EQ(pixelAt(340, 230), background);
    EXPECT_EQ(pixelAt(341, 215), background);
    EXPECT_TRUE(kitSamePort(kitGetPort(), &before)) << "the caller's port is put back";
}

TEST_F(ScreenHelpers, ClearPortFillsThePortAndKeepsThePen) {
    kitMovePort(100, 100);
    kitPortSize(50, 40);
    kitPenColour(5);
    clearPort();
    EXPECT_EQ(kitGetPort()->penColour, 5);
    EXPECT_EQ(pixelAt(100, 100), 0);
    EXPECT_EQ(pixelAt(149, 139), 0);
    EXPECT_EQ(pixelAt(150, 120), background);
    EXPECT_EQ(pixelAt(120, 140), background);
    EXPECT_EQ(pixelAt(99, 120), background);
}

TEST_F(ScreenHelpers, ClearPortClearsUnderExclusiveOrAndPutsTheModeBack) {
    kitMovePort(100, 100);
    kitPortSize(50, 40);
    kitPenColour(5);
    kitFillPattern(3);
    kitRasterOp(kitOpXorTransparent);
    const Rect all = {0, 0, 50, 40};
    kitPaintRect(&all); // something on the port that a colour-0 XOR would keep
    clearPort();
    EXPECT_EQ(pixelAt(100, 100), 0);
    EXPECT_EQ(pixelAt(101, 100), 0);
    EXPECT_EQ(pixelAt(149, 139), 0);
    EXPECT_EQ(kitGetPort()->penColour, 5);
    EXPECT_EQ(kitGetPort()->fillPattern, 3);
    EXPECT_EQ(kitGetPort()->rasterOp, kitOpXorTransparent);
}

TEST(Scaling, TruncatesTowardZeroInSixteenBits) {
    struct Case {
        int32 xPercent, yPercent;
        int16 v, x, y;
    };
    const Case cases[] = {
        {66, 72, 225, 148, 162},         {66, 72, 120, 79, 86},
        {66, 72, -10, -6, -7},           {66, 72, 0, 0, 0},
        {66, 72, 32767, 21626, 23592},   {66, 72, -32768, -21626, -23592},
        {100, 300, 20000, 20000, -5536}, // 60000 cut to 16 bits
    };
    for (const Case& c : cases) {
        screenLook.metrics.scaleXPercent = c.xPercent;
        screenLook.metrics.scaleYPercent = c.yPercent;
        EXPECT_EQ(scaleX(c.v), c.x) << c.v;
        EXPECT_EQ(scaleY(c.v), c.y) << c.v;
    }
    screenLook.metrics.scaleXPercent = 66;
    screenLook.metrics.scaleYPercent = 72;
}

// Virtual milliseconds and 18.2 Hz ticks a call took.
struct Took {
    uint32 ms;
    uint32 ticks;
};
template <typename F> Took timed(F f) {
    const uint32 ms = headless::millis();
    const uint32 ticks = kitClockTicks();
    f();
    return {headless::millis() - ms, kitClockTicks() - ticks};
}

TEST_F(ScreenHelpers, WaitTicksLastsBetweenNAndNPlusOnePeriods) {
    const double period = 10000.0 / 182;
    for (int16 n : {0, 1, 5, 30}) {
        for (int phase : {0, 17, 40}) { // how far into a tick the wait starts
            SCOPED_TRACE(testing::Message() << "n " << n << " phase " << phase);
            waitTicks(0); // to a tick boundary
            backendDelay(phase);
            const Took t = timed([n] { waitTicks(n); });
            EXPECT_EQ(t.ticks, static_cast<uint32>(n) + 1);
            EXPECT_GT(t.ms, 0u); // never at once
            EXPECT_GE(t.ms + 1.0, n * period);
            EXPECT_LE(t.ms, (n + 1) * period + 1.0);
        }
    }
}

TEST_F(ScreenHelpers, WaitTicksAcrossTheHourlyWrapAndQueuedInputStays) {
    // Just short of 65536 ticks, so the low word wraps during the wait.
    backendDelay(static_cast<int>((65530.0 * 10000) / 182));
    kitFeedKey('x', 45);
    const Took t = timed([] { waitTicks(10); });
    EXPECT_EQ(t.ticks, 11u);
    Event e;
    EXPECT_EQ(kitPeekEvent(1, &e), 1);
    EXPECT_EQ(e.key, 'x');
}

TEST_F(ScreenHelpers, NegativeWaitReturnsAtOnce) {
    EXPECT_EQ(timed([] { waitTicks(-3); }).ticks, 0u);
}

TEST_F(ScreenHelpers, FlushEventsDiscardsEverythingQueued) {
    kitFeedKey('a', 30);
    kitFeedMouse(100, 100, 1);
    kitFeedMouse(100, 100, 0);
    kitFeedKey(27, 1);
    const Event last = flushEvents();
    Event e;
    EXPECT_EQ(kitPeekEvent(1, &e), 0);
    EXPECT_EQ(last.kind, 0);
    EXPECT_EQ(last.key, 0);
    EXPECT_EQ(last.x, 100);
}

TEST_F(ScreenHelpers, BeepRingsTheConsoleBell) {
    beep();
    EXPECT_EQ(headless::bells(), 1);
    EXPECT_EQ(headless::printedOut(), "\a");
}

} // namespace
