// The one way menus, dialogs, viewers and the main loop take input: a thin
// door onto the kit's queue, so every caller shares one rule for what an empty
// poll returns.
#include "services/event_source.h"

#include "kit/kit.h"

bool nextEvent(bool wait, Event* event) {
    return kitGetEvent(wait ? 1 : 0, event) != 0;
}

EventKind classifyEvent(const Event* e) {
    if (e->kind & evMousePress) return EventKind::press;
    if (e->kind & evMouseRelease) return EventKind::release;
    if (e->key == keyCtrlC || e->key == keyEscape) return EventKind::quitKey;
    return EventKind::key;
}
