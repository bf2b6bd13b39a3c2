// The modal message, confirmation and input boxes: the box over the saved
// screen, its prompt, the answer by Enter, Ok or Cancel, and the screen put
// back when it closes.
#include "dialogs/dialog_box.h"

#include "dialogs/document_viewer.h"
#include "dialogs/file_selector.h"
#include "kit/kit.h"
#include "services/colour_scheme.h"
#include "services/event_source.h"
#include "services/save_under.h"
#include "services/tick_delay.h"
#include "services/layout_metrics.h"
#include "services/bevel_frames.h"
#include "services/points_and_lines.h"

namespace {

// A box saves a margin right and below it with it.
Rect savedArea(const Rect& r) {
    Rect a = r;
    a.right = static_cast<int16>(a.right + scaleX(10));
    a.bottom = static_cast<int16>(a.bottom + scaleY(10));
    return a;
}

// Text centred both ways in r, in the box's colours.
void drawCentred(const Rect& r, const Rect& box, const char* text) {
    kitRasterOp(kitOpReplace);
    kitPenColour(screenLook.colours.textColour);
    kitBackColour(screenLook.colours.fillColour);
    kitTextMode(kitTextOpaque);
    kitTextAlign(1, 2);
    kitTextStyle(kitFaceProportional);
    kitMoveTo(static_cast<int16>((r.left + r.right + 1) / 2),
              static_cast<int16>((r.top + r.bottom + 1) / 2));
    kitProtectRect(&box);
    kitDrawText(text);
    kitProtectRect(nullptr);
}

} // namespace

void saveAndDrawBox(const Rect* rect) {
    Rect a = savedArea(*rect);
    kitProtectRect(&a);
    saveUnder(a); // too large to save: the box stays until something repaints that part
    drawBox(rect);
    kitProtectRect(nullptr);
}

void openDialogBox(int16 kind, const DialogLayout* layout) {
    saveAndDrawBox(&layout->boxRect);
    kitProtectRect(&layout->boxRect);
    if (kind != kindFrameOnly) {
        drawButton(&layout->okRect, "Ok");
        if (kind != kindMessage) drawButton(&layout->cancelRect, "Cancel");
    }
    kitProtectRect(nullptr);
}

// The pixels go back where they were taken, even if the layout changed while
// the box was open.
void closeDialogBox(int16, const DialogLayout*) {
    restoreUnder();
}

int16 runDialog(int16 kind, const char* prompt, char* buffer) {
    if (kind == kindFile) return runFileSelector(buffer);

    const DialogLayout& m = messageLayout;
    KitPort saved;
    kitSavePort(&saved);
    openDialogBox(kind, &m);
    drawCentred(m.promptRect, m.boxRect, prompt ? prompt : "");
    if (kind == kindFrameOnly) {
        kitRestorePort(&saved);
        return 1; // the caller closes it
    }

    bool showsText = kind == kindConfirm || kind == kindMessage;
    char scratch[80] = ""; // an input box called without a buffer still has one to edit
    if (!showsText && !buffer) buffer = scratch;
    int16 result = 0;
    const Rect* button = nullptr;
    while (!button) {
        if (showsText) {
            if (buffer) drawCentred(m.fieldRect, m.boxRect, buffer);
            nextEvent(1, &currentEvent);
        } else {
            editField(kind, &m, buffer);
        }
        // Quit keys and releases fall through: only Enter, Ok or Cancel answer.
        const EventKind k = classifyEvent(&currentEvent);
        if (k == EventKind::key && currentEvent.key == 13) {
            result = 1;
            button = &m.okRect;
        } else if (k == EventKind::press) {
            int16 x = currentEvent.x, y = currentEvent.y;
            if (kind != kindMessage && pointInRect(m.cancelRect, x, y)) {
                result = 0;
                button = &m.cancelRect;
            } else if (pointInRect(m.okRect, x, y)) {
                result = 1;
                button = &m.okRect;
            }
        }
    }

    if (currentEvent.kind & evMousePress) {
        trackButton(button);
    } else {
        showButtonPressed(button);
        waitTicks(5);
        showButtonReleased(button);
    }
    closeDialogBox(kind, &m);
    kitRestorePort(&saved);
    return result;
}
