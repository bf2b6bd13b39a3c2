// About > About Tassenby-Merrow: the maker's name and address in a message box
// that stays half a second, then dissolves into the fill colour and gives the
// screen back. Input made meanwhile is thrown away, so a click cannot act late.
#include "menus/maker_box.h"

#include <algorithm>

#include "dialogs/dialog_box.h"
#include "kit/kit.h"
#include "services/colour_scheme.h"
#include "services/tick_delay.h"
#include "services/input_flush.h"

// The address is made up; the telephone number is one of those kept for fiction.
const char* const makerLines[7] = {
    "TASSENBY - MERROW",
    "1200 Example Avenue",
    "Springfield, ST 00000",
    "Telephone (555) 555-0142",
    "*T*",
    "*M*",
    "ROVAVORORO 3.0a/Clipper 5.0",
};

void drawMakerBox(DialogState& dialogs) {
    Rect& box = dialogs.messageLayout.boxRect;
    Rect& prompt = dialogs.messageLayout.promptRect;
    const int16 lineStep = kitFontLineSpacing();
    KitPort saved;
    kitSavePort(&saved);
    kitTextStyle(kitFaceProportional); // the box is measured and drawn with it

    // Widened in the layout itself: later message boxes of the run keep the width.
    const int16 w =
        std::max(kitTextWidth("ROVAVORORO 3.0a/Clipper 5.0"), kitTextWidth("TASSENBY - MERROW"));
    if (prompt.right - prompt.left < w) {
        const int16 d = static_cast<int16>((w + 8 - (prompt.right - prompt.left)) / 2);
        box.left = static_cast<int16>(box.left - d);
        prompt.left = static_cast<int16>(prompt.left - d);
        box.right = static_cast<int16>(box.right + d);
        prompt.right = static_cast<int16>(prompt.right + d);
    }
    const int16 cx = static_cast<int16>((prompt.left + prompt.right) / 2);
    const int16 cy = static_cast<int16>((prompt.top + prompt.bottom) / 2);

    openDialogBox(dialogs, DialogKind::kindFrameOnly, &dialogs.messageLayout);

    kitProtectRect(&box);
    kitRasterOp(kitOpReplace);
    kitBackColour(screenLook.colours.fillColour);
    kitPenColour(screenLook.colours.textColour);
    kitTextMode(kitTextOpaque);
    kitTextAlign(1, 2);
    int16 y = cy;
    for (const char* line : makerLines) {
        kitMoveTo(cx, y);
        kitDrawText(line);
        y = static_cast<int16>(y + lineStep);
    }
    kitProtectRect(nullptr);
    kitRestorePort(&saved);
}

// Pen 0 under OR keeps the pattern's pixels; the others take in the back
// colour, a little more with each sparser pattern, all of them at the end.
void dissolveMakerBox(const DialogState& dialogs) {
    const Rect& box = dialogs.messageLayout.boxRect;
    KitPort saved;
    kitSavePort(&saved);
    kitBackColour(screenLook.colours.fillColour);
    kitPenColour(0);
    kitRasterOp(kitOpOr);
    kitProtectRect(&box);
    for (int16 pattern = 1; pattern <= 7; ++pattern) {
        kitFillPattern(pattern);
        kitPaintRect(&box);
        waitTicks(2);
    }
    kitFillPattern(0);
    kitPaintRect(&box);
    kitProtectRect(nullptr);
    kitRestorePort(&saved);
}

void showMakerBox(DialogState& dialogs) {
    drawMakerBox(dialogs);
    waitTicks(30);
    dissolveMakerBox(dialogs);
    closeDialogBox(dialogs, DialogKind::kindFrameOnly, &dialogs.messageLayout);
    flushEvents();
}
