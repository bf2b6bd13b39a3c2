// Modal dialog boxes: confirmation, message and input boxes, their buttons,
// the one-line input field and the save-under handling they share.
#pragma once

#include "dialogs/dialog_layouts.h"
#include "dialogs/dialog_state.h"
#include "kit/kit.h"

// The kinds of box; the numbers are the ones the callers have always passed,
// and any other number is an input box that takes every character.
enum class DialogKind : int16 {
    kindConfirm = 0,
    kindDigits = 2,
    kindText = 3,
    kindHex = 4,
    kindMessage = 5,
    kindFileSelector = 6,
    kindChar = 7,
    kindSignedDigits = 8,
    kindFrameOnly = 9,
};

// What ended a box. The first three keep the input field's old codes.
enum class DialogEnd : int16 {
    cancelButton = 0,    // a press on Cancel
    okButton = 1,        // a press on Ok
    enterKey = keyEnter, // Enter
    doubleClick,         // the file selector: two presses on file entries in time
    leftOpen,            // a frame-only box: drawn and left for the caller to close
    // No answer, the program is to end: the host's quit request in a message or
    // confirmation box, or a quit key in one opened with QuitKeys::endTheRun.
    quitKey,
};

// The answer was yes: Ok, Enter or a double-click (and a frame-only box, which
// asks nothing).
inline bool accepted(DialogEnd end) {
    return end != DialogEnd::cancelButton && end != DialogEnd::quitKey;
}

// What Esc and Ctrl+C do in a message or confirmation box: nothing, as in the
// boxes of the commands, or end the box and the run, as they do in the main
// loop that opened it.
enum class QuitKeys : uint8 { ignored, endTheRun };

// What ended the input field, and the event that ended it.
struct FieldEnd {
    DialogEnd end = DialogEnd::cancelButton; // okButton, cancelButton or enterKey
    Event event;
};

// The message, confirmation and input boxes use dialogs.messageLayout; the
// file kind is the file selector. A prompt or a second line wider than its
// place is wrapped into the lines the place holds, the last cut with "...".
DialogEnd runDialog(DialogState& dialogs, DialogKind kind, const char* prompt, char* buffer,
                    QuitKeys quitKeys = QuitKeys::ignored);
void openDialogBox(DialogState& dialogs, DialogKind kind, const DialogLayout* layout);
void closeDialogBox(DialogState& dialogs, DialogKind kind, const DialogLayout* layout);
void saveAndDrawBox(DialogState& dialogs, const Rect* r);
void drawButton(const Rect* r, const char* label);
void showButtonPressed(const Rect* r);
void showButtonReleased(const Rect* r);
// Pressed look until the mouse button is released, then the released look.
void trackButton(const Rect* r);
FieldEnd editField(DialogKind kind, const DialogLayout* layout, char* buffer);
