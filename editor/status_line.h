// The status line, the pointer position in inches, the cross-hair and the warning tune.
#pragma once

#include "kit/kit_types.h"

void showStatus(const char* text);
void showCoordinates(float x, float y);
void moveCrosshair(int16 x, int16 y);
void warningTune();
// The texts last drawn in the status line and in the coordinate field ("" when
// blanked), for tests.
const char* statusText();
const char* coordinateText();
