// The mouse cursor: nesting of show and hide, the protected rectangle, warping
// in port-local coordinates, confinement, and the screen it is drawn over.
#include "tests/kit_platform/platform_fixture.h"

#include <cstring>

namespace {

using Cursor = KitPlatform;

// Drives the cursor through the kit's calls and checks both the kit's own answers and what the
// headless host reports as visible, placed or presented. Scripted host input such as
// headless::move takes effect when feed runs it, while kitFeedMouse acts directly. Rectangles and
// positions depend on the current port's origin at the time of the call, so tests that move the
// origin restore it before checking.
TEST_F(Cursor, ShowAndHideNest) {
    EXPECT_FALSE(headless::cursorVisible()) << "hidden until first shown";
    kitShowCursor();
    EXPECT_TRUE(headless::cursorVisible());
    kitShowCursor(); // showing a visible cursor keeps it at one level
    kitHideCursor();
    EXPECT_FALSE(headless::cursorVisible());
    // This second hide goes one level deeper, so the first show only undoes one of the two. Shows
    // do not stack above visible, but hides do add up.
    kitHideCursor();
    kitShowCursor();
    EXPECT_FALSE(headless::cursorVisible()) << "two hides need two shows";
    kitShowCursor();
    EXPECT_TRUE(headless::cursorVisible());
}

TEST_F(Cursor, ProtectedRectangleHidesItWhileItOverlaps) {
    kitShowCursor();
    KitPort* port = kitGetPort();
    const Point saved = port->origin;
    port->origin = {100, 100};
    const Rect local = {0, 0, 50, 50}; // screen 100..150
    kitProtectRect(&local);
    // Restoring the origin here shows that the rectangle was converted to screen coordinates when
    // it was set, not each time it is tested.
    port->origin = saved;
    struct Case {
        int16 x, y;
        bool visible;
    };
    // The arrow's hot spot is its top-left pixel; its 16 x 16 picture reaches
    // into the rectangle from up to 15 pixels above and left of it.
    const Case cases[] = {{120, 120, false}, {84, 120, true},  {85, 120, false},
                          {151, 120, true},  {120, 151, true}, {120, 85, false}};
    // At x 84 the picture's last column is 84 + 15 = 99, just clear; at 85 it touches 100 and the
    // cursor hides. 151 is the first position past the inclusive edge at 150.
    for (const Case& c : cases) {
        kitFeedMouse(c.x, c.y, 0);
        EXPECT_EQ(headless::cursorVisible(), c.visible) << c.x << ", " << c.y;
    }
    // Puts the cursor back under the rectangle, so that lifting it has to show the cursor without
    // further mouse input.
    kitFeedMouse(120, 120, 0);
    kitProtectRect(nullptr);
    EXPECT_TRUE(headless::cursorVisible());
}

TEST_F(Cursor, MoveTakesPortLocalCoordinatesAndWarpsThePointer) {
    KitPort* port = kitGetPort();
    const Point saved = port->origin;
    port->origin = {40, 30};
    // Local 10, 20 plus the origin 40, 30 gives screen 50, 50.
    kitMoveCursor(10, 20);
    port->origin = saved;
    int16 x, y, b;
    kitReadCursor(&x, &y, &b);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 50);
    EXPECT_EQ(headless::pointer().x, 50);
    EXPECT_EQ(headless::pointer().y, 50);
    Event e;
    EXPECT_EQ(kitGetEvent(0, &e), 0) << "a warp is no event";
}

TEST_F(Cursor, LimitsConfineThePointerInScreenCoordinates) {
    const Rect page = {60, 30, 600, 450};
    kitFeedMouse(10, 10, 0);
    kitCursorLimits(&page);
    int16 x, y, b;
    kitReadCursor(&x, &y, &b);
    EXPECT_EQ(x, 60) << "the pointer is pulled inside at once";
    EXPECT_EQ(y, 30);
    const Rect confined = headless::cursorLimits();
    EXPECT_EQ(std::memcmp(&confined, &page, sizeof page), 0);
    // Beyond the bottom right corner, so both coordinates are cut to the inclusive limits 600 and
    // 450.
    headless::move(630, 470);
    feed(1);
    kitReadCursor(&x, &y, &b);
    EXPECT_EQ(x, 600);
    EXPECT_EQ(y, 450);
    EXPECT_EQ(headless::pointer().x, 600) << "the host pointer is put back inside";
    const Rect screen = {0, 0, 639, 479};
    kitCursorLimits(&screen);
    headless::move(630, 470);
    feed(1);
    kitReadCursor(&x, &y, &b);
    EXPECT_EQ(x, 630);
}

TEST_F(Cursor, ShapesAndProbe) {
    kitCursorShape(kitCursorHourglass);
    EXPECT_EQ(headless::cursorShape(), kitCursorHourglass);
    kitCursorShape(42); // not a shape: ignored
    EXPECT_EQ(headless::cursorShape(), kitCursorHourglass);
    // A positive result means the device is absent: 0x01 gives one only after the pointer is made
    // unavailable.
    EXPECT_LE(kitProbeInput(0x01), 0);
    for (int16 serial : {0x31, 0x41, 0x11, 0x21})
        EXPECT_GT(kitProbeInput(serial), 0);
    headless::setPointerAvailable(false);
    EXPECT_GT(kitProbeInput(0x01), 0);
}

TEST_F(Cursor, ScreenIsHandedOverOnlyWhenSomethingChanged) {
    Event e;
    // The first poll presents whatever is pending, so the counts below start from a settled
    // screen.
    kitGetEvent(0, &e);
    const uint32 first = headless::framesPresented();
    EXPECT_GE(first, 1u);
    for (int i = 0; i < 5; ++i)
        kitGetEvent(0, &e);
    EXPECT_EQ(headless::framesPresented(), first) << "idle polls present nothing";
    kitShowCursor();
    kitGetEvent(0, &e);
    EXPECT_EQ(headless::framesPresented(), first + 1);
    kitFeedMouse(300, 300, 0);
    kitGetEvent(0, &e);
    EXPECT_EQ(headless::framesPresented(), first + 2) << "the visible cursor moved";
}

} // namespace
