// Menu tracking as a person uses it: the real program on the headless backend,
// the mouse moved, pressed and released over the bar and the pull-downs, and
// what is open, highlighted, chosen and left on the screen checked on the way.
#include <functional>

#include "menus/menu_bar.h"
#include "services/colour_scheme.h"
#include "shell/main_loop.h"
#include "tests/menus/menu_script.h"

using namespace menuscript;

namespace {

// The command the main loop is carrying out.
LoopCommand inHand() {
    // A null pointer is recorded as a failure and then replaced by an empty LoopCommand, so the
    // caller's own expectations can still run without reading through it.
    const LoopCommand* c = commandInHand();
    EXPECT_NE(c, nullptr) << "the main loop is not running";
    return c != nullptr ? *c : LoopCommand{};
}

// A place on the bar where no title lies, and one off the bar, the pull-downs
// and the page window, where the pointer leaves no cross-hair.
Point emptyBar() {
    // The y of 9 is half the bar's height of 18. The x comes from layout(), whose first call
    // starts the script afresh, so a test calls layout() before it queues anything.
    return {static_cast<int16>(layout().table[menuCount - 1].titleRect.right + 40), 9};
}
constexpr Point offEverything = {25, 260};

// Queues f as a step of the script: it runs inside runProgram(), after the steps queued before it.
// Locals it captures by reference must therefore live until runProgram() returns, and values one
// check stores can be read by a later one.
void check(std::function<void()> f) {
    headless::call(std::move(f));
}

// Two samples stand for the whole frame, each 3 pixels away from a corner: one on the top edge for
// the light colour, one on the right edge for the dark.
bool raisedAt(const Rect& r) {
    return pixelAt(r.left + 3, r.top) == screenLook.colours.lightEdge &&
           pixelAt(r.right, r.top + 3) == screenLook.colours.darkEdge;
}

// A key that only rings the bell: it shows that the main loop has the input again.
void bellKey() {
    headless::key('x');
}

// Exit answered with Enter: the program ends there.
void confirmExit() {
    // Queued after the step that chooses Exit, since the Enter is meant for the confirmation box
    // and not for the main loop.
    headless::key(keyEnter);
    headless::end();
}

} // namespace

TEST_F(Scenario, PressRightOfTheLastTitleOpensNothing) {
    layout();
    ScreenShot before;
    int bellsBefore = 0;
    moveTo(emptyBar());
    // Taken with the pointer already on the bar and the button still up, so the later comparison
    // shows only what the press and release left behind.
    check([&] { before = captureScreen(); });
    headless::press();
    check([] { EXPECT_EQ(session().menus.openMenu, -1); });
    headless::release();
    headless::wait(1);
    check([&] {
        EXPECT_TRUE(screenMatches("press-right-of-titles", before));
        bellsBefore = bellsRung();
    });
    bellKey();
    // The count is compared with the one taken just before the key, so bells rung earlier do not
    // matter; exactly one more means the key reached the main loop once.
    check([&] { EXPECT_EQ(bellsRung(), bellsBefore + 1) << "the key after the release was lost"; });
    headless::key(keyEscape);
    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(headless::finished());
}

TEST_F(Scenario, DimmedOpenProjectIsNeverHighlightedNorChosen) {
    layout();
    ScreenShot before;
    moveTo(title(menuTitled("File")));
    check([&] { before = captureScreen(); });
    headless::press();
    // An enabled item is highlighted first, so that the -1 checked next shows a highlight being
    // taken away and not merely one that was not set.
    moveTo(itemNamed("file.pageSetup"));
    check([] { EXPECT_EQ(session().menus.hilitedItem, positionOf("file.pageSetup")); });
    moveTo(itemNamed("file.openProject"));
    check([] {
        EXPECT_EQ(session().menus.openMenu, menuTitled("File"));
        EXPECT_EQ(session().menus.hilitedItem, -1)
            << "the highlight of Page Setup stays or moves to Open";
        EXPECT_FALSE(raisedAt(slotNamed("file.openProject")));
        EXPECT_FALSE(raisedAt(slotNamed("file.pageSetup")));
    });
    headless::release();
    headless::wait(1);
    // The pointer goes back to where it stood when the screen was saved, so that its position
    // makes no difference to the comparison.
    moveTo(title(menuTitled("File")));
    check([&] {
        EXPECT_EQ(session().menus.openMenu, -1);
        EXPECT_TRUE(screenMatches("dimmed-item-released", before));
    });
    headless::key(keyEscape);
    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(headless::finished());
}

TEST_F(Scenario, ReleaseOverExitChoosesFileItemSix) {
    layout();
    choose("file.exit");
    check([] {
        // The confirmation box is up; the command that opened it is still there.
        EXPECT_EQ(inHand().commandClass, CommandClass::menu);
        // Compares addresses: the loop must hold the very entry of the command table, not an equal
        // copy.
        EXPECT_EQ(inHand().chosen, commandNamed("file.exit"));
        EXPECT_EQ(session().menus.openMenu, -1);
        EXPECT_EQ(session().menus.hilitedItem, -1);
    });
    confirmExit();
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(Scenario, DraggingAcrossTitlesRestoresTheScreenUnderTheFirstPullDown) {
    layout();
    ScreenShot before;
    moveTo(title(menuTitled("File")));
    check([&] { before = captureScreen(); });
    headless::press();
    // Highlights an item of File before the switch, so that the check on hilitedItem shows the
    // highlight does not carry over to Edit.
    moveTo(itemNamed("file.makePrg"));
    moveTo(title(menuTitled("Edit")));
    check([&] {
        EXPECT_EQ(session().menus.openMenu, menuTitled("Edit"));
        EXPECT_EQ(session().menus.hilitedItem, -1);
        savePng("dragged-to-edit");
        // File's pull-down is gone, and with it its highlight; Edit's title and
        // pull-down now cover part of that place.
        Rect file = layout().table[menuTitled("File")].pullDownRect;
        const Rect& edit = layout().table[menuTitled("Edit")].pullDownRect;
        // The compared rectangle includes its right column, so it stops one short of Edit: if
        // Edit's pull-down began at x = 60, File's place would be compared up to 59.
        file.right = static_cast<int16>(edit.left - 1);
        EXPECT_TRUE(screenMatches("file-pull-down-restored", before, file));
        // Its right edge is the first column of Edit's slot.
        Rect fileTitle = layout().table[menuTitled("File")].titleRect;
        fileTitle.right = static_cast<int16>(fileTitle.right - 1);
        EXPECT_TRUE(screenMatches("file-title-restored", before, fileTitle));
        EXPECT_TRUE(raisedAt(layout().table[menuTitled("Edit")].pullDownRect));
    });
    moveTo(offEverything);
    headless::release();
    headless::wait(1);
    check([&] { EXPECT_TRUE(screenMatches("dragged-and-left", before)); });
    headless::key(keyEscape);
    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(headless::finished());
}

TEST_F(Scenario, CtrlCEndsTrackingAndChoosesTheHighlightedItem) {
    layout();
    moveTo(title(menuTitled("File")));
    headless::press();
    moveTo(itemNamed("file.exit"));
    // The button is still down and no release is queued: the key alone has to end the tracking and
    // choose the item.
    headless::key(keyCtrlC);
    check([] { EXPECT_EQ(inHand().chosen, commandNamed("file.exit")); });
    confirmExit();
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(Scenario, CtrlCWithNothingHighlightedChoosesNothingAndDoesNotQuit) {
    layout();
    ScreenShot before;
    int bellsBefore = 0;
    moveTo(title(menuTitled("File")));
    check([&] { before = captureScreen(); });
    headless::press();
    // Only the title has been pressed, so there is no item for the key to choose. The release that
    // follows comes after the menu has closed and must have no effect either.
    headless::key(keyCtrlC);
    headless::release();
    check([&] {
        EXPECT_EQ(session().menus.openMenu, -1);
        EXPECT_TRUE(screenMatches("ctrl-c-closed", before));
        bellsBefore = bellsRung();
    });
    bellKey();
    check([&] { EXPECT_EQ(bellsRung(), bellsBefore + 1); });
    headless::key(keyEscape);
    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(headless::finished());
}

TEST_F(Scenario, EscapeDoesNothingWhileAPullDownIsOpen) {
    layout();
    ScreenShot before;
    int bellsBefore = 0;
    moveTo(offEverything);
    check([&] { before = captureScreen(); });
    moveTo(title(menuTitled("File")));
    headless::press();
    moveTo(itemNamed("file.exit"));
    headless::key(keyEscape);
    check([] {
        EXPECT_EQ(session().menus.openMenu, menuTitled("File"));
        EXPECT_EQ(session().menus.hilitedItem, positionOf("file.exit"));
    });
    // Leaves Exit before letting go; a release over the item would choose it and open the
    // confirmation box.
    moveTo(offEverything);
    headless::release();
    headless::wait(1);
    check([&] {
        EXPECT_EQ(session().menus.openMenu, -1);
        EXPECT_TRUE(screenMatches("escape-in-menu", before));
        bellsBefore = bellsRung();
    });
    bellKey();
    check([&] { EXPECT_EQ(bellsRung(), bellsBefore + 1) << "Esc in the menu ended the program"; });
    headless::key(keyEscape);
    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(headless::finished());
}

TEST_F(Scenario, BelowTheLastItemByLessThanASlotKeepsThePullDownOpen) {
    layout();
    ScreenShot before;
    // The strip is a full slot high and reaches past the pull-down's frame. With 7 items, say, it
    // runs from 17 + 2 + 7 * 14 = 117 to 131, while the frame ends at 17 + 4 + 98 = 119. The two
    // moves below then go to y = 130, still inside, and y = 133, outside.
    const Rect strip = itemSlot(menuTitled("File"), layout().table[menuTitled("File")].itemCount);
    moveTo(title(menuTitled("File")));
    check([&] { before = captureScreen(); });
    headless::press();
    moveTo(itemNamed("file.exit"));
    headless::move(strip.left + 10, static_cast<int16>(strip.bottom - 1));
    check([] {
        EXPECT_EQ(session().menus.openMenu, menuTitled("File"));
        EXPECT_EQ(session().menus.hilitedItem, -1) << "the strip belongs to no item";
    });
    headless::move(strip.left + 10, static_cast<int16>(strip.bottom + 2));
    headless::wait(1);
    // The button is still down here, so it is the move out of the strip that closes the menu, not
    // the release queued afterwards.
    check([&] {
        EXPECT_EQ(session().menus.openMenu, -1);
        EXPECT_TRUE(screenMatches("below-the-strip", before));
    });
    headless::release();
    headless::key(keyEscape);
    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(headless::finished());
}

TEST_F(Scenario, ReleaseOverTheOpenTitleKeepsThePullDownOpenWithTheButtonUp) {
    layout();
    moveTo(title(menuTitled("File")));
    headless::press();
    headless::release();
    check([] { EXPECT_EQ(session().menus.openMenu, menuTitled("File")); });
    // With the button up the highlight does not follow the pointer...
    moveTo(itemNamed("file.pageSetup"));
    // Page Setup is an enabled item that does highlight when dragged over, so -1 here is due to
    // the button being up.
    check([] {
        EXPECT_EQ(session().menus.openMenu, menuTitled("File"));
        EXPECT_EQ(session().menus.hilitedItem, -1);
    });
    // ...a press over an item highlights it and its release chooses it.
    moveTo(itemNamed("file.exit"));
    headless::press();
    check([] { EXPECT_EQ(session().menus.hilitedItem, positionOf("file.exit")); });
    headless::release();
    headless::wait(1);
    check([] { EXPECT_EQ(inHand().chosen, commandNamed("file.exit")); });
    confirmExit();
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(Scenario, WithTheButtonUpLeavingThePullDownOrTheTitleClosesWithoutACommand) {
    // The place is a function and not a Point because the table is built before layout() is called
    // in the loop; it is worked out only when the script needs it.
    struct Case {
        const char* what;
        std::function<Point()> to;
    } cases[] = {
        {"off the pull-down and the bar", [] { return offEverything; }},
        {"onto another title", [] { return title(menuTitled("Edit")); }},
        {"onto the bar where no title lies", [] { return emptyBar(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case runs the program anew. layout() resets the script only on its first call, so
        // later rounds depend on this reset.
        headless::reset();
        layout();
        ScreenShot before;
        int bellsBefore = 0;
        // The cases leave the menu at different places, so the screen is saved with the pointer at
        // a common spot, to which it returns before the comparison.
        moveTo(offEverything);
        check([&] { before = captureScreen(); });
        moveTo(title(menuTitled("File")));
        headless::press();
        headless::release();
        const Point to = c.to();
        headless::move(to.x, to.y);
        // Lets the program see the pointer at this case's place before the next move takes it
        // away; otherwise the menu might close because of that move instead.
        headless::wait(1);
        moveTo(offEverything);
        check([&] {
            EXPECT_EQ(session().menus.openMenu, -1);
            EXPECT_TRUE(screenMatches("closed-with-button-up", before));
            bellsBefore = bellsRung();
        });
        bellKey();
        check([&] { EXPECT_EQ(bellsRung(), bellsBefore + 1); });
        headless::key(keyEscape);
        EXPECT_EQ(runProgram(), 0);
        EXPECT_TRUE(headless::finished());
    }
}
