// The menu bar as start-up leaves it: its numbers on the 640 x 480 screen, its
// pixels, the pull-downs laid out under their titles, and the dimming of items
// that cannot be chosen.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "menus/menu_bar.h"
#include "services/colour_scheme.h"
#include "services/save_under.h"
#include "tests/menus/menu_script.h"

namespace {

bool sameRect(const Rect& a, const Rect& b) {
    return kitEqualRects(&a, &b) != 0;
}

// The commands the table puts under a menu, in their order.
std::vector<const Command*> commandsOf(int menu) {
    std::vector<const Command*> items;
    for (const Command& c : commandTable())
        if (c.item.menu == menu) items.push_back(&c);
    return items;
}

} // namespace

TEST_F(Scenario, MenuBarTakesItsNumbersFromTheBuiltInFont) {
    bootProgram();
    const int16 metrics[] = {screenLook.metrics.fontHeight, screenLook.metrics.fontWidth,
                             screenLook.metrics.padUnit,    screenLook.metrics.halfCharWidth,
                             screenLook.metrics.leadUnit,   screenLook.metrics.barHeight,
                             screenLook.metrics.itemHeight};
    const int16 expected[] = {8, 8, 1, 4, 2, 18, 14};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(metrics[i], expected[i]) << "metric " << i;
    EXPECT_TRUE(sameRect(session().menus.menuBarRect, Rect{0, 0, 638, 18}));

    // Slots follow one another from (2, 2), each as wide as its title's text
    // plus a pad unit and half a character on either side; the pull-down
    // hangs one pad unit under its title with room for every item of the
    // command table's for that menu, and as wide as its widest label with
    // three pad units and two characters' room.
    int16 left = 2;
    for (int m = 0; m < menuCount; ++m) {
        SCOPED_TRACE(m);
        const MenuRecord& r = session().menus.menuTable[m];
        kitTextStyle(kitFaceProportional);
        EXPECT_EQ(r.titleWidth, kitTextWidth(r.title) + 2 + 8);
        EXPECT_TRUE(
            sameRect(r.titleRect, Rect{left, 2, static_cast<int16>(left + r.titleWidth), 16}));
        EXPECT_EQ(r.pullDownRect.left, r.titleRect.left);
        EXPECT_EQ(r.pullDownRect.top, 17);
        EXPECT_EQ(r.pullDownRect.bottom, 17 + 4 + r.itemCount * 14);
        const std::vector<const Command*> commands = commandsOf(m);
        ASSERT_EQ(r.itemCount, static_cast<int16>(commands.size()));
        int widest = 0;
        for (int i = 0; i < r.itemCount; ++i) {
            EXPECT_EQ(r.items[i], commands[i]) << "item " << i;
            widest = std::max(widest, static_cast<int>(kitTextWidth(commands[i]->item.label)));
        }
        EXPECT_EQ(r.pullDownRect.right, r.titleRect.left + 6 + 16 + widest);
        left = r.titleRect.right;
    }
    EXPECT_LT(session().menus.menuTable[menuCount - 1].titleRect.right,
              session().menus.menuBarRect.right);
}

TEST_F(Scenario, MenuBarIsDrawnFilledFramedAndTitled) {
    bootProgram();
    savePng("menu-bar");
    // Lit top-left edge, dark bottom-right edge, fill in between.
    EXPECT_EQ(pixelAt(300, 0), screenLook.colours.lightEdge);
    EXPECT_EQ(pixelAt(0, 10), screenLook.colours.lightEdge);
    EXPECT_EQ(pixelAt(300, 18), screenLook.colours.darkEdge);
    EXPECT_EQ(pixelAt(638, 10), screenLook.colours.darkEdge);
    EXPECT_EQ(pixelAt(600, 10), screenLook.colours.fillColour);

    auto textPixels = [](const Rect& r) {
        int n = 0;
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x)
                n += pixelAt(x, y) == screenLook.colours.textColour;
        return n;
    };
    const char* const titles[menuCount] = {"   ",      "  File  ",     "  Edit ", "  View  ",
                                           "  Text  ", "  Database  ", "  Help  "};
    for (int m = 0; m < menuCount; ++m)
        EXPECT_STREQ(session().menus.menuTable[m].title, titles[m]);
    // Each slot reads its title: the title's text drawn afresh in an empty
    // slot, from the slot's left edge on the line pad and lead units above its
    // bottom, gives the very pixels the bar shows.
    const ScreenShot shown = captureScreen();
    for (int m = 1; m < menuCount; ++m) {
        SCOPED_TRACE(titles[m]);
        const Rect slot = session().menus.menuTable[m].titleRect;
        EXPECT_GT(textPixels(slot), 10);
        KitPort port;
        kitSavePort(&port);
        kitRasterOp(kitOpReplace);
        kitPenColour(screenLook.colours.fillColour);
        kitFillRect(&slot, 1);
        kitPenColour(screenLook.colours.textColour);
        kitBackColour(screenLook.colours.fillColour);
        kitTextMode(kitTextOpaque);
        kitTextAlign(0, 1);
        kitTextStyle(kitFaceProportional);
        kitMoveTo(slot.left, static_cast<int16>(slot.bottom - screenLook.metrics.padUnit -
                                                screenLook.metrics.leadUnit));
        kitDrawText(titles[m]);
        kitRestorePort(&port);
        const Rect inside = {slot.left, slot.top, static_cast<int16>(slot.right - 1),
                             static_cast<int16>(slot.bottom - 1)};
        EXPECT_TRUE(
            screenMatches(std::string("menu-bar-title-") + std::to_string(m), shown, inside));
    }
    // The About title is three blanks; the symbol is drawn over them.
    EXPECT_GT(textPixels(session().menus.menuTable[0].titleRect), 5);
    // Nothing is open after start-up.
    EXPECT_EQ(session().menus.openMenu, -1);
    EXPECT_EQ(session().menus.hilitedItem, -1);
}

TEST_F(Scenario, DimmingTurnsEveryOtherPixelIntoTheFillColour) {
    bootProgram();
    const Rect r = {100, 100, 140, 120};
    // Stripes of several colours, so that a wrong raster operation shows.
    for (int y = r.top; y < r.bottom; ++y) {
        kitPenColour(static_cast<int16>(y % 16));
        const Rect row = {r.left, static_cast<int16>(y), r.right, static_cast<int16>(y + 1)};
        kitFillRect(&row, 1);
    }
    const ScreenShot before = captureScreen();
    dimRect(&r);

    // One parity of the checkerboard becomes the fill colour, the other keeps
    // its colour; nothing outside the rectangle changes.
    int kept[2] = {0, 0}, filled[2] = {0, 0};
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const int parity = (x + y) & 1;
            kept[parity] += pixelAt(x, y) == before.at(x, y);
            filled[parity] += pixelAt(x, y) == screenLook.colours.fillColour;
        }
    const int half = (r.right - r.left) * (r.bottom - r.top) / 2;
    const bool evenFilled = filled[0] == half;
    EXPECT_EQ(filled[evenFilled ? 0 : 1], half);
    EXPECT_EQ(kept[evenFilled ? 1 : 0], half);
    EXPECT_TRUE(screenMatches("dim-outside", before, Rect{0, 0, 639, 99}));
    EXPECT_TRUE(screenMatches("dim-below", before, Rect{0, r.bottom, 639, 479}));
}

TEST_F(Scenario, PullDownShowsItsItemsAndDimsTheOnesThatCannotBeChosen) {
    menuscript::layout(); // boots once; not after the pull-down is open
    bootProgram();
    const ScreenShot before = captureScreen();
    const CommandContext context = session().commands();
    switchMenu(session().menus, 1, context);
    savePng("file-pull-down");
    // Enabled items are drawn solid; dimmed ones have no two text pixels side
    // by side. Which are which is the command table's.
    const std::vector<const Command*> commands = commandsOf(1);
    ASSERT_EQ(session().menus.menuTable[1].itemCount, static_cast<int16>(commands.size()));
    for (int i = 0; i < session().menus.menuTable[1].itemCount; ++i) {
        SCOPED_TRACE(commands[i]->item.label);
        const Rect slot = menuscript::itemSlot(1, i);
        int adjacent = 0;
        for (int y = slot.top; y < slot.bottom; ++y)
            for (int x = slot.left; x + 1 < slot.right; ++x)
                adjacent += pixelAt(x, y) == screenLook.colours.textColour &&
                            pixelAt(x + 1, y) == screenLook.colours.textColour;
        if (commandEnabled(*commands[i], context))
            EXPECT_GT(adjacent, 10);
        else
            EXPECT_EQ(adjacent, 0);
    }
    // Each slot shows its command's label: the label drawn afresh in an empty
    // slot, and dimmed when the command is, gives the same pixels.
    const ScreenShot shown = captureScreen();
    for (int i = 0; i < session().menus.menuTable[1].itemCount; ++i) {
        SCOPED_TRACE(commands[i]->item.label);
        const Rect slot = menuscript::itemSlot(1, i);
        KitPort port;
        kitSavePort(&port);
        kitRasterOp(kitOpReplace);
        kitFillPattern(1);
        kitPenColour(screenLook.colours.fillColour);
        kitPaintRect(&slot);
        kitPenColour(screenLook.colours.textColour);
        kitBackColour(screenLook.colours.fillColour);
        kitTextAlign(0, 1);
        kitTextStyle(kitFaceProportional);
        kitMoveTo(static_cast<int16>(slot.left + screenLook.metrics.padUnit +
                                     2 * screenLook.metrics.halfCharWidth),
                  static_cast<int16>(slot.bottom - screenLook.metrics.padUnit -
                                     screenLook.metrics.leadUnit));
        kitDrawText(commands[i]->item.label);
        if (!commandEnabled(*commands[i], context)) dimRect(&slot);
        kitRestorePort(&port);
        const Rect inside = {slot.left, slot.top, static_cast<int16>(slot.right - 1),
                             static_cast<int16>(slot.bottom - 1)};
        EXPECT_TRUE(screenMatches("file-pull-down-label", shown, inside));
    }
    switchMenu(session().menus, -1, context);
    EXPECT_TRUE(screenMatches("file-pull-down-closed", before));
}

// Opening a pull-down whose pixels do not fit the save-under buffer ends the
// program through the fatal exit; one that fits exactly opens.
TEST(MenuBarDeathTest, PullDownLargerThanTheSaveUnderBufferIsFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto openFileWithRoom = [](int32 spare) {
        headless::reset();
        bootProgram();
        Rect saved = session().menus.menuTable[1].pullDownRect;
        saved.right = static_cast<int16>(saved.right + 1);
        saved.bottom = static_cast<int16>(saved.bottom + 1);
        session().dialogs.saveUnder.size = kitImageSize(&saved) + spare;
        switchMenu(session().menus, 1, session().commands());
        switchMenu(session().menus, -1, session().commands());
    };
    EXPECT_EXIT(openFileWithRoom(-1), ::testing::ExitedWithCode(0),
                "Abormal End Error #100\n    Image save buffer too small");
    // In a child too: a fatal exit here would end the test run with status 0.
    EXPECT_EXIT(
        {
            openFileWithRoom(0);
            std::exit(3);
        },
        ::testing::ExitedWithCode(3), "");
}
