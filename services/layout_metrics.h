// The layout's measures: the built-in font's cell and the spacings derived
// from it (padUnit is also the bevel thickness), and the scale factors that
// turn dialog layout units into pixels.
#pragma once

#include "kit/kit_types.h"

// The values the built-in 8 x 8 font gives, so that frames drawn before the
// menu bar measures the font (and tests that never draw it) see sensible ones.
extern int16 fontHeight;
extern int16 fontWidth;
extern int16 padUnit;
extern int16 halfCharWidth;
extern int16 leadUnit;
extern int16 barHeight;
extern int16 itemHeight;

// Percent; 66 and 72 on the 640 x 480 screen.
extern int32 scaleXPercent;
extern int32 scaleYPercent;

// The spacings from the current font's cell (the menu bar calls it with the
// built-in font).
void measureLayoutFont();
// The scale factors from the screen port's rectangle.
void setLayoutScale(const Rect& screenPortRect);
void layoutMetricsReset();
