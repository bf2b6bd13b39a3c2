// The one way the program fetches input events, and what an event is to the
// loops that read them. Every loop keeps its own record.
#pragma once

#include "kit/kit.h"

// True when an event was taken from the queue into the caller's record;
// false when nothing was queued, and the record is then a null event (no kind
// bits, the current time, pointer and buttons). With `wait` it polls until an
// event arrives, so the answer is always true.
bool nextEvent(bool wait, Event* event);

// What classifyEvent makes of a record, tested in this order: a press, a
// release, the quit keys (Ctrl+C or Esc), anything else (also a record that
// holds no event) a key.
enum class EventKind : int16 { press = 1, release = 2, key = 3, quitKey = 5 };
EventKind classifyEvent(const Event* e);

// For the run of a modal loop: the kit's event mask also lets in the kinds the
// loop reads, whatever the command before it left there (a drawing leaves
// releases out), and is the caller's again on every way out.
struct EventsLetIn {
    uint16 callers;
    explicit EventsLetIn(uint16 kinds) : callers(kitGetEventMask()) {
        kitEventMask(static_cast<uint16>(callers | kinds));
    }
    ~EventsLetIn() { kitEventMask(callers); }
    EventsLetIn(const EventsLetIn&) = delete;
    EventsLetIn& operator=(const EventsLetIn&) = delete;
};
