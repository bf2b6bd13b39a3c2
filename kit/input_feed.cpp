// Host input turned into the kit's terms: the pointer and shift state, mouse
// and key events for the queue, and the console's key buffer for the times the
// queue does not capture the keyboard.
#include <algorithm>
#include <array>

#include "kit/kit.h"
#include "kit/platform_internal.h"

namespace {

constexpr int consoleSlots = 64;

struct FeedState {
    PointerState pointer;
    Rect limits = {0, 0, kitScreenWidth - 1, kitScreenHeight - 1};
    std::array<uint8, consoleSlots> console{};
    int consoleHead = 0;
    int consoleCount = 0;
};
FeedState f;

Event stamped(uint8 kind) {
    Event e;
    e.time = static_cast<uint16>(kitClockTicks());
    e.kind = kind;
    e.shiftFlags = f.pointer.shiftFlags;
    e.buttons = f.pointer.buttons;
    e.x = f.pointer.x;
    e.y = f.pointer.y;
    return e;
}

void consolePush(uint8 byte) {
    if (f.consoleCount >= consoleSlots) return; // a full type-ahead buffer drops keys
    f.console[(f.consoleHead + f.consoleCount) % consoleSlots] = byte;
    ++f.consoleCount;
}

int16 clampTo(int v, int lo, int hi) {
    return static_cast<int16>(std::clamp(v, lo, hi));
}

} // namespace

const PointerState& kitPointer() {
    return f.pointer;
}

void kitSetPointerPosition(int16 x, int16 y) {
    f.pointer.x = clampTo(x, f.limits.left, f.limits.right);
    f.pointer.y = clampTo(y, f.limits.top, f.limits.bottom);
}

Rect kitPointerLimits() {
    return f.limits;
}

void kitSetPointerLimits(const Rect& r) {
    f.limits = r;
    kitSetPointerPosition(f.pointer.x, f.pointer.y);
}

void kitFeedMouse(int16 x, int16 y, uint16 buttons) {
    const PointerState before = f.pointer;
    kitSetPointerPosition(x, y);
    // The host pointer got past the confinement (a jump the host did not stop):
    // put it back where the kit holds it, as the mouse driver never let it out.
    if (f.pointer.x != x || f.pointer.y != y) backendWarpPointer(f.pointer.x, f.pointer.y);
    f.pointer.buttons = buttons;
    uint8 kind = 0;
    if (buttons > before.buttons)
        kind = evMousePress;
    else if (buttons < before.buttons)
        kind = evMouseRelease;
    else if (f.pointer.x != before.x || f.pointer.y != before.y)
        kind = evMouseMove;
    if (kind == 0) return;
    Event e = stamped(kind);
    e.device = static_cast<uint8>(kitSelectedInput());
    kitQueueEvent(e);
}

void kitFeedKey(uint16 key, uint16 scan) {
    if (kitKeysCaptured()) {
        Event e = stamped(evKeyPress);
        e.key = key & 0xFF;
        e.scan = scan & 0xFF;
        kitQueueEvent(e);
        return;
    }
    // The console never sees shift-type keys; keys without a character come
    // as a zero byte followed by the scan code.
    if (key == 0 && scan == 0) return;
    if (key == 0 || key == 0xE0) {
        consolePush(0);
        consolePush(static_cast<uint8>(scan));
        return;
    }
    consolePush(static_cast<uint8>(key));
}

void kitFeedShiftRelease() {
    if (kitKeysCaptured()) kitQueueEvent(stamped(evShiftRelease));
}

void kitFeedShiftFlags(uint16 flags) {
    f.pointer.shiftFlags = flags;
}

void kitFeedQuit() {
    kitFeedKey(27, 1);
}

bool kitConsoleHasKey() {
    return f.consoleCount > 0;
}

uint8 kitConsoleTakeKey() {
    if (f.consoleCount == 0) return 0;
    const uint8 byte = f.console[f.consoleHead];
    f.consoleHead = (f.consoleHead + 1) % consoleSlots;
    --f.consoleCount;
    return byte;
}

void kitInputFeedReset() {
    f = FeedState{};
}
