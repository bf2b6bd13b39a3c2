// A mouse press that reached the main loop outside the menu bar.
#pragma once

#include "editor/editor_state.h"
#include "kit/kit_types.h"

// The right button alone selects in the page window; otherwise the press picks
// a tool or line style, resizes or moves the selection, or draws a new object.
void handleMousePress(Editor& editor, Point screen, uint16 buttons);
