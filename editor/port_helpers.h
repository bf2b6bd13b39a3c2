// The port kept around an editor routine with many ways out. Covering a
// rectangle or the screen, clearing a port and the point test are the
// program's shared ones (services/port_cover.h,
// services/points_and_lines.h).
#pragma once

#include "kit/kit.h"
#include "services/points_and_lines.h"
#include "services/port_cover.h"

namespace editorPort {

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
