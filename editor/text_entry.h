// The Enter Text box and its keyboard line editor.
#pragma once

#include "kit/kit_types.h"

char* enterText(int16 x, int16 y);
char* editLine(const Rect* field, int16 background, int16 textColour);
