// The page frame with its rulers, the orientation's mode cell, and snapping
// the pointer to the grid.
#pragma once

#include "editor/editor_state.h"

// Snaps (x, y), window pixels, to the grid and puts the mouse cursor there;
// with no grid nothing changes and the cursor stays.
void snapToGrid(const Editor& editor, int16* x, int16* y);
// "MODE:P" or "MODE:L" in the cell at the bottom left of the screen.
void drawModeCell(Orientation orientation);
// Page Setup's change: the new orientation and its mode cell, or only the
// bell while the form holds objects.
void changeOrientation(Editor& editor, Orientation orientation);
void drawPageFrame(const Editor& editor);
