// The kit's event queue: a ring of 50 records of which at most 49 wait, filled
// by the input feed through the event mask and read with kitGetEvent and
// kitPeekEvent. Records hold screen pixels; they become port-local when taken.
#include <array>

#include "kit/kit.h"
#include "kit/platform_internal.h"

namespace {

constexpr int queueSlots = 50;
constexpr uint16 startMask = 0x02 | 0x04 | 0x08;

struct QueueState {
    std::array<Event, queueSlots> ring{};
    int head = 0; // oldest waiting record
    int count = 0;
    uint16 mask = startMask;
    bool started = false;
    bool keysCaptured = false;
};
QueueState queue;

// A waiting record as the caller sees it: in the current port's coordinates.
void deliver(const Event& stored, Event* e) {
    const KitPort* port = kitGetPort();
    uint8 reserved[4];
    for (int i = 0; i < 4; ++i)
        reserved[i] = e->reserved[i];
    *e = stored;
    e->x = static_cast<int16>(stored.x - port->origin.x);
    e->y = static_cast<int16>(stored.y - port->origin.y);
    for (int i = 0; i < 4; ++i)
        e->reserved[i] = reserved[i];
}

// Nothing waiting: the clock, the pointer and the shift state of this moment.
void fillNull(Event* e) {
    const PointerState& p = kitPointer();
    const KitPort* port = kitGetPort();
    e->time = static_cast<uint16>(kitClockTicks());
    e->kind = 0;
    e->device = 0;
    e->key = 0;
    e->scan = 0;
    e->shiftFlags = p.shiftFlags;
    e->buttons = p.buttons;
    e->x = static_cast<int16>(p.x - port->origin.x);
    e->y = static_cast<int16>(p.y - port->origin.y);
}

bool takeOldest(Event* e) {
    if (queue.count == 0) return false;
    deliver(queue.ring[queue.head], e);
    queue.head = (queue.head + 1) % queueSlots;
    --queue.count;
    return true;
}

} // namespace

void kitQueueEvent(const Event& e) {
    // While the console has the keyboard a modal text box is up; the mouse has
    // no part in it, so its presses must not pile up for the screen after it.
    if (!queue.started || !queue.keysCaptured || (e.kind & queue.mask) == 0) return;
    if (queue.count >= queueSlots - 1) return; // full: the waiting ones keep their order
    queue.ring[(queue.head + queue.count) % queueSlots] = e;
    ++queue.count;
}

bool kitKeysCaptured() {
    return queue.started && queue.keysCaptured;
}

void kitStartEvents(int16 on) {
    queue.started = true;
    queue.keysCaptured = on != 0;
}

void kitStopEvents() {
    queue.started = false;
    queue.keysCaptured = false;
    queue.head = 0;
    queue.count = 0;
}

void kitEventMask(uint16 mask) {
    queue.mask = mask;
}
uint16 kitGetEventMask() {
    return queue.mask;
}

int16 kitGetEvent(int16 wait, Event* e) {
    // A poll that finds nothing yields until the next frame or the next input,
    // so a program polling in a loop does not burn a core.
    kitPollInput(queue.count > 0 ? 0 : kitIdleWaitMs);
    if (takeOldest(e)) return 1;
    if (wait != 0) {
        do {
            kitPollInput(kitIdleWaitMs);
        } while (queue.count == 0);
        takeOldest(e);
        return 1;
    }
    fillNull(e);
    return 0;
}

int16 kitPeekEvent(int16 n, Event* e) {
    kitPollInput(queue.count >= n ? 0 : kitIdleWaitMs);
    if (n >= 1 && n <= queue.count) {
        deliver(queue.ring[(queue.head + n - 1) % queueSlots], e);
        return 1;
    }
    fillNull(e);
    return 0;
}

void kitEventQueueReset() {
    queue = QueueState{};
}
