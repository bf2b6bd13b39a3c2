// Pen state of the current port and the dash styles. Dash lengths alternate
// on and off, starting with on; the walk goes on pixel by pixel along a path
// (through the corners of a frame) and starts afresh with each kitMoveTo.
#include <algorithm>
#include <array>

#include "kit/raster_internal.h"

namespace {
constexpr int maxDashLengths = 16;
struct DashTable {
    std::array<std::array<uint8, maxDashLengths>, 8> lengths{};
    std::array<int, 8> count{};
};
DashTable makeDefaults() {
    // 1 dots, 2 dashes, 3 dash-dot, 4 long dashes, 5 short dashes, 6 dash-dot-dot, 7 sparse dots
    static const std::array<std::initializer_list<uint8>, 8> defaults = {{
        {},
        {1, 1},
        {4, 4},
        {6, 2, 1, 2},
        {8, 4},
        {3, 3},
        {6, 2, 1, 2, 1, 2},
        {1, 3},
    }};
    DashTable t;
    for (int s = 0; s < 8; ++s) {
        int n = 0;
        for (uint8 v : defaults[s])
            t.lengths[s][n++] = v;
        t.count[s] = n;
    }
    return t;
}
DashTable dashes = makeDefaults();
} // namespace

void rasterResetPen() {
    dashes = makeDefaults();
}

void kitPenColour(int16 c) {
    kitGetPort()->penColour = c;
}
void kitBackColour(int16 c) {
    kitGetPort()->backColour = c;
}
void kitRasterOp(int16 op) {
    kitGetPort()->rasterOp = op;
}
void kitFillPattern(int16 p) {
    kitGetPort()->fillPattern = p;
}
void kitPenSize(int16 w, int16 h) {
    kitGetPort()->penSize = {w, h};
}
void kitPenDash(int16 style) {
    kitGetPort()->dashStyle = style;
}

// Style 0 stays solid; a definition without any non-zero length means solid.
void kitDefineDash(int16 style, const KitDash* dash) {
    if (style < 1 || style > 7) return;
    int n = 0;
    if (dash && dash->lengths && dash->count > 0) {
        n = std::min<int>(dash->count, maxDashLengths);
        for (int i = 0; i < n; ++i)
            dashes.lengths[style][i] = dash->lengths[i];
    }
    dashes.count[style] = n;
}

void rasterPenExtent(int* w, int* h) {
    const KitPort* p = kitGetPort();
    // Far larger pens than the screen only cost time; cap them at the screen.
    *w = std::clamp<int>(p->penSize.x, 1, kitScreenWidth);
    *h = std::clamp<int>(p->penSize.y, 1, kitScreenHeight);
}

RasterDash rasterDashStart() {
    RasterDash d;
    int style = kitGetPort()->dashStyle;
    if (style < 1 || style > 7) return d;
    int n = dashes.count[style];
    bool any = false;
    for (int i = 0; i < n; ++i)
        any = any || dashes.lengths[style][i] != 0;
    if (!any) return d;
    d.solid = false;
    d.lengths = dashes.lengths[style].data();
    d.count = n;
    d.index = -1;
    d.left = 0;
    d.drawing = false;
    return d;
}

bool RasterDash::step() {
    while (left == 0) {
        index = (index + 1) % count;
        left = lengths[index];
        // With an odd count each round starts with the other phase, like a drawn tape.
        drawing = !drawing;
    }
    --left;
    return drawing;
}
