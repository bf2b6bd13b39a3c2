// The event queue as the program relies on it: which input becomes an event,
// the mask, the 49-event limit, null events, peeking and port-local positions.
#include "tests/kit_platform/platform_fixture.h"

#include <vector>

namespace {

std::vector<Event> drain() {
    std::vector<Event> out;
    Event e;
    while (kitGetEvent(0, &e) == 1)
        out.push_back(e);
    return out;
}

using EventQueue = KitPlatform;

TEST_F(EventQueue, NullEventFollowsThePointerAndTheClock) {
    headless::move(100, 50);
    headless::wait(40);
    feed(2);
    Event e;
    e.reserved[0] = 0x5A;
    EXPECT_EQ(kitGetEvent(0, &e), 0);
    EXPECT_EQ(e.kind, 0);
    EXPECT_EQ(e.key, 0);
    EXPECT_EQ(e.x, 100);
    EXPECT_EQ(e.y, 50);
    EXPECT_GE(e.time, 40);
    EXPECT_EQ(e.reserved[0], 0x5A) << "a null event leaves the reserved bytes alone";
}

TEST_F(EventQueue, StartMaskQueuesPressReleaseAndKeysButNotMotion) {
    EXPECT_EQ(kitGetEventMask(), 14);
    headless::move(10, 20);
    headless::press(1);
    headless::move(30, 40); // drag with the button held: motion
    headless::release();
    headless::key(keyEscape);
    headless::key(keyCtrlC);
    feed(6);
    const std::vector<Event> got = drain();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].kind, evMousePress);
    EXPECT_EQ(got[0].buttons, 1);
    EXPECT_EQ(got[0].x, 10);
    EXPECT_EQ(got[1].kind, evMouseRelease);
    EXPECT_EQ(got[1].buttons, 0);
    EXPECT_EQ(got[1].x, 30);
    EXPECT_EQ(got[2].kind, evKeyPress);
    EXPECT_EQ(got[2].key, 27);
    EXPECT_EQ(got[2].scan, 1);
    EXPECT_EQ(got[3].key, 3);
}

TEST_F(EventQueue, PressAndReleaseFollowTheNumericButtonState) {
    struct Case {
        uint16 from, to;
        uint8 kind;
    };
    // Right held, left added: 2 -> 3 is a press; left let go of both: 3 -> 2 a release;
    // swapping left for right (1 -> 2) counts as a press because 2 > 1.
    const Case cases[] = {{0, 1, evMousePress},
                          {2, 3, evMousePress},
                          {3, 2, evMouseRelease},
                          {1, 2, evMousePress},
                          {2, 1, evMouseRelease}};
    kitEventMask(0xFF);
    for (const Case& c : cases) {
        kitFeedMouse(5, 5, c.from);
        drain();
        kitFeedMouse(5, 5, c.to);
        const std::vector<Event> got = drain();
        ASSERT_EQ(got.size(), 1u) << c.from << " -> " << c.to;
        EXPECT_EQ(got[0].kind, c.kind) << c.from << " -> " << c.to;
        EXPECT_EQ(got[0].buttons, c.to);
    }
}

TEST_F(EventQueue, MaskTenKeepsKeysAndPressesButDropsReleases) {
    kitEventMask(10);
    headless::click(50, 60);
    headless::key('a');
    feed(4);
    const std::vector<Event> got = drain();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].kind, evMousePress);
    EXPECT_EQ(got[1].kind, evKeyPress);
    EXPECT_EQ(got[1].key, 'a');
    EXPECT_EQ(got[1].scan, 30);
}

TEST_F(EventQueue, FloodKeepsTheOldestFortyNineInOrder) {
    for (int i = 0; i < 60; ++i)
        kitFeedKey(static_cast<uint16>('A' + i % 26), 0);
    const std::vector<Event> got = drain();
    ASSERT_EQ(got.size(), 49u);
    for (int i = 0; i < 49; ++i)
        EXPECT_EQ(got[i].key, 'A' + i % 26) << i;
    // Room again once fetched.
    kitFeedKey('z', 0);
    EXPECT_EQ(drain().size(), 1u);
}

TEST_F(EventQueue, PeekCopiesTheNthWaitingEventWithoutTakingIt) {
    kitFeedKey('x', 45);
    kitFeedKey('y', 21);
    Event e;
    EXPECT_EQ(kitPeekEvent(2, &e), 1);
    EXPECT_EQ(e.key, 'y');
    EXPECT_EQ(kitPeekEvent(1, &e), 1);
    EXPECT_EQ(e.key, 'x');
    EXPECT_EQ(kitPeekEvent(3, &e), 0);
    EXPECT_EQ(e.kind, 0);
    EXPECT_EQ(drain().size(), 2u);
}

TEST_F(EventQueue, PositionsAreInThePortCurrentWhenTaken) {
    KitPort* port = kitGetPort();
    const Point saved = port->origin;
    kitFeedMouse(200, 150, 1);
    port->origin = {50, 100}; // the port moves after the event was queued
    Event e;
    ASSERT_EQ(kitGetEvent(0, &e), 1);
    EXPECT_EQ(e.x, 150);
    EXPECT_EQ(e.y, 50);
    kitGetEvent(0, &e);
    EXPECT_EQ(e.x, 150) << "null events too";
    port->origin = saved;
}

TEST_F(EventQueue, ConsoleTakesKeysWhileTheQueueDoesNotCapture) {
    kitFeedKey('q', 16); // queued before the hand-over
    kitStartEvents(0);
    headless::move(100, 100);
    headless::press(1); // the mouse is neither read nor queued meanwhile
    headless::release();
    headless::key('h');
    headless::key(0, 72);    // Up: no character
    headless::key(0xE0, 75); // Left on the separate cursor block
    kitFeedKey(0, 0);        // a shift-type key never reaches the console
    const int16 expected[] = {'h', 0, 72, 0, 75};
    for (int16 byte : expected)
        EXPECT_EQ(dosReadKey(), byte);
    kitStartEvents(1);
    const std::vector<Event> got = drain();
    ASSERT_EQ(got.size(), 1u) << "the queued key survives the hand-over, the mouse left nothing";
    EXPECT_EQ(got[0].key, 'q');
}

// Typed text reaches the program as code page bytes in either mode. The byte
// 0xE0 is a character there, not the cursor keys' prefix; e-acute is 0x82
// like any other letter of the code page; a character the code page lacks
// (the euro sign) is dropped, with the bell only at the console.
TEST_F(EventQueue, TypedTextBecomesCodePageBytes) {
    kitFeedText("a\xC3\xB1\xCE\xB1\xE2\x82\xAC\xC3\xA9", 30); // a, n-tilde, alpha, euro, e-acute
    std::vector<Event> got = drain();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].key, 'a');
    EXPECT_EQ(got[0].scan, 30); // the key that typed the text
    EXPECT_EQ(got[1].key, 0xA4);
    EXPECT_EQ(got[2].key, 0xE0);
    EXPECT_EQ(got[2].scan, 0);
    EXPECT_EQ(got[3].key, 0x82);
    EXPECT_EQ(headless::bells(), 0);

    kitStartEvents(0);
    kitFeedText("a\xC3\xB1\xCE\xB1\xE2\x82\xAC\xC3\xA9", 30);
    for (int16 byte : {int16{'a'}, int16{0xA4}, int16{0xE0}, int16{0x82}})
        EXPECT_EQ(dosReadKey(), byte);
    EXPECT_EQ(headless::bells(), 1);
    headless::key(keyEnter);
    EXPECT_EQ(dosReadKey(), 13) << "nothing else reached the console";
}

TEST_F(EventQueue, ShiftTypeKeysPressAsKeyZeroAndReleaseUnqueuedByDefault) {
    kitFeedKey(0, 0);
    kitFeedShiftRelease();
    std::vector<Event> got = drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, evKeyPress);
    EXPECT_EQ(got[0].scan, 0);
    kitEventMask(0x18);
    kitFeedShiftRelease();
    got = drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, evShiftRelease);
}

TEST_F(EventQueue, WindowCloseQueuesEsc) {
    kitFeedQuit();
    Event e;
    ASSERT_EQ(kitGetEvent(1, &e), 1);
    EXPECT_EQ(e.key, 27);
}

TEST_F(EventQueue, WaitingGetDeliversTheNextScriptedEvent) {
    headless::wait(100);
    headless::key('w');
    Event e;
    ASSERT_EQ(kitGetEvent(1, &e), 1);
    EXPECT_EQ(e.key, 'w');
    EXPECT_GE(e.time, 100);
}

} // namespace
