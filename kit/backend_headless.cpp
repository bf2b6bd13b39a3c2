// The headless backend: no window, a virtual clock and a script of input steps.
// Scenario tests run the whole program on it and read the screen bitmap, what
// was printed and the speaker from here.
#include "kit/backend_headless.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <utility>
#include <vector>

#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/platform_internal.h"

namespace {

enum class StepKind { Move, Buttons, Key, Text, ShiftRelease, Wait, Call, End };

struct Step {
    StepKind kind = StepKind::Move;
    int16 x = 0;
    int16 y = 0;
    uint16 a = 0; // buttons, key
    uint16 b = 0; // scan
    uint32 ticks = 0;
    std::string text; // UTF-8
    std::function<void()> fn;
    size_t number = 0; // 1 for the script's first step
    std::source_location at;
};

// Polls after the last step before each Esc, the Esc count, and the polls
// after the last Esc before the process is ended.
constexpr uint32 pollsPerEscape = 200;
constexpr uint32 escapes = 3;
constexpr uint32 pollsBeforeGivingUp = 5000;

struct HeadlessState {
    std::deque<Step> script;
    size_t stepsQueued = 0;
    std::string overrun; // the end() step the program went past
    uint32 clock = 0;
    bool displayAvailable = true;
    bool pointerAvailable = true;
    bool windowOpen = false;
    int16 x = 320;
    int16 y = 240;
    uint16 buttons = 0;
    uint32 idlePolls = 0;
    uint32 frames = 0;
    std::vector<uint8> lastPixels; // the picture last handed over
    const CursorImage* lastCursor = nullptr;
    std::string out;
    std::string err;
    int tone = 0;
    int tones = 0;
    int bells = 0;
    bool confined = false;
    Rect limits = {0, 0, kitScreenWidth - 1, kitScreenHeight - 1};
};
HeadlessState h;

// US keyboard scan codes of the printable characters and the control keys.
uint16 scanOf(uint16 key) {
    static const char* const rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`",
                                       "zxcvbnm,./"};
    static const char* const shifted[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~",
                                          "ZXCVBNM<>?"};
    static const uint16 firstScan[] = {2, 16, 30, 44};
    switch (key) {
    case 27:
        return 1;
    case 8:
        return 14;
    case 9:
        return 15;
    case 13:
        return 28;
    case ' ':
        return 57;
    case '\\':
    case '|':
        return 43;
    default:
        break;
    }
    if (key >= 1 && key <= 26) return scanOf(static_cast<uint16>('a' + key - 1)); // Ctrl+letter
    for (int r = 0; r < 4; ++r) {
        for (int i = 0; rows[r][i] != '\0'; ++i) {
            if (rows[r][i] == key || shifted[r][i] == key)
                return static_cast<uint16>(firstScan[r] + i);
        }
    }
    return 0;
}

void push(Step s, std::source_location at) {
    s.number = ++h.stepsQueued;
    s.at = at;
    h.script.push_back(std::move(s));
}

// The source file from the tests' folder on, so the name stays short.
std::string shortFile(const char* path) {
    const std::string p = path;
    const size_t tests = p.rfind("tests/");
    return tests == std::string::npos ? p : p.substr(tests);
}

std::string describe(const Step& s) {
    std::string what;
    switch (s.kind) {
    case StepKind::Move:
        what = "move to (" + std::to_string(s.x) + ", " + std::to_string(s.y) + ")";
        break;
    case StepKind::Buttons:
        what = s.a == 0 ? "release" : "press, buttons " + std::to_string(s.a);
        break;
    case StepKind::Key:
        what = "key " + std::to_string(s.a);
        if (s.a >= 32 && s.a < 127) what += std::string(" '") + static_cast<char>(s.a) + "'";
        break;
    case StepKind::ShiftRelease:
        what = "shift release";
        break;
    case StepKind::Text:
        what = "host text \"" + s.text + "\"";
        break;
    case StepKind::Wait:
        what = "wait " + std::to_string(s.ticks) + " ticks";
        break;
    case StepKind::Call:
        what = "call";
        break;
    case StepKind::End:
        what = "end of the program";
        break;
    }
    return what;
}

std::string name(const Step& s) {
    return "step " + std::to_string(s.number) + " of " + std::to_string(h.stepsQueued) + ", " +
           describe(s) + ", " + shortFile(s.at.file_name()) + ":" + std::to_string(s.at.line());
}

void advanceTicks(uint32 ticks) {
    // The clock lands on the first millisecond at which `ticks` more have passed.
    const uint64_t target = uint64_t{kitClockTicks()} + ticks;
    const uint64_t ms = (target * 10000u + 181u) / 182u;
    if (ms > h.clock) h.clock = static_cast<uint32>(ms);
}

void runStep(Step& s) {
    switch (s.kind) {
    case StepKind::Move:
        h.x = s.x;
        h.y = s.y;
        kitFeedMouse(h.x, h.y, h.buttons);
        break;
    case StepKind::Buttons:
        h.buttons = s.a;
        kitFeedMouse(h.x, h.y, h.buttons);
        break;
    case StepKind::Key:
        kitFeedKey(s.a, s.b);
        break;
    case StepKind::Text:
        kitFeedText(s.text.c_str(), 0);
        break;
    case StepKind::ShiftRelease:
        kitFeedShiftRelease();
        break;
    case StepKind::Wait:
        advanceTicks(s.ticks);
        break;
    case StepKind::Call:
        s.fn();
        break;
    case StepKind::End:
        if (h.overrun.empty()) h.overrun = name(s);
        break;
    }
}

void idlePoll(int waitMs) {
    if (waitMs > 0) h.clock += static_cast<uint32>(waitMs);
    ++h.idlePolls;
    const uint32 escapesDue = h.idlePolls / pollsPerEscape;
    if (h.idlePolls % pollsPerEscape == 0 && escapesDue <= escapes) {
        kitFeedKey(27, 1);
        return;
    }
    if (h.idlePolls > pollsPerEscape * escapes + pollsBeforeGivingUp) {
        std::fprintf(stderr,
                     "headless: the script is used up and the program still waits for input "
                     "after %u polls and %u presses of Esc; ending the scenario\n",
                     h.idlePolls, escapes);
        std::fflush(nullptr);
        std::_Exit(124);
    }
}

} // namespace

// ---------------------------------------------------------------- backend side
bool backendHasDisplay() {
    return h.displayAvailable;
}

bool backendOpenWindow() {
    if (!h.displayAvailable) return false;
    h.windowOpen = true;
    return true;
}

void backendCloseWindow() {
    h.windowOpen = false;
}

void backendPresent(const BackendFrame* frame) {
    ++h.frames;
    const size_t size = size_t{kitScreenWidth} * kitScreenHeight;
    if (frame->pixels != nullptr) h.lastPixels.assign(frame->pixels, frame->pixels + size);
    h.lastCursor = frame->cursorVisible ? frame->cursor : nullptr;
}

void backendPresentNow(const BackendFrame* frame) {
    backendPresent(frame);
}

void backendPump(int waitMs) {
    if (h.script.empty()) {
        idlePoll(waitMs);
        return;
    }
    h.idlePolls = 0;
    // Taken off the script before it runs, so a step that runs a modal loop
    // hands the following steps to that loop.
    Step s = std::move(h.script.front());
    h.script.pop_front();
    runStep(s);
}

uint32 backendMillis() {
    return h.clock;
}

void backendDelay(int ms) {
    if (ms > 0) h.clock += static_cast<uint32>(ms);
}

void backendTone(int freq) {
    if (freq > 0 && freq != h.tone) ++h.tones;
    h.tone = freq;
}

void backendBell() {
    ++h.bells;
}

bool backendHasPointer() {
    return h.pointerAvailable;
}

void backendWarpPointer(int16 x, int16 y) {
    h.x = x;
    h.y = y;
}

void backendConfinePointer(const Rect* r) {
    h.confined = r != nullptr;
    h.limits = r != nullptr ? *r : Rect{0, 0, kitScreenWidth - 1, kitScreenHeight - 1};
}

void backendConsoleEcho(bool toErr, const char* text, int length) {
    (toErr ? h.err : h.out).append(text, static_cast<size_t>(length));
}

// ---------------------------------------------------------------- script side
namespace headless {

void reset() {
    h = HeadlessState{};
}
void setDisplayAvailable(bool yes) {
    h.displayAvailable = yes;
}
void setPointerAvailable(bool yes) {
    h.pointerAvailable = yes;
}

void move(int16 x, int16 y, Where at) {
    Step s;
    s.kind = StepKind::Move;
    s.x = x;
    s.y = y;
    push(std::move(s), at);
}

void press(uint16 buttons, Where at) {
    Step s;
    s.kind = StepKind::Buttons;
    s.a = buttons;
    push(std::move(s), at);
}

void release(Where at) {
    press(0, at);
}

void click(int16 x, int16 y, uint16 buttons, Where at) {
    move(x, y, at);
    press(buttons, at);
    release(at);
}

void key(uint16 key, uint16 scan, Where at) {
    Step s;
    s.kind = StepKind::Key;
    s.a = key;
    s.b = scan != 0 || key == 0 || key == 0xE0 ? scan : scanOf(key);
    push(std::move(s), at);
}

void shiftRelease(Where at) {
    Step s;
    s.kind = StepKind::ShiftRelease;
    push(std::move(s), at);
}

void text(const char* typed, Where at) {
    for (const char* p = typed; *p != '\0'; ++p)
        key(static_cast<uint8>(*p), 0, at);
}

void hostText(const char* utf8, Where at) {
    Step s;
    s.kind = StepKind::Text;
    s.text = utf8;
    push(std::move(s), at);
}

void wait(uint32 ticks, Where at) {
    Step s;
    s.kind = StepKind::Wait;
    s.ticks = ticks;
    push(std::move(s), at);
}

void end(Where at) {
    Step s;
    s.kind = StepKind::End;
    push(std::move(s), at);
}

void call(std::function<void()> step, Where at) {
    Step s;
    s.kind = StepKind::Call;
    s.fn = std::move(step);
    push(std::move(s), at);
}

bool finished() {
    return h.script.empty();
}
size_t unrunSteps() {
    return h.script.size();
}
std::string unrunStep() {
    return h.script.empty() ? "" : name(h.script.front());
}
bool stoppedAtEnd() {
    return !h.script.empty() && h.script.front().kind == StepKind::End;
}
std::string overrun() {
    return h.overrun;
}
uint32 pollsSinceFinished() {
    return h.script.empty() ? h.idlePolls : 0;
}
uint32 millis() {
    return h.clock;
}
uint32 framesPresented() {
    return h.frames;
}
const std::vector<uint8>& lastPresentedPixels() {
    return h.lastPixels;
}
bool lastPresentedCursorIs(int16 shape) {
    return h.lastCursor != nullptr && h.lastCursor == kitCursorImage(shape);
}
const std::string& printedOut() {
    return h.out;
}
const std::string& printedErr() {
    return h.err;
}
void clearPrinted() {
    h.out.clear();
    h.err.clear();
}
int toneFrequency() {
    return h.tone;
}
int tonesPlayed() {
    return h.tones;
}
int bells() {
    return h.bells;
}
Rect cursorLimits() {
    return h.limits;
}
Point pointer() {
    return {h.x, h.y};
}
bool windowOpen() {
    return h.windowOpen;
}
bool cursorVisible() {
    return kitCursorShowing();
}
int16 cursorShape() {
    return kitCurrentCursorShape();
}

} // namespace headless
