// The layout's measures and the scale factors.
#include "services/layout_metrics.h"

#include "kit/kit.h"

void measureLayoutFont() {
    fontHeight = kitFontCellHeight();
    fontWidth = kitFontCellWidth();
    padUnit = static_cast<int16>(fontHeight / 5);
    halfCharWidth = static_cast<int16>(fontWidth / 2);
    leadUnit = static_cast<int16>(fontHeight / 4);
    barHeight = static_cast<int16>(6 * padUnit + 2 * leadUnit + fontHeight);
    itemHeight = static_cast<int16>(2 * padUnit + 2 * leadUnit + fontHeight);
}

void setLayoutScale(const Rect& screenPortRect) {
    scaleXPercent = int32{screenPortRect.right} * 100 / 968;
    scaleYPercent = int32{screenPortRect.bottom} * 100 / 665;
}
