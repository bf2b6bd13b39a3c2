// The save-under buffer and its save/restore pair. Whether the buffer holds
// pixels is a flag of our own rather than a marker in the buffer, whose image
// header may start with 0.
#include "services/save_under.h"

#include <cstdlib>

#include "kit/kit.h"

bool allocateSaveUnderBuffer(int32 size) {
    std::free(saveUnderBuffer);
    saveUnderBuffer = nullptr;
    saveUnderSize = 0;
    servicesState.saveUnderHeld = false;
    if (size <= 0) return false;
    saveUnderBuffer = static_cast<uint8*>(std::malloc(static_cast<size_t>(size)));
    if (saveUnderBuffer == nullptr) return false;
    saveUnderSize = size;
    return true;
}

bool saveUnder(const Rect& area) {
    ServicesState& s = servicesState;
    s.saveUnderHeld = saveUnderBuffer != nullptr && kitImageSize(&area) <= saveUnderSize;
    s.saveUnderArea = area;
    if (s.saveUnderHeld) kitReadImage(&area, saveUnderBuffer, saveUnderSize);
    return s.saveUnderHeld;
}

void restoreUnder() {
    ServicesState& s = servicesState;
    if (!s.saveUnderHeld) return;
    const Rect a = s.saveUnderArea;
    KitPort saved;
    kitSavePort(&saved);
    kitProtectRect(&a);
    kitRasterOp(kitOpReplace);
    kitWriteImage(&a, saveUnderBuffer, saveUnderSize);
    kitProtectRect(nullptr);
    kitRestorePort(&saved);
    s.saveUnderHeld = false;
}
