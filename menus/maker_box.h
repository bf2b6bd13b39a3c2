// About > About Tassenby-Merrow: the maker's box, its dissolve and its removal.
#pragma once

#include "dialogs/dialog_state.h"
#include "kit/kit_types.h"

// The whole show: box, half a second, dissolve, screen back, input discarded.
// The box is the message box, widened in dialogs.messageLayout when the
// lines need it: later message boxes of the run keep the width.
void showMakerBox(DialogState& dialogs);
// Its two pictures, apart so that each can be looked at: the box with the
// maker's lines over the saved screen, and the fade into the fill colour.
void drawMakerBox(DialogState& dialogs);
void dissolveMakerBox(const DialogState& dialogs);
// The box's lines, top to bottom: name, street, city, telephone, and the
// closing lines. The About document gives the same address.
extern const char* const makerLines[7];
