// The machine services of the DOS program over the backend: the 18.2 Hz tick
// count, the console (prints, bell, raw key reads), the speaker, the border
// colour and the process exit.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "kit/dos_services.h"
#include "kit/kit.h"
#include "kit/platform_internal.h"

namespace {

struct DosState {
    uint32 lastTicks = 0xFFFFFFFFu;
};
DosState dosClock;

void printTo(FILE* stream, bool toErr, const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0) return;
    std::vector<char> text(static_cast<size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    std::fwrite(text.data(), 1, static_cast<size_t>(length), stream);
    std::fflush(stream);
    backendConsoleEcho(toErr, text.data(), length);
}

} // namespace

uint32 kitMilliseconds() {
    return backendMillis();
}

uint32 kitClockTicks() {
    return static_cast<uint32>(uint64_t{backendMillis()} * 182u / 10000u);
}

// A read that finds the same tick as the one before is a wait: the screen is
// shown (a title picture or an animation step must be seen while the program
// waits) and a millisecond passes, so loops that wait for the clock cost no CPU
// in the window and move the virtual clock of the headless twin forward.
uint32 dosTicks() {
    uint32 t = kitClockTicks();
    if (t == dosClock.lastTicks) {
        kitPresentScreen();
        backendDelay(1);
        t = kitClockTicks();
    }
    dosClock.lastTicks = t;
    return t;
}

void dosSpeakerTone(int16 freq) {
    backendTone(freq > 0 ? freq : 0);
}

void dosBell() {
    std::fputc(7, stdout);
    std::fflush(stdout);
    backendConsoleEcho(false, "\a", 1);
    backendBell();
}

int16 dosReadKey() {
    while (!kitConsoleHasKey())
        kitPollInput(kitIdleWaitMs);
    return kitConsoleTakeKey();
}

void dosSetBorder(int16 colour) {
    kitSetBorderColour(colour);
}

void dosPrintOut(const char* format, ...) {
    va_list args;
    va_start(args, format);
    printTo(stdout, false, format, args);
    va_end(args);
}

void dosPrintErr(const char* format, ...) {
    va_list args;
    va_start(args, format);
    printTo(stderr, true, format, args);
    va_end(args);
}

void dosExit(int status) {
    kitCloseGraphics();
    std::fflush(nullptr);
    std::exit(status);
}

void kitDosReset() {
    dosClock = DosState{};
}
