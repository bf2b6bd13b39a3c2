// Small drawing helpers the editor's components share: making the kit port
// cover a screen rectangle and remembering the port around a routine that must
// leave its caller's drawing state alone. Clearing a port and the point test
// are the program's shared ones (services/screen_helpers.h).
#pragma once

#include "kit/kit.h"
#include "services/screen_helpers.h"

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

// The whole port record kept and put back on scope exit: an interactive
// command leaves its caller's port as it found it.
struct KeptPort {
    KitPort saved;
    KeptPort() { kitSavePort(&saved); }
    ~KeptPort() { kitRestorePort(&saved); }
    KeptPort(const KeptPort&) = delete;
    KeptPort& operator=(const KeptPort&) = delete;
};

} // namespace editorPort
