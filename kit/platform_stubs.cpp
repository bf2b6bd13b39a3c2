// Placeholders of the platform operations until each one lands; remove an entry
// when its real definition exists.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "kit/dos_services.h"
#include "kit/kit.h"

// The set-up calls all return 0, the value for success, so a caller's start-up sequence runs
// through without a display.
int16 kitQueryDevice(int16) { return 0; }
int16 kitOpenGraphics(int16) { return 0; }
int16 kitSetDisplay(int16) { return 0; }
int16 kitCloseGraphics() { return 0; }
int16 kitProbeInput(int16 device) { return device == 1 ? 0 : -1; }
void kitSelectInput(int16) {}
void kitStopInput() {}
void kitCursorShape(int16) {}
void kitShowCursor() {}
void kitHideCursor() {}
void kitProtectRect(const Rect*) {}
void kitTrackCursor(int16) {}
void kitMoveCursor(int16, int16) {}
void kitCursorLimits(const Rect*) {}
void kitReadCursor(int16* x, int16* y, int16* b) { *x = 0; *y = 0; *b = 0; }
void kitStartEvents(int16) {}
void kitStopEvents() {}
void kitEventMask(uint16) {}
// 14 is evMousePress, evMouseRelease and evKeyPress together (2 + 4 + 8).
uint16 kitGetEventMask() { return 14; }
// Each call delivers a key press with code 27, Escape, whatever the wait argument, so a loop that
// waits for an event never blocks here. kitPeekEvent, in contrast, reports an empty queue.
int16 kitGetEvent(int16, Event* e) { *e = Event{}; e->key = 27; e->kind = evKeyPress; return 1; }
int16 kitPeekEvent(int16, Event* e) { *e = Event{}; return 0; }
void kitReset() {}
// The clock stands still, so the difference between two reads is 0.
uint32 dosTicks() { return 0; }
void dosSpeakerTone(int16) {}
void dosBell() { std::fputc(7, stdout); }
int16 dosReadKey() { return 27; }
void dosSetBorder(int16) {}
void dosPrintOut(const char* format, ...) { va_list a; va_start(a, format); std::vfprintf(stdout, format, a); va_end(a); }
void dosPrintErr(const char* format, ...) { va_list a; va_start(a, format); std::vfprintf(stderr, format, a); va_end(a); }
// Flushes all open output streams, then ends the process; it does not return.
void dosExit(int status) { std::fflush(nullptr); std::exit(status); }
