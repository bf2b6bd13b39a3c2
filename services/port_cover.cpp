// Port covering and clearing.
#include "services/port_cover.h"

#include "kit/kit.h"

// Places and sizes the current port from inclusive edges, so 51 to 639 is 589 pixels wide, and
// clears it between a save and a restore of its settings.
void coverRect(const Rect& r) {
    kitMovePort(r.left, r.top);
    kitPortSize(static_cast<int16>(r.right - r.left + 1), static_cast<int16>(r.bottom - r.top + 1));
}

void coverScreen() {
    kitMovePort(0, 0);
    kitPortSize(kitScreenWidth, kitScreenHeight);
}

void clearPort() {
    KitPort saved;
    kitSavePort(&saved);
    kitPenColour(0);
    kitFillPattern(1);
    kitRasterOp(kitOpReplace);
    Rect r;
    kitScreenRect(&r);
    kitPaintRect(&r);
    kitRestorePort(&saved);
}
