// The one way the program fetches input events, and what an event is to the
// loops that read them.
#pragma once

#include "kit/kit.h"

extern Event currentEvent;

int16 nextEvent(int16 wait, Event* e);

// What classifyEvent makes of a record, tested in this order: a press, a
// release, the quit keys (Ctrl+C or 27), anything else (also a record that
// holds no event) a key.
enum class EventKind : int16 { press = 1, release = 2, key = 3, quitKey = 5 };
EventKind classifyEvent(const Event* e);
