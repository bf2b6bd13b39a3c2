// The port kept around an editor routine with many ways out.
#pragma once

#include "kit/kit.h"

// kitSavePort on entry and kitRestorePort on every way out: an interactive
// command leaves its caller's port as it found it.
struct KeptPort {
    KitPort saved;
    KeptPort() { kitSavePort(&saved); }
    ~KeptPort() { kitRestorePort(&saved); }
    KeptPort(const KeptPort&) = delete;
    KeptPort& operator=(const KeptPort&) = delete;
};
