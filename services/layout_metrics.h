// The layout's measures: the built-in font's cell and the spacings derived
// from it (padUnit is also the bevel thickness), and the scale factors that
// turn dialog layout units into pixels (66 and 72 percent on 640 x 480).
#pragma once

#include "services/services_state.h"

inline int16& fontHeight = servicesState.fontHeight;
inline int16& fontWidth = servicesState.fontWidth;
inline int16& padUnit = servicesState.padUnit;
inline int16& halfCharWidth = servicesState.halfCharWidth;
inline int16& leadUnit = servicesState.leadUnit;
inline int16& barHeight = servicesState.barHeight;
inline int16& itemHeight = servicesState.itemHeight;
inline int32& scaleXPercent = servicesState.scaleXPercent;
inline int32& scaleYPercent = servicesState.scaleYPercent;

// The spacings from the current font's cell (the menu bar calls it with the
// built-in font).
void measureLayoutFont();
// The scale factors from the screen port's rectangle.
void setLayoutScale(const Rect& screenPortRect);
