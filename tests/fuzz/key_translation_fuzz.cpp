// Host keys of any usage id, layout character and modifiers through the
// translation the window backend uses, and on into the queue as the backend
// feeds them. A key the PC keyboard delivers always has its scan code and a
// character code that fits a byte; Ctrl with a letter gives its control code;
// the layout's character matters only with Ctrl; shift-type and unknown keys
// deliver nothing themselves.
#include <cstdint>

#include "kit/backend.h"
#include "kit/kit.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_targets.h"
#include "tests/support/input_script.h"

namespace {

bool same(const KeyCode& a, const KeyCode& b) {
    return a.route == b.route && a.key == b.key && a.scan == b.scan;
}

void checkKey(const HostKey& k) {
    const KeyCode got = kitTranslateKey(k);
    fuzzCheck(same(got, kitTranslateKey(k)), "the same key translates the same way");
    switch (got.route) {
    case KeyRoute::Ignore:
    case KeyRoute::Shift:
        fuzzCheck(got.key == 0 && got.scan == 0, "nothing to deliver carries no codes");
        break;
    case KeyRoute::Text:
        fuzzCheck(got.key == 0 && got.scan != 0 && got.scan <= 0xFF,
                  "a typing key waits for its text with its own scan code");
        break;
    case KeyRoute::Key:
        fuzzCheck(got.scan != 0 && got.scan <= 0xFF, "a delivered key has a PC scan code");
        fuzzCheck(got.key <= 0x7F || got.key == 0xE0, "a character code, 0 or the 0xE0 prefix");
        break;
    default:
        fuzzCheck(false, "one of the four routes");
    }
    if (got.route == KeyRoute::Key && got.key >= 1 && got.key <= 26 && k.ctrl && !k.altGr &&
        got.key != 8 && got.key != 9 && got.key != 10 && got.key != 13)
        fuzzCheck(k.symbol == 'a' + got.key - 1u, "Ctrl with a letter gives the letter's code");
    if (!k.ctrl) {
        HostKey bare = k;
        bare.symbol = 0;
        fuzzCheck(same(got, kitTranslateKey(bare)),
                  "the layout's character matters only with Ctrl");
    }
    // What the backend then feeds lands in the queue as one key press. (A
    // fresh script first: a script long used up presses Esc by itself.)
    if (got.route == KeyRoute::Key) {
        headless::reset();
        kitFeedKey(got.key, got.scan);
        Event e;
        fuzzCheck(kitGetEvent(0, &e) != 0 && (e.kind & evKeyPress) != 0 && e.key == got.key &&
                      e.scan == got.scan,
                  "the key arrives as it was translated");
        fuzzCheck(kitGetEvent(0, &e) == 0, "and only once");
    }
}

} // namespace

int fuzzKeyTranslation(const uint8_t* data, size_t size) {
    fuzzResetProgram();
    headless::reset();
    fuzzCheck(kitOpenGraphics(kitDisplayVga) == 0 && kitSetDisplay(256) == 0, "the kit opens");
    kitStartEvents(1);
    FuzzBytes in(data, size);
    while (!in.empty()) {
        HostKey k;
        const uint8_t flags = in.byte();
        // Mostly the usage ids a keyboard has, now and then any 16 bits.
        k.usage = (flags & 0x80) != 0 ? in.word() : in.byte();
        const uint8_t symbol = in.byte();
        k.symbol = symbol == 0xFF ? in.quad() : symbol;
        k.shift = (flags & 1) != 0;
        k.ctrl = (flags & 2) != 0;
        k.alt = (flags & 4) != 0;
        k.altGr = (flags & 8) != 0;
        k.numLock = (flags & 16) != 0;
        checkKey(k);
    }
    fuzzResetProgram();
    return 0;
}
