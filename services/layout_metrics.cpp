// The layout's measures, the scale factors and the scaling by them.
#include "services/layout_metrics.h"

#include "kit/kit.h"

// Derives the spacings from the current font's cell and scales layout units by stored whole
// percentages, so scaleX and scaleY follow a new screen size only after setLayoutScale has run.
void measureLayoutFont() {
    LayoutMetrics& m = screenLook.metrics;
    m.fontHeight = kitFontCellHeight();
    m.fontWidth = kitFontCellWidth();
    m.padUnit = static_cast<int16>(m.fontHeight / 5);
    m.halfCharWidth = static_cast<int16>(m.fontWidth / 2);
    m.leadUnit = static_cast<int16>(m.fontHeight / 4);
    // With an 8 x 8 cell, padUnit 1 and leadUnit 2 give 6 + 4 + 8 = 18.
    m.barHeight = static_cast<int16>(6 * m.padUnit + 2 * m.leadUnit + m.fontHeight);
    m.itemHeight = static_cast<int16>(2 * m.padUnit + 2 * m.leadUnit + m.fontHeight);
}

void setLayoutScale(const Rect& screenPortRect) {
    screenLook.metrics.scaleXPercent = int32{screenPortRect.right} * 100 / 968;
    screenLook.metrics.scaleYPercent = int32{screenPortRect.bottom} * 100 / 665;
}

int16 scaleX(int16 v) {
    // The percentage is 32 bits wide, so the product is too; the division drops the fraction, and
    // 10 units at 66 percent give 6.
    return static_cast<int16>(screenLook.metrics.scaleXPercent * v / 100);
}
int16 scaleY(int16 v) {
    return static_cast<int16>(screenLook.metrics.scaleYPercent * v / 100);
}
