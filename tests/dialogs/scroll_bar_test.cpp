// The scroll bar on its own: the thumb's place for a value (empty, reversed
// and very large ranges included), dragging within the track, page steps,
// and the arrows' repeat timing on the virtual clock. The owner's callback
// records what the bar reports and steps the value as an owner would.
#include <functional>
#include <string>
#include <vector>

#include "dialogs/scroll_bar.h"
#include "kit/kit.h"
#include "services/event_source.h"
#include "shell/pass_check.h"
#include "tests/support/scenario.h"

namespace {

// A vertical bar on the 640 x 480 screen: arrows and thumb V(30) = 21 high.
constexpr Rect barRect{600, 100, 615, 400};
constexpr int16 thumbLen = 21;
constexpr int16 firstTop = 121; // the thumb touching the top arrow
constexpr int16 lastTop = 358;  // touching the bottom arrow (379 - 21)

class ScrollBarScenario : public Scenario {
  protected:
    void SetUp() override {
        Scenario::SetUp();
        bootProgram();
        codes.clear();
        bar = ScrollBar{};
        bar.barRect = barRect;
        bar.onScroll = [](int16 code) {
            codes.push_back(code);
            // One step at a time, as the owners do; 5 only repaints.
            if (code == scrollLineUp && bar.value > bar.minValue) --bar.value;
            if (code == scrollLineDown && bar.value < bar.maxValue) ++bar.value;
            if (code == scrollPageUp) bar.value = static_cast<int16>(bar.value - 10);
            if (code == scrollPageDown) bar.value = static_cast<int16>(bar.value + 10);
        };
    }

    // Runs the bar on the press the script starts with.
    void track() {
        Event press;
        while (!nextEvent(false, &press) || !(press.kind & evMousePress)) {
        }
        trackScrollBar(&bar, press);
    }

    void setRange(int16 min, int16 max, int16 value) {
        bar.minValue = min;
        bar.maxValue = max;
        bar.value = value;
        drawScrollBar(&bar);
    }

    static ScrollBar bar;
    static std::vector<int16> codes;
};
ScrollBar ScrollBarScenario::bar;
std::vector<int16> ScrollBarScenario::codes;

void check(std::function<void()> f) {
    headless::call(std::move(f));
}

} // namespace

TEST_F(ScrollBarScenario, TheThumbShowsTheValue) {
    struct Case {
        const char* what;
        int16 min, max, value, top;
    } cases[] = {
        {"at the minimum it touches the top arrow", 0, 100, 0, firstTop},
        {"at the maximum the bottom arrow", 0, 100, 100, lastTop},
        {"halfway: 237 pixels x 50 %", 0, 100, 50, firstTop + 118},
        {"an offset range", -50, 50, 0, firstTop + 118},
        {"an empty range sits at the bottom", 7, 7, 7, lastTop},
        {"a reversed range too", 0, -1, 0, lastTop},
        {"beyond the maximum stays at the bottom", 0, 10, 20, lastTop},
        // More values than track pixels x 100: still proportional.
        {"30000 values, halfway", 0, 30000, 15000, firstTop + 118},
        {"30000 values, one step", 0, 30000, 1, firstTop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setRange(c.min, c.max, c.value);
        EXPECT_EQ(bar.vertical, 1);
        EXPECT_EQ(bar.upRect.bottom - bar.upRect.top, thumbLen);
        EXPECT_EQ(bar.downRect.bottom - bar.downRect.top, thumbLen);
        EXPECT_EQ(bar.thumbRect.top, c.top);
        EXPECT_EQ(bar.thumbRect.bottom - bar.thumbRect.top, thumbLen);
        EXPECT_EQ(bar.thumbRect.left, barRect.left + 1);
        // Drawn: its outline in colour 0, its light bevel inside, the track
        // around it plain colour 7.
        EXPECT_EQ(pixelAt(607, c.top), 0);
        EXPECT_EQ(pixelAt(607, c.top + 1), 15);
        if (c.top > firstTop) {
            EXPECT_EQ(pixelAt(607, c.top - 2), 7);
        }
        EXPECT_EQ(pixelAt(607, c.top + thumbLen + 2), 7);
    }
    savePng("scroll-bar");
}

TEST_F(ScrollBarScenario, DraggingKeepsTheThumbInTheTrackAndTheValueInRange) {
    struct Case {
        const char* what;
        int16 min, max, start, pressY, dragY, value, top;
    } cases[] = {
        // Values 0..100 from 50, the thumb at 239..260; its track is 122..357.
        {"far below the bar", 0, 100, 50, 249, 470, 100, lastTop - 1},
        {"far above the bar", 0, 100, 50, 249, 5, 0, firstTop + 1},
        {"the top edge row counts as the thumb", 0, 100, 50, 239, 470, 100, lastTop - 1},
        {"the bottom edge row too", 0, 100, 50, 260, 470, 100, lastTop - 1},
        {"halfway", 0, 100, 50, 249, 250, 50, 240},
        {"an empty range gives its one value", 5, 5, 5, lastTop + 10, 200, 5, 190},
        {"a reversed range gives its minimum", 0, -2, 0, lastTop + 10, 200, 0, 190},
        // 30000 values over 235 track pixels: no whole scale, still proportional.
        {"30000 values, halfway", 0, 30000, 15000, 249, 250, 15063, 240},
        {"30000 values, to the end", 0, 30000, 15000, 249, 470, 30000, lastTop - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        headless::reset();
        setRange(c.min, c.max, c.start);
        codes.clear();
        headless::move(607, c.pressY);
        headless::press();
        headless::move(607, static_cast<int16>((c.pressY + c.dragY) / 2));
        headless::move(607, c.dragY);
        headless::release();
        track();
        EXPECT_EQ(bar.value, c.value);
        EXPECT_EQ(bar.thumbRect.top, c.top) << "dropped where it was dragged";
        EXPECT_GE(bar.thumbRect.top, bar.upRect.bottom + 1);
        EXPECT_LE(bar.thumbRect.bottom, bar.downRect.top - 1);
        ASSERT_FALSE(codes.empty());
        EXPECT_EQ(codes.back(), scrollToValue) << "once more when the drag ends";
        for (int16 code : codes)
            EXPECT_EQ(code, scrollToValue);
        // Drawn solid again where it was dropped.
        EXPECT_EQ(pixelAt(607, c.top), 0);
        EXPECT_EQ(pixelAt(607, c.top + 10), 7);
    }
}

TEST_F(ScrollBarScenario, PressesAboveAndBelowTheThumbStepByPages) {
    setRange(0, 100, 50);
    const int16 thumbTop = bar.thumbRect.top;
    headless::click(607, static_cast<int16>(thumbTop + thumbLen + 20));
    track();
    EXPECT_EQ(codes, std::vector<int16>{scrollPageDown});
    EXPECT_EQ(bar.value, 60);
    EXPECT_GT(bar.thumbRect.top, thumbTop) << "placed for the new value";

    codes.clear();
    headless::click(607, static_cast<int16>(bar.thumbRect.top - 20));
    track();
    EXPECT_EQ(codes, std::vector<int16>{scrollPageUp});
    EXPECT_EQ(bar.value, 50);
}

// Holding an arrow: one step at once, the next once more than 4 ticks (top)
// or 5 ticks (bottom) have passed since the press, then one every pass.
TEST_F(ScrollBarScenario, HeldArrowsRepeatAfterAPause) {
    struct Case {
        const char* what;
        int16 y;
        int16 code;
        int pause;
    } cases[] = {{"top arrow", 110, scrollLineUp, 5}, {"bottom arrow", 390, scrollLineDown, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        headless::reset();
        setRange(0, 1000, 500);
        codes.clear();
        headless::move(607, c.y);
        headless::press();
        for (int tick = 1; tick < c.pause; ++tick) {
            headless::wait(1);
            check([] { EXPECT_EQ(codes.size(), 1u) << "no repeat within the pause"; });
        }
        headless::wait(1);
        for (int pass = 0; pass < 10; ++pass)
            check([] {});
        headless::release();
        track();
        EXPECT_GE(codes.size(), 5u) << "steps follow one another without pause";
        for (int16 code : codes)
            EXPECT_EQ(code, c.code);
        const int moved = bar.value - 500;
        EXPECT_EQ(c.code == scrollLineUp ? -moved : moved, static_cast<int>(codes.size()));
        // The arrow is shown normal again, its face colour 7.
        EXPECT_EQ(pixelAt(603, c.y), 7);
    }
}

TEST_F(ScrollBarScenario, MovingOffAnArrowStopsItsRepeats) {
    setRange(0, 1000, 500);
    headless::move(607, 110);
    headless::press();
    headless::wait(6);
    headless::move(590, 110); // beside the bar
    for (int pass = 0; pass < 10; ++pass)
        check([] {});
    headless::release();
    track();
    EXPECT_EQ(codes.size(), 1u);
}

std::string unbalanced;
void noteUnbalanced(const char* message) {
    unbalanced = message;
}

// Drawing and every kind of press put the port, the cursor's hide level and
// its protection back: a protection left on would hide the cursor over the
// bar for as long as the owner's box stays open.
TEST_F(ScrollBarScenario, DrawingAndEveryPressLeaveTheDrawingStateAsTheyFoundIt) {
    struct Case {
        const char* what;
        std::function<void()> gesture; // none: only drawn
    } cases[] = {
        {"drawn", nullptr},
        {"the top arrow", [] { headless::click(607, 110); }},
        {"the bottom arrow", [] { headless::click(607, 390); }},
        {"above the thumb", [] { headless::click(607, 130); }},
        {"below the thumb", [] { headless::click(607, 370); }},
        {"the thumb dragged",
         [] {
             headless::move(607, 249);
             headless::press();
             headless::move(607, 300);
             headless::release();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        headless::reset();
        unbalanced.clear();
        PassStart start;
        passBegin(&start);
        setRange(0, 100, 50);
        if (c.gesture) {
            c.gesture();
            track();
        }
        EXPECT_EQ(passEnd(&start, c.what, noteUnbalanced), 1) << unbalanced;
    }
}

// A bar wider than tall is horizontal: the same bar with x for y.
TEST_F(ScrollBarScenario, AWideBarWorksSideways) {
    bar.barRect = Rect{100, 440, 400, 455};
    setRange(0, 100, 50);
    EXPECT_EQ(bar.vertical, 0);
    EXPECT_EQ(bar.upRect.right - bar.upRect.left, 19) << "H(30) wide";
    EXPECT_EQ(bar.downRect.left, 381);
    EXPECT_EQ(bar.thumbRect.top, 441);
    EXPECT_EQ(bar.thumbRect.bottom, 454);
    EXPECT_EQ(bar.thumbRect.left, 119 + 121) << "half of 243 pixels";
    savePng("scroll-bar-wide");

    headless::move(250, 447);
    headless::press();
    headless::move(630, 447);
    headless::release();
    track();
    EXPECT_EQ(bar.value, 100);
    EXPECT_EQ(bar.thumbRect.left, 361) << "the track ends a thumb before the right arrow";

    codes.clear();
    headless::click(110, 447);
    track();
    EXPECT_EQ(codes, std::vector<int16>{scrollLineUp}) << "the left arrow";
}
