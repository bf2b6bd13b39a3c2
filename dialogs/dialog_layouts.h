// Where the boxes' parts lie on the screen, computed at start-up: the message
// box's layout, which the session keeps (the About box may widen it), and the
// file selector's, which nothing changes afterwards and so is reached by its
// name (dialogLayouts.fileLayout), with its reset.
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
    DialogLayout fileLayout;
};

extern DialogLayouts dialogLayouts;

// Both from the screen port's rectangle and the layout scale factors.
DialogLayout computeMessageLayout(const Rect* screenPortRect);
void computeFileLayout(const Rect* screenPortRect);
// The file list's bar as start-up places it, beside the list of `fileLayout`.
ScrollBar placeFileBar(const DialogLayout& fileLayout);
// Back to the start values.
void resetDialogLayouts();
