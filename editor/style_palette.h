// The line-style palette below the tool box.
#pragma once

#include "editor/editor_state.h"

// The style chosen and the palette drawn with it lit.
void drawStylePalette(Editor& editor, LineStyle style);
// A press at a screen point in the palette picks the style under it.
void pickLineStyle(Editor& editor, Point screen);
