// Discarding every queued event.
#include "services/input_flush.h"

#include "services/event_source.h"

Event flushEvents() {
    Event event{};
    while (nextEvent(false, &event)) {
    }
    return event;
}
