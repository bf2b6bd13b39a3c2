// The layout's measures (screenLook.metrics): the built-in font's cell and the
// spacings derived from it, and the scale factors that turn dialog layout
// units into pixels (66 and 72 percent on 640 x 480).
#pragma once

#include "services/screen_look.h"

// The spacings from the current font's cell (the menu bar calls it with the
// built-in font).
void measureLayoutFont();
// The scale factors from the screen port's rectangle.
void setLayoutScale(const Rect& screenPortRect);
// v layout units as horizontal and vertical pixels.
int16 scaleX(int16 v);
int16 scaleY(int16 v);
