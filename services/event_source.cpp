// The one way menus, dialogs, viewers and the main loop take input: a thin
// door onto the kit's queue, so every caller shares one record and one rule
// for what an empty poll returns.
#include "services/event_source.h"

#include "kit/kit.h"

Event currentEvent;

int16 nextEvent(int16 wait, Event* e) {
    return kitGetEvent(wait, e);
}
