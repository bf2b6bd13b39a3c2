// The main loop as a person drives it: the quit keys and the shut-down, the
// bell of every other key, and what a press or a release alone does.
#include <algorithm>

#include "editor/form_objects.h"
#include "editor/status_line.h"
#include "kit/kit.h"
#include "services/event_source.h"
#include "shell/main_loop.h"
#include "tests/shell/shell_fixture.h"

namespace {

using MainLoop = ShellScenario;

int count(const std::string& s, char c) {
    return static_cast<int>(std::count(s.begin(), s.end(), c));
}

TEST_F(MainLoop, QuitKeysEndThroughTheShutDown) {
    for (uint16 quitKey : {keyEscape, keyCtrlC}) {
        SCOPED_TRACE(quitKey);
        headless::reset();
        bool cursorShownWhileRunning = false;
        headless::call([&] { cursorShownWhileRunning = headless::cursorVisible(); });
        headless::key(quitKey);
        EXPECT_EQ(runProgram(), 0);
        EXPECT_TRUE(cursorShownWhileRunning);
        EXPECT_EQ(bellsRung(), 0);                              // no key command ran
        EXPECT_EQ(headless::cursorShape(), kitCursorHourglass); // the hourglass of the shut-down
        EXPECT_STREQ(editor().statusLine.status, "Wait..............");
        EXPECT_FALSE(headless::windowOpen()); // back in text mode
        // The window closed on that picture, not on one from before it.
        EXPECT_TRUE(headless::lastPresentedPixels() == captureScreen().pixels);
        EXPECT_TRUE(headless::lastPresentedCursorIs(kitCursorHourglass));
        EXPECT_TRUE(headless::finished());
        EXPECT_EQ(headless::pollsSinceFinished(), 0u); // ended at the next pass
    }
}

TEST_F(MainLoop, EveryOtherKeyOnlySoundsTheBell) {
    // Letters of both cases, digits, keys without a character, Enter.
    const std::pair<uint16, uint16> keys[] = {{'a', 0},   {'X', 0}, {'1', 0}, {' ', 0}, {0, 72},
                                              {0xE0, 80}, {13, 0},  {'r', 0}, {'R', 0}, {0, 59}};
    for (const auto& k : keys)
        headless::key(k.first, k.second);
    headless::key(keyEscape);
    EXPECT_EQ(runProgram(), 0);
    EXPECT_EQ(bellsRung(), static_cast<int>(std::size(keys)));
    EXPECT_EQ(count(printedOut(), '\a'), static_cast<int>(std::size(keys)));
}

TEST_F(MainLoop, GridAndCrossHairKeysToggleInEitherCase) {
    struct Seen {
        bool grid, ticks;
    };
    std::vector<Seen> seen;
    auto look = [&seen] { seen.push_back({editor().grid.hidden, editor().crossTicks}); };
    headless::call(look);
    for (uint16 k : {'g', 'G', 'h', 'H'}) {
        headless::key(k);
        headless::call(look);
    }
    headless::key(keyEscape);
    EXPECT_EQ(runProgram(), 0);
    const std::vector<std::pair<bool, bool>> expected = {
        {false, true}, {true, true}, {false, true}, {false, false}, {false, true}};
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].grid, expected[i].first) << i;
        EXPECT_EQ(seen[i].ticks, expected[i].second) << i;
    }
    EXPECT_EQ(bellsRung(), 4);
}

TEST_F(MainLoop, KeysAfterTheQuitKeyAreNotRead) {
    headless::key(keyEscape);
    headless::end();
    headless::key('a');
    EXPECT_EQ(runProgram(), 0);
    EXPECT_EQ(bellsRung(), 0);
}

TEST_F(MainLoop, SelectionKeysWithoutASelectionOnlyBeep) {
    // A mark on the paper that is no object: a redraw of the page would take it.
    const Point mark = {401, 351};
    headless::call([&] {
        KitPort saved;
        kitSavePort(&saved);
        kitRasterOp(kitOpReplace);
        kitPenColour(5);
        kitDrawPoint(mark.x, mark.y);
        kitRestorePort(&saved);
    });
    const uint16 keys[] = {'m', 'M', 't', 'T'};
    for (uint16 k : keys)
        headless::key(k);
    uint8 seen = 0;
    headless::call([&] { seen = pixelAt(mark.x, mark.y); });
    headless::key(keyEscape);
    EXPECT_EQ(runProgram(), 0);
    EXPECT_EQ(seen, 5) << "the page was redrawn";
    EXPECT_EQ(bellsRung(), static_cast<int>(std::size(keys)));
}

TEST_F(MainLoop, PressesOnDeadGroundChangeNothing) {
    // A box, drawn and selected, so a stray deselect or redraw would show.
    headless::click(200, 150);
    headless::click(300, 250);
    ScreenShot before;
    int selectedBefore = noSelection;
    headless::call([&] {
        before = captureScreen();
        selectedBefore = form().selected;
    });
    // The tool separators, the strip between tool box and palette, the palette's
    // top edge, the tool box's right edge, the menu band's edge, the status line.
    const Point dead[] = {{25, 70},  {25, 120}, {10, 170}, {40, 220}, {25, 260},
                          {25, 303}, {50, 100}, {300, 20}, {300, 470}};
    for (const Point& p : dead) {
        headless::click(p.x, p.y);
        headless::click(p.x, p.y, 4); // the middle button acts as the left one here
    }
    ScreenShot after;
    int selectedAfter = noSelection;
    headless::move(300, 250); // the cross-hair back where it was
    headless::call([&] {
        after = captureScreen();
        selectedAfter = form().selected;
    });
    headless::key(keyEscape);
    EXPECT_EQ(runProgram(), 0);
    EXPECT_EQ(bellsRung(), 0);
    ASSERT_NE(selectedBefore, noSelection);
    EXPECT_EQ(selectedAfter, selectedBefore);
    EXPECT_TRUE(screenMatches("dead-ground", before, Rect{51, 21, 639, 458}));
}

TEST_F(MainLoop, EventStateAfterEachKindOfPoll) {
    bootProgram();
    headless::move(300, 300);
    headless::press(1);
    headless::release();
    headless::key('q');
    headless::key(keyCtrlC);

    struct Expect {
        CommandClass eventClass;
        char key;
    };
    // Press outside the bar, release alone, key, quit key.
    using enum CommandClass;
    const Expect expected[] = {{mouse, 0}, {nothing, 0}, {key, 'q'}, {quit, 0}};
    for (const Expect& e : expected) {
        // Polls that find the queue empty let the script deliver its next step.
        LoopCommand c;
        for (int i = 0; i < 10 && !c.gotEvent; ++i)
            c = pollEvent(session(), mainLoopMask);
        EXPECT_TRUE(c.gotEvent);
        EXPECT_EQ(c.commandClass, e.eventClass);
        EXPECT_EQ(c.at.x, 300);
        EXPECT_EQ(c.at.y, 300);
        if (e.eventClass == key) {
            EXPECT_EQ(c.key, e.key);
        }
    }
    // Nothing queued: no class, but the pointer position still comes through.
    headless::move(310, 320);
    LoopCommand c;
    for (int i = 0; i < 3; ++i) {
        c = pollEvent(session(), mainLoopMask);
        EXPECT_FALSE(c.gotEvent);
        EXPECT_EQ(c.commandClass, CommandClass::nothing);
    }
    EXPECT_EQ(c.at.x, 310);
    EXPECT_EQ(c.at.y, 320);
}

TEST_F(MainLoop, MaskWithholdsKeyAndQuitClasses) {
    bootProgram();
    headless::key('q');
    headless::key(keyEscape);
    for (int taken = 0, i = 0; taken < 2 && i < 20; ++i) {
        const LoopCommand c = pollEvent(session(), classBit(CommandClass::menu));
        if (!c.gotEvent) continue;
        ++taken;
        EXPECT_EQ(c.commandClass, CommandClass::nothing);
    }
    EXPECT_TRUE(headless::finished());
}

TEST(ClassifyEvent, ByKindBitsThenKey) {
    struct Case {
        uint8 kind;
        uint16 key;
        EventKind expected;
    };
    using enum EventKind;
    const Case cases[] = {
        {evMousePress, 0, press},
        {evMousePress | evMouseRelease, keyEscape, press}, // press wins
        {evMouseRelease, keyCtrlC, release},
        {evKeyPress, keyEscape, quitKey},
        {evKeyPress, keyCtrlC, quitKey},
        {evKeyPress, 'c', key},
        {evKeyPress, 0x0103, key}, // only the whole code 3 is Ctrl+C
        {0, 0, key},               // a null record counts as a key
        {0, keyEscape, quitKey},
    };
    for (const Case& c : cases) {
        Event e;
        e.kind = c.kind;
        e.key = c.key;
        EXPECT_EQ(classifyEvent(&e), c.expected) << int{c.kind} << " " << c.key;
    }
}

} // namespace
