// The maker's box: its seven lines over the saved screen, the dissolve into
// the fill colour, the screen given back, and input made during the show
// thrown away.
#include <algorithm>
#include <functional>

#include "dialogs/dialog_box.h"
#include "editor/form_objects.h"
#include "kit/kit.h"
#include "menus/maker_box.h"
#include "menus/menu_bar.h"
#include "services/colour_scheme.h"
#include "services/layout_metrics.h"
#include "tests/menus/menu_script.h"

using namespace menuscript;

namespace {

int textPixelsInRows(const Rect& box, int top, int bottom) {
    int n = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = box.left; x <= box.right; ++x)
            n += pixelAt(x, y) == screenLook.colours.textColour;
    return n;
}

} // namespace

TEST_F(Scenario, MakerBoxShowsSevenLinesThenDissolvesAndGivesTheScreenBack) {
    bootProgram();
    const ScreenShot before = captureScreen();
    const Rect box = session().dialogs.messageLayout.boxRect;
    const Rect prompt = session().dialogs.messageLayout.promptRect;

    drawMakerBox(session().dialogs);
    savePng("maker-box");
    EXPECT_TRUE(kitEqualRects(&box, &session().dialogs.messageLayout.boxRect))
        << "the lines fit: no widening";
    EXPECT_EQ(pixelAt(box.left + 5, box.bottom - 10), screenLook.colours.fillColour);
    const int cy = (prompt.top + prompt.bottom) / 2;
    for (int line = 0; line < 7; ++line) {
        SCOPED_TRACE(line);
        EXPECT_GT(textPixelsInRows(box, cy + 9 * line - 3, cy + 9 * line + 3), 6);
    }
    EXPECT_EQ(textPixelsInRows(box, cy + 9 * 7 - 2, box.bottom - 5), 0) << "an eighth line";

    // Every pixel of the box takes in the fill colour's bits by the end.
    const ScreenShot shown = captureScreen();
    dissolveMakerBox(session().dialogs);
    savePng("maker-box-dissolved");
    int wrong = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            wrong += pixelAt(x, y) != (shown.at(x, y) | screenLook.colours.fillColour);
    EXPECT_EQ(wrong, 0);

    closeDialogBox(session().dialogs, DialogKind::kindFrameOnly, &session().dialogs.messageLayout);
    EXPECT_TRUE(screenMatches("maker-box-closed", before));
}

TEST_F(Scenario, MakerBoxTakesItsTimeAndDiscardsAClickMadeMeanwhile) {
    layout();
    ScreenShot before;
    uint32 chosenAt = 0;
    // The item lies over the page window: a press left there would start a box.
    const Point over = itemNamed("about.maker");
    ASSERT_GE(over.y, 40);
    ASSERT_GE(over.x, 70);
    moveTo(title(menuOf("about.maker")));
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
        EXPECT_TRUE(form().empty());
    });
    headless::key(keyEscape);
    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(headless::finished());
}

// A prompt narrower than the maker's widest line widens the message box on
// both sides by the same amount, for the rest of the run: the next message box
// has the new width, and both give the screen back when they close.
TEST_F(Scenario, MakerBoxWidensANarrowMessageBoxForTheRestOfTheRun) {
    bootProgram();
    kitTextStyle(kitFaceProportional);
    const int w =
        std::max(kitTextWidth("ROVAVORORO 3.0a/Clipper 5.0"), kitTextWidth("TASSENBY - MERROW"));
    // A prompt 40 pixels too narrow, in a box 16 pixels wider on each side.
    const int16 cx = 320, half = static_cast<int16>((w - 40) / 2);
    session().dialogs.messageLayout.promptRect.left = static_cast<int16>(cx - half);
    session().dialogs.messageLayout.promptRect.right = static_cast<int16>(cx + half);
    session().dialogs.messageLayout.boxRect.left = static_cast<int16>(cx - half - 16);
    session().dialogs.messageLayout.boxRect.right = static_cast<int16>(cx + half + 16);
    const DialogLayout narrow = session().dialogs.messageLayout;
    const int d = (w + 8 - (narrow.promptRect.right - narrow.promptRect.left)) / 2;
    ASSERT_GT(d, 16) << "the new box must reach past the old one";

    const ScreenShot before = captureScreen();
    drawMakerBox(session().dialogs);
    savePng("maker-box-widened");
    EXPECT_EQ(session().dialogs.messageLayout.promptRect.left, narrow.promptRect.left - d);
    EXPECT_EQ(session().dialogs.messageLayout.promptRect.right, narrow.promptRect.right + d);
    EXPECT_EQ(session().dialogs.messageLayout.boxRect.left, narrow.boxRect.left - d);
    EXPECT_EQ(session().dialogs.messageLayout.boxRect.right, narrow.boxRect.right + d);
    EXPECT_EQ(session().dialogs.messageLayout.boxRect.top, narrow.boxRect.top);
    EXPECT_EQ(session().dialogs.messageLayout.promptRect.bottom, narrow.promptRect.bottom);
    const Rect widened = session().dialogs.messageLayout.boxRect;
    EXPECT_EQ(pixelAt(widened.left + 4, widened.top + 30), screenLook.colours.fillColour);
    EXPECT_EQ(pixelAt(widened.right - 4, widened.top + 30), screenLook.colours.fillColour);
    dissolveMakerBox(session().dialogs);
    closeDialogBox(session().dialogs, DialogKind::kindFrameOnly, &session().dialogs.messageLayout);
    EXPECT_TRUE(screenMatches("maker-box-widened-closed", before));

    // A later message box is as wide, and is put away as cleanly.
    headless::call([&] {
        EXPECT_EQ(pixelAt(widened.left + 4, widened.top + 30), screenLook.colours.fillColour);
        EXPECT_EQ(pixelAt(widened.right - 4, widened.top + 30), screenLook.colours.fillColour);
    });
    headless::key(keyEnter);
    EXPECT_EQ(
        runDialog(session().dialogs, DialogKind::kindMessage, "TEST3.PRG written (DEMO).", nullptr),
        DialogEnd::enterKey);
    EXPECT_TRUE(kitEqualRects(&widened, &session().dialogs.messageLayout.boxRect));
    EXPECT_TRUE(screenMatches("widened-message-closed", before));
}
