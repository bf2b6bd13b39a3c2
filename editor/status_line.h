// The status line, the pointer position in inches, the cross-hair and the warning tune.
#pragma once

#include "editor/editor_state.h"
#include "kit/kit_types.h"

void showStatus(StatusLineState& line, const char* text);
// The inches of a screen point in the coordinate field, blank off the page window.
void showCoordinates(Editor& editor, Point screen);
// The cross-hair through a screen point; (0, 0) hides it.
void moveCrosshair(Editor& editor, Point screen);
void warningTune();
