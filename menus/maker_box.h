// About > About Tassenby-Merrow: the maker's box, its dissolve and its removal.
#pragma once

#include "kit/kit_types.h"

// The whole show: box, half a second, dissolve, screen back, input discarded.
void showMakerBox();
// Its two pictures, apart so that each can be looked at: the box with the
// maker's lines over the saved screen, and the fade into the fill colour.
void drawMakerBox();
void dissolveMakerBox();
// The box's lines, top to bottom: name, street, city, telephone, and the
// closing lines. The About document gives the same address.
extern const char* const makerLines[7];
