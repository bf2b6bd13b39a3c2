// The save-under buffer and its save/restore pair.
#include "services/save_under.h"

#include <cstdlib>

#include "kit/kit.h"

uint8* saveUnderBuffer = nullptr;
int32 saveUnderSize = 0;

namespace {

// Whether the buffer holds pixels, and where they came from. A flag of our
// own rather than a marker in the buffer, whose image header may start with 0.
struct Held {
    bool saved = false;
    Rect area;
};
Held held;

} // namespace

bool allocateSaveUnderBuffer(int32 size) {
    std::free(saveUnderBuffer);
    saveUnderBuffer = nullptr;
    saveUnderSize = 0;
    held = Held{};
    if (size <= 0) return false;
    saveUnderBuffer = static_cast<uint8*>(std::malloc(static_cast<size_t>(size)));
    if (saveUnderBuffer == nullptr) return false;
    saveUnderSize = size;
    return true;
}

bool saveUnder(const Rect& area) {
    held.saved = saveUnderBuffer != nullptr && kitImageSize(&area) <= saveUnderSize;
    held.area = area;
    if (held.saved) kitReadImage(&area, saveUnderBuffer, saveUnderSize);
    return held.saved;
}

void restoreUnder() {
    if (!held.saved) return;
    const Rect a = held.area;
    KitPort saved;
    kitSavePort(&saved);
    kitProtectRect(&a);
    kitRasterOp(kitOpReplace);
    kitWriteImage(&a, saveUnderBuffer, saveUnderSize);
    kitProtectRect(nullptr);
    kitRestorePort(&saved);
    held.saved = false;
}

void saveUnderReset() {
    // Freed here only: within one run the buffer lives to the end.
    std::free(saveUnderBuffer);
    saveUnderBuffer = nullptr;
    saveUnderSize = 0;
    held = Held{};
}
