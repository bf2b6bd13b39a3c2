// The one way the program fetches input events.
#pragma once

#include "kit/kit_types.h"

extern Event currentEvent;

int16 nextEvent(int16 wait, Event* e);
