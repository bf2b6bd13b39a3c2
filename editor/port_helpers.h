// What the editor's interactive commands share about the port: the whole
// screen as a rectangle, and the port kept for a routine with many ways out.
// Covering a rectangle or the screen, clearing a port and the point test are
// the program's shared ones (services/screen_helpers.h).
#pragma once

#include "kit/kit.h"
#include "services/screen_helpers.h"

namespace editorPort {

constexpr Rect wholeScreen = {0, 0, kitScreenWidth - 1, kitScreenHeight - 1};

// kitSavePort on entry and kitRestorePort on every way out: an interactive
// command leaves its caller's port as it found it.
struct KeptPort {
    KitPort saved;
    KeptPort() { kitSavePort(&saved); }
    ~KeptPort() { kitRestorePort(&saved); }
    KeptPort(const KeptPort&) = delete;
    KeptPort& operator=(const KeptPort&) = delete;
};

} // namespace editorPort
