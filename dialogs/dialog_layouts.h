// Where the boxes' parts lie on the screen: the message box's layout and the
// file selector's, computed once at start-up, with the file list's scroll bar
// placed beside it. One record, reached by its name
// (dialogLayouts.messageLayout, dialogLayouts.fileLayout), and its reset.
#pragma once

#include "dialogs/scroll_bar.h"
#include "kit/kit_types.h"

// In screen pixels: the boxes draw on the whole-screen port.
struct DialogLayout {
    Rect boxRect;
    Rect promptRect;
    Rect fieldRect;
    Rect okRect;
    Rect cancelRect;
    Rect listRect;
};

struct DialogLayouts {
    DialogLayout messageLayout; // the About box may widen it for the rest of the run
    DialogLayout fileLayout;
    // The file list's bar as the selector last left it: placed at start-up,
    // its range and value carried from one opening to the next (a listing
    // that cannot be held keeps them). It has no callback while no box is open.
    ScrollBar fileBar;
};

extern DialogLayouts dialogLayouts;

// Both from the screen port's rectangle and the layout scale factors.
void computeMessageLayout(const Rect* screenPortRect);
void computeFileLayout(const Rect* screenPortRect); // also places fileBar beside the list
// Back to the start values.
void resetDialogLayouts();
