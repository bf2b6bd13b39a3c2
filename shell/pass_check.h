// The main loop's check on its own discipline: every routine puts back the port
// settings it changed, shows the cursor as often as it hid it and ends the
// cursor protection it began, so after each pass the port, the cursor's hide
// level and the protected rectangle must be as the pass found them.
// A pass that leaves them changed is reported and the state is put back, so a
// slip costs one message, never a wrong drawing later on.
#pragma once

#include "kit/kit.h"

struct PassStart {
    KitPort* current = nullptr; // the port record that was current
    KitPort port;               // and its settings
    int16 cursorLevel = 0;
    int16 protecting = 0; // a cursor protection in effect, over `protect` (screen pixels)
    Rect protect{};
};

void passBegin(PassStart* start);

// Receives the description of an unbalanced pass.
using PassReporter = void (*)(const char* message);

// 1 when the pass left everything as it found it; otherwise the reporter (the
// standard error stream when null) is told what changed (`what` names the
// pass) and 0 is returned.
int16 passEnd(const PassStart* start, const char* what, PassReporter reporter = nullptr);
