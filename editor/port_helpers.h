// Small drawing helpers the editor's components share: making the kit port
// cover a screen rectangle, clearing it, and remembering the port around a
// routine that must leave its caller's drawing state alone.
#pragma once

#include "kit/kit.h"

namespace editorPort {

// Port over r with both edges included: origin at its top left, w x h pixels.
inline void coverRect(const Rect& r) {
    kitMovePort(r.left, r.top);
    kitPortSize(static_cast<int16>(r.right - r.left + 1), static_cast<int16>(r.bottom - r.top + 1));
}

inline void coverScreen() {
    kitMovePort(0, 0);
    kitPortSize(kitScreenWidth, kitScreenHeight);
}

// Fills the whole current port with colour 0. Always solid and in replace
// mode: callers reach here in the middle of exclusive-or drawing, where a
// fill with colour 0 would otherwise change nothing.
inline void clearPort() {
    KitPort* p = kitGetPort();
    const int16 pen = p->penColour, pattern = p->fillPattern, op = p->rasterOp;
    kitPenColour(0);
    kitFillPattern(1);
    kitRasterOp(0);
    const Rect all = p->portRect;
    kitPaintRect(&all);
    kitPenColour(pen);
    kitFillPattern(pattern);
    kitRasterOp(op);
}

inline bool pointInRect(const Rect& r, int16 x, int16 y) {
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

// Remembers the port's position and size and puts them back on scope exit.
struct SavedPlace {
    Point origin;
    Rect rect;
    SavedPlace() : origin(kitGetPort()->origin), rect(kitGetPort()->portRect) {}
    ~SavedPlace() {
        kitMovePort(origin.x, origin.y);
        kitPortSize(rect.right, rect.bottom);
    }
    SavedPlace(const SavedPlace&) = delete;
    SavedPlace& operator=(const SavedPlace&) = delete;
};

} // namespace editorPort
