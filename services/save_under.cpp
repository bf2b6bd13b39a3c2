// The save-under buffer and its save/restore pair. Whether the buffer holds
// pixels is a flag of our own rather than a marker in the buffer, whose image
// header may start with 0.
#include "services/save_under.h"

#include <cstdlib>

#include "kit/kit.h"

bool allocateSaveUnderBuffer(SaveUnderBuffer& s, int32 size) {
    s.buffer.reset();
    s.size = 0;
    s.held = false;
    if (size <= 0) return false;
    s.buffer.reset(static_cast<uint8*>(std::malloc(static_cast<size_t>(size))));
    if (s.buffer == nullptr) return false;
    s.size = size;
    return true;
}

bool saveUnder(SaveUnderBuffer& s, const Rect& area) {
    s.held = s.buffer != nullptr && kitImageSize(&area) <= s.size;
    s.area = area;
    if (s.held) kitReadImage(&area, s.buffer.get(), s.size);
    return s.held;
}

void restoreUnder(SaveUnderBuffer& s) {
    if (!s.held) return;
    const Rect a = s.area;
    KitPort saved;
    kitSavePort(&saved);
    kitProtectRect(&a);
    kitRasterOp(kitOpReplace);
    kitWriteImage(&a, s.buffer.get(), s.size);
    kitProtectRect(nullptr);
    kitRestorePort(&saved);
    s.held = false;
}
