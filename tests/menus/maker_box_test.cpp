// The maker's box: its seven lines over the saved screen, the dissolve into
// the fill colour, the screen given back, and input made during the show
// thrown away.
#include <functional>

#include "dialogs/dialog_box.h"
#include "editor/form_objects.h"
#include "menus/maker_box.h"
#include "menus/menu_bar.h"
#include "services/screen_helpers.h"
#include "shell/startup.h"
#include "tests/menus/menu_script.h"

using namespace menuscript;

namespace {

constexpr int aboutMenu = 0, makerItem = 1;

int textPixelsInRows(const Rect& box, int top, int bottom) {
    int n = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = box.left; x <= box.right; ++x)
            n += pixelAt(x, y) == colours.textColour;
    return n;
}

} // namespace

TEST_F(Scenario, MakerBoxShowsSevenLinesThenDissolvesAndGivesTheScreenBack) {
    bootProgram();
    const ScreenShot before = captureScreen();
    const Rect box = messageLayout.boxRect;
    const Rect prompt = messageLayout.promptRect;

    drawMakerBox();
    savePng("maker-box");
    EXPECT_TRUE(kitEqualRects(&box, &messageLayout.boxRect)) << "the lines fit: no widening";
    EXPECT_EQ(pixelAt(box.left + 5, box.bottom - 10), colours.fillColour);
    const int cy = (prompt.top + prompt.bottom) / 2;
    for (int line = 0; line < 7; ++line) {
        SCOPED_TRACE(line);
        EXPECT_GT(textPixelsInRows(box, cy + 9 * line - 3, cy + 9 * line + 3), 6);
    }
    EXPECT_EQ(textPixelsInRows(box, cy + 9 * 7 - 2, box.bottom - 5), 0) << "an eighth line";

    // Every pixel of the box takes in the fill colour's bits by the end.
    const ScreenShot shown = captureScreen();
    dissolveMakerBox();
    savePng("maker-box-dissolved");
    int wrong = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            wrong += pixelAt(x, y) != (shown.at(x, y) | colours.fillColour);
    EXPECT_EQ(wrong, 0);

    closeDialogBox(kindFrameOnly, &messageLayout);
    EXPECT_TRUE(screenMatches("maker-box-closed", before));
}

TEST_F(Scenario, MakerBoxTakesItsTimeAndDiscardsAClickMadeMeanwhile) {
    layout();
    ScreenShot before;
    uint32 chosenAt = 0;
    // The item lies over the page window: a press left there would start a box.
    const Point over = item(aboutMenu, makerItem);
    ASSERT_GE(over.y, 40);
    ASSERT_GE(over.x, 70);
    moveTo(title(aboutMenu));
    headless::call([&] { before = captureScreen(); });
    headless::press();
    moveTo(over);
    headless::release();
    headless::call([&] { chosenAt = headless::millis(); });
    // A click without a move: the program next looks at its input once the
    // show is over, and finds these in its queue.
    headless::press();
    headless::release();
    headless::call([&] {
        const uint32 ticks = (headless::millis() - chosenAt) * 182u / 10000u;
        EXPECT_GE(ticks, 30u + 7u * 2u);
        // The box and the margin saved with it; the cross-hair moved to where
        // the item was chosen before the box opened.
        Rect saved = layout().message.boxRect;
        saved.right = static_cast<int16>(saved.right + scaleX(10));
        saved.bottom = static_cast<int16>(saved.bottom + scaleY(10));
        EXPECT_TRUE(screenMatches("maker-box-gone", before, saved));
    });
    headless::call([] {
        const Rect limits = headless::cursorLimits();
        EXPECT_EQ(limits.right - limits.left, 639) << "the click started a drawing";
        EXPECT_EQ(objectHead, nullptr);
    });
    headless::key(27);
    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(headless::finished());
}
