// Discarding every queued event.
#include "services/input_flush.h"

#include "services/event_source.h"

void flushEvents() {
    while (nextEvent(0, &currentEvent) != 0) {
    }
}
