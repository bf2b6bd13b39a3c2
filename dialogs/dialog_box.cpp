// The modal message, confirmation and input boxes: the box over the saved
// screen, its prompt, the answer by Enter, Ok or Cancel, and the screen put
// back when it closes.
#include "dialogs/dialog_box.h"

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

void saveAndDrawBox(DialogState& dialogs, const Rect* rect) {
    Rect a = savedArea(*rect);
    kitProtectRect(&a);
    saveUnder(dialogs.saveUnder,
              a); // too large to save: the box stays until something repaints that part
    drawBox(rect);
    kitProtectRect(nullptr);
}

void openDialogBox(DialogState& dialogs, DialogKind kind, const DialogLayout* layout) {
    saveAndDrawBox(dialogs, &layout->boxRect);
    kitProtectRect(&layout->boxRect);
    if (kind != DialogKind::kindFrameOnly) {
        drawButton(&layout->okRect, "Ok");
        if (kind != DialogKind::kindMessage) drawButton(&layout->cancelRect, "Cancel");
    }
    kitProtectRect(nullptr);
}

// The pixels go back where they were taken, even if the layout changed while
// the box was open.
void closeDialogBox(DialogState& dialogs, DialogKind, const DialogLayout*) {
    restoreUnder(dialogs.saveUnder);
}

DialogEnd runDialog(DialogState& dialogs, DialogKind kind, const char* prompt, char* buffer) {
    using enum DialogKind;
    if (kind == kindFileSelector) return runFileSelector(dialogs, buffer);

    const DialogLayout& m = dialogs.messageLayout;
    KitPort saved;
    kitSavePort(&saved);
    openDialogBox(dialogs, kind, &m);
    drawCentred(m.promptRect, m.boxRect, prompt ? prompt : "");
    if (kind == kindFrameOnly) {
        kitRestorePort(&saved);
        return DialogEnd::leftOpen; // the caller closes it
    }

    bool showsText = kind == kindConfirm || kind == kindMessage;
    char scratch[80] = ""; // an input box called without a buffer still has one to edit
    if (!showsText && !buffer) buffer = scratch;
    DialogEnd result = DialogEnd::cancelButton;
    const Rect* button = nullptr;
    while (!button) {
        if (showsText) {
            if (buffer) drawCentred(m.fieldRect, m.boxRect, buffer);
            Event event;
            nextEvent(true, &event);
            // Quit keys and releases fall through: only Enter, Ok or Cancel answer.
            const EventKind k = classifyEvent(&event);
            if (k == EventKind::key && event.key == keyEnter) {
                result = DialogEnd::enterKey;
            } else if (k == EventKind::press) {
                if (kind != kindMessage && pointInRect(m.cancelRect, event.x, event.y))
                    result = DialogEnd::cancelButton;
                else if (pointInRect(m.okRect, event.x, event.y))
                    result = DialogEnd::okButton;
                else
                    continue;
            } else {
                continue;
            }
        } else {
            // The field ends only on Enter, Ok or Cancel.
            result = editField(kind, &m, buffer).end;
        }
        button = result == DialogEnd::cancelButton ? &m.cancelRect : &m.okRect;
    }

    if (result == DialogEnd::enterKey) {
        showButtonPressed(button);
        waitTicks(5);
        showButtonReleased(button);
    } else {
        trackButton(button);
    }
    closeDialogBox(dialogs, kind, &m);
    kitRestorePort(&saved);
    return result;
}
