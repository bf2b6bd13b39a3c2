// The headless backend: no window, a virtual clock, and what the program
// handed to the host kept for the tests to read. Input comes through the hook
// the tests' script engine installs.
#include "kit/backend_headless.h"

#include <vector>

#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/platform_internal.h"

namespace {

// Stands in for a window by turning each backend call into a change of one shared record, which
// the functions in `headless` read back. Input runs the other way: a pump calls the hook's
// `deliver`, and the feed functions it uses update the pointer or buttons here before passing them
// on to the kit. Time is a plain counter that moves only in a pump without input, a delay or
// `passTicks`. The input hook and the digest recording live outside the record, so `resetBackend`
// leaves both alone.
struct HeadlessHost {
    uint32 clock = 0;
    bool displayAvailable = true;
    bool pointerAvailable = true;
    bool windowOpen = false;
    int16 x = 320;
    int16 y = 240;
    uint16 buttons = 0;
    uint32 frames = 0;
    std::vector<uint8> lastPixels; // the picture last handed over
    const CursorImage* lastCursor = nullptr;
    std::string out;
    std::string err;
    int tone = 0;
    int tones = 0;
    int bells = 0;
    bool confined = false;
    // Edges are inclusive, hence the - 1: a 640 pixel wide screen ends at 639.
    Rect limits = {0, 0, kitScreenWidth - 1, kitScreenHeight - 1};
    std::string title = "RovavoRoro";
};
HeadlessHost host;

headless::InputHook input; // not part of the host: a reset keeps it

// Not part of the host either: a recording spans every run of a test.
struct FrameRecord {
    bool on = false;
    std::vector<uint64_t> digests;
};
FrameRecord record;

// Takes the running hash and returns it, so chained calls digest several buffers as if they were
// one; a size of 0 returns `h` unchanged.
uint64_t fnv1a(uint64_t h, const void* data, size_t size) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i)
        h = (h ^ b[i]) * 0x100000001b3ull;
    return h;
}

void recordFrame(const BackendFrame* frame) {
    if (!record.on || frame->pixels == nullptr) return;
    uint64_t h = 0xcbf29ce484222325ull;
    h = fnv1a(h, frame->pixels, size_t{kitScreenWidth} * kitScreenHeight);
    if (frame->palette != nullptr) h = fnv1a(h, frame->palette, sizeof(uint16) * 16 * 3);
    h = fnv1a(h, &frame->borderColour, sizeof frame->borderColour);
    // Only a repeat of the digest just before is dropped: pictures A, A, B, A leave A, B, A. The
    // cursor is not hashed, so moving it alone adds nothing.
    if (record.digests.empty() || record.digests.back() != h) record.digests.push_back(h);
}

} // namespace

// ---------------------------------------------------------------- backend side
bool backendHasDisplay() {
    return host.displayAvailable;
}

bool backendOpenWindow() {
    if (!host.displayAvailable) return false;
    host.windowOpen = true;
    return true;
}

void backendCloseWindow() {
    host.windowOpen = false;
}

void backendSetTitle(const char* title) {
    host.title = title;
}

void backendPresent(const BackendFrame* frame) {
    ++host.frames;
    const size_t size = size_t{kitScreenWidth} * kitScreenHeight;
    // Copied, so later drawing cannot alter what a test reads; a frame without pixels leaves the
    // previous picture in place.
    if (frame->pixels != nullptr) host.lastPixels.assign(frame->pixels, frame->pixels + size);
    host.lastCursor = frame->cursorVisible ? frame->cursor : nullptr;
    recordFrame(frame);
}

void backendPresentNow(const BackendFrame* frame) {
    backendPresent(frame);
}

bool backendFrameHeld() {
    return false; // every frame is taken as it comes
}

void backendPump(int waitMs) {
    if (input.deliver != nullptr && input.deliver()) return; // delivered input costs no time
    // The clock moves before `idle` runs, so `idle` already sees the time after the wait: at 100
    // with a wait of 16 it reads 116.
    if (waitMs > 0) host.clock += static_cast<uint32>(waitMs);
    if (input.idle != nullptr) input.idle();
}

uint32 backendMillis() {
    return host.clock;
}

void backendDelay(int ms) {
    if (ms > 0) host.clock += static_cast<uint32>(ms);
}

void backendTone(int freq) {
    // Compared before the new frequency is stored. The calls 440, 440, 0, 440 count two tones: the
    // repeat adds none, but the silence lets the same pitch count again.
    if (freq > 0 && freq != host.tone) ++host.tones;
    host.tone = freq;
}

void backendBell() {
    ++host.bells;
}

bool backendHasPointer() {
    return host.pointerAvailable;
}

void backendWarpPointer(int16 x, int16 y) {
    // Moves the pointer without feeding the kit a mouse report, unlike `feedPointer`, and does not
    // clamp to the confinement.
    host.x = x;
    host.y = y;
}

void backendConfinePointer(const Rect* r) {
    host.confined = r != nullptr;
    host.limits = r != nullptr ? *r : Rect{0, 0, kitScreenWidth - 1, kitScreenHeight - 1};
}

void backendConsoleEcho(bool toErr, const char* text, int length) {
    (toErr ? host.err : host.out).append(text, static_cast<size_t>(length));
}

// ---------------------------------------------------------------- test side
namespace headless {

void resetBackend() {
    // Also empties the strings and the picture that references returned earlier by the readers
    // still point to.
    host = HeadlessHost{};
}
const std::string& windowTitle() {
    return host.title;
}
void setDisplayAvailable(bool yes) {
    host.displayAvailable = yes;
}
void setPointerAvailable(bool yes) {
    host.pointerAvailable = yes;
}
void setInputHook(InputHook hook) {
    input = hook;
}

void feedPointer(int16 x, int16 y) {
    host.x = x;
    host.y = y;
    kitFeedMouse(host.x, host.y, host.buttons);
}

void feedButtons(uint16 buttons) {
    host.buttons = buttons;
    kitFeedMouse(host.x, host.y, host.buttons);
}

void feedKey(uint16 key, uint16 scan) {
    kitFeedKey(key, scan);
}

void feedText(const char* utf8) {
    kitFeedText(utf8, 0);
}

void feedShiftRelease() {
    kitFeedShiftRelease();
}

void passTicks(uint32 ticks) {
    // The clock lands on the first millisecond at which `ticks` more have passed.
    const uint64_t target = uint64_t{kitClockTicks()} + ticks;
    // Ticks to milliseconds at 18.2 per second, rounded up by the + 181 so that the tick has
    // really passed: target 1 is 54.9 ms and gives 55, target 2 is 109.9 and gives 110. The 64-bit
    // product keeps large tick counts from overflowing.
    const uint64_t ms = (target * 10000u + 181u) / 182u;
    // The clock never runs backwards, even for 0 ticks.
    if (ms > host.clock) host.clock = static_cast<uint32>(ms);
}

uint32 millis() {
    return host.clock;
}
uint32 framesPresented() {
    return host.frames;
}
const std::vector<uint8>& lastPresentedPixels() {
    return host.lastPixels;
}
bool lastPresentedCursorIs(int16 shape) {
    // Compares addresses, not pictures. A hidden cursor was stored as null and matches no shape.
    return host.lastCursor != nullptr && host.lastCursor == kitCursorImage(shape);
}
const std::string& printedOut() {
    return host.out;
}
const std::string& printedErr() {
    return host.err;
}
int toneFrequency() {
    return host.tone;
}
int tonesPlayed() {
    return host.tones;
}
int bells() {
    return host.bells;
}
Rect cursorLimits() {
    return host.limits;
}
Point pointer() {
    return {host.x, host.y};
}
bool windowOpen() {
    return host.windowOpen;
}
bool cursorVisible() {
    // Asks the kit for its present state, which may differ from the last frame handed over.
    return kitCursorShowing();
}
void recordFrameDigests(bool yes) {
    // Switching keeps the digests already gathered, so a recording can pause and go on;
    // `clearFrameDigests` starts afresh.
    record.on = yes;
}
const std::vector<uint64_t>& frameDigests() {
    return record.digests;
}
void clearFrameDigests() {
    record.digests.clear();
}
int16 cursorShape() {
    return kitCurrentCursorShape();
}

} // namespace headless
