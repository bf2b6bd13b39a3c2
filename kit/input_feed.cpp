// Host input turned into the kit's terms: the pointer and shift state, mouse
// and key events for the queue, and the console's key buffer for the times the
// queue does not capture the keyboard.
#include <algorithm>
#include <array>

#include "kit/dos_services.h"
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
    bool quitRequested = false;
};
FeedState inputFeed;

Event stamped(uint8 kind) {
    Event e;
    e.time = static_cast<uint16>(kitClockTicks());
    e.kind = kind;
    e.shiftFlags = inputFeed.pointer.shiftFlags;
    e.buttons = inputFeed.pointer.buttons;
    e.x = inputFeed.pointer.x;
    e.y = inputFeed.pointer.y;
    return e;
}

void consolePush(uint8 byte) {
    if (inputFeed.consoleCount >= consoleSlots) return; // a full type-ahead buffer drops keys
    inputFeed.console[(inputFeed.consoleHead + inputFeed.consoleCount) % consoleSlots] = byte;
    ++inputFeed.consoleCount;
}

int16 clampTo(int v, int lo, int hi) {
    return static_cast<int16>(std::clamp(v, lo, hi));
}

} // namespace

const PointerState& kitPointer() {
    return inputFeed.pointer;
}

void kitSetPointerPosition(int16 x, int16 y) {
    inputFeed.pointer.x = clampTo(x, inputFeed.limits.left, inputFeed.limits.right);
    inputFeed.pointer.y = clampTo(y, inputFeed.limits.top, inputFeed.limits.bottom);
}

void kitSetPointerLimits(const Rect& r) {
    inputFeed.limits = r;
    kitSetPointerPosition(inputFeed.pointer.x, inputFeed.pointer.y);
}

void kitFeedMouse(int16 x, int16 y, uint16 buttons) {
    const PointerState before = inputFeed.pointer;
    kitSetPointerPosition(x, y);
    // The host pointer got past the confinement (a jump the host did not stop):
    // put it back where the kit holds it, as the mouse driver never let it out.
    if (inputFeed.pointer.x != x || inputFeed.pointer.y != y)
        backendWarpPointer(inputFeed.pointer.x, inputFeed.pointer.y);
    inputFeed.pointer.buttons = buttons;
    uint8 kind = 0;
    if (buttons > before.buttons)
        kind = evMousePress;
    else if (buttons < before.buttons)
        kind = evMouseRelease;
    else if (inputFeed.pointer.x != before.x || inputFeed.pointer.y != before.y)
        kind = evMouseMove;
    if (kind == 0) return;
    Event e = stamped(kind);
    e.device = static_cast<uint8>(kitSelectedInput());
    kitQueueEvent(e);
}

void kitFeedText(const char* utf8, uint16 scan) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p != 0) {
        uint32 cp = *p;
        int more = 0;
        if (cp >= 0xF0)
            cp &= 0x07, more = 3;
        else if (cp >= 0xE0)
            cp &= 0x0F, more = 2;
        else if (cp >= 0xC0)
            cp &= 0x1F, more = 1;
        ++p;
        for (; more > 0 && (*p & 0xC0) == 0x80; --more, ++p)
            cp = (cp << 6) | (*p & 0x3F);
        const int16 c = kitCp437FromUnicode(cp);
        if (c < 0) {
            if (!kitKeysCaptured()) dosBell();
        } else if (!kitKeysCaptured()) {
            consolePush(static_cast<uint8>(c)); // 0xE0 too: a character, not a key prefix
        } else {
            // As the BIOS gives a character typed by its number: scan 0 tells
            // 0xE0 apart from the cursor keys' prefix.
            kitFeedKey(static_cast<uint16>(c), c == 0xE0 ? 0 : scan);
        }
        scan = 0;
    }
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
    inputFeed.pointer.shiftFlags = flags;
}

void kitFeedQuit() {
    kitFeedKey(keyEscape, 1);
}

void kitFeedQuitRequest() {
    inputFeed.quitRequested = true;
    kitFeedKey(keyEscape, 1);
}

bool kitQuitRequested() {
    return inputFeed.quitRequested;
}

bool kitConsoleHasKey() {
    return inputFeed.consoleCount > 0;
}

uint8 kitConsoleTakeKey() {
    if (inputFeed.consoleCount == 0) return 0;
    const uint8 byte = inputFeed.console[inputFeed.consoleHead];
    inputFeed.consoleHead = (inputFeed.consoleHead + 1) % consoleSlots;
    --inputFeed.consoleCount;
    return byte;
}

void kitInputFeedReset() {
    inputFeed = FeedState{};
}
