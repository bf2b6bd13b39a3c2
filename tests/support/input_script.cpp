// The input script engine: the queue of steps, their delivery through the
// headless backend's input hook, the names of steps for failure messages, and
// the watchdog that types Esc, and at last ends the process, when a program
// keeps polling after the script is used up.
#include "tests/support/input_script.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <utility>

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

struct ScriptState {
    std::deque<Step> steps;
    size_t stepsQueued = 0;
    std::string overrun; // the end() step the program went past
    uint32 idlePolls = 0;
};
ScriptState script;

// US keyboard scan codes of the printable characters and the control keys.
uint16 scanOf(uint16 key) {
    static const char* const rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`",
                                       "zxcvbnm,./"};
    static const char* const shifted[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~",
                                          "ZXCVBNM<>?"};
    static const uint16 firstScan[] = {2, 16, 30, 44};
    switch (key) {
    case keyEscape:
        return 1;
    case keyBackspace:
        return 14;
    case 9:
        return 15;
    case keyEnter:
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
    s.number = ++script.stepsQueued;
    s.at = at;
    script.steps.push_back(std::move(s));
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
    return "step " + std::to_string(s.number) + " of " + std::to_string(script.stepsQueued) + ", " +
           describe(s) + ", " + shortFile(s.at.file_name()) + ":" + std::to_string(s.at.line());
}

void runStep(Step& s) {
    switch (s.kind) {
    case StepKind::Move:
        headless::feedPointer(s.x, s.y);
        break;
    case StepKind::Buttons:
        headless::feedButtons(s.a);
        break;
    case StepKind::Key:
        headless::feedKey(s.a, s.b);
        break;
    case StepKind::Text:
        headless::feedText(s.text.c_str());
        break;
    case StepKind::ShiftRelease:
        headless::feedShiftRelease();
        break;
    case StepKind::Wait:
        headless::passTicks(s.ticks);
        break;
    case StepKind::Call:
        s.fn();
        break;
    case StepKind::End:
        if (script.overrun.empty()) script.overrun = name(s);
        break;
    }
}

// The backend's hook: one step per poll.
bool deliverStep() {
    if (script.steps.empty()) return false;
    script.idlePolls = 0;
    // Taken off the script before it runs, so a step that runs a modal loop
    // hands the following steps to that loop.
    Step s = std::move(script.steps.front());
    script.steps.pop_front();
    runStep(s);
    return true;
}

// The backend's hook after a poll that got nothing, once its wait has passed.
void idlePoll() {
    ++script.idlePolls;
    const uint32 escapesDue = script.idlePolls / pollsPerEscape;
    if (script.idlePolls % pollsPerEscape == 0 && escapesDue <= escapes) {
        headless::feedKey(keyEscape, 1);
        return;
    }
    if (script.idlePolls > pollsPerEscape * escapes + pollsBeforeGivingUp) {
        std::fprintf(stderr,
                     "headless: the script is used up and the program still waits for input "
                     "after %u polls and %u presses of Esc; ending the scenario\n",
                     script.idlePolls, escapes);
        std::fflush(nullptr);
        std::_Exit(124);
    }
}

} // namespace

namespace headless {

void reset() {
    resetBackend();
    script = ScriptState{};
    setInputHook({deliverStep, idlePoll});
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
    return script.steps.empty();
}
size_t unrunSteps() {
    return script.steps.size();
}
std::string unrunStep() {
    return script.steps.empty() ? "" : name(script.steps.front());
}
bool stoppedAtEnd() {
    return !script.steps.empty() && script.steps.front().kind == StepKind::End;
}
std::string overrun() {
    return script.overrun;
}
uint32 pollsSinceFinished() {
    return script.steps.empty() ? script.idlePolls : 0;
}

} // namespace headless
