// What the kit's platform files (display, cursor, event queue, input feed, DOS
// services) share among themselves: the pointer and keyboard state, the queue's
// entry point, the console key buffer and the present-and-pump step that every
// poll and wait goes through.
#pragma once

#include "kit/backend.h"
#include "kit/kit_types.h"

// Milliseconds a poll that finds nothing may wait for input: one display frame.
constexpr int kitIdleWaitMs = 16;

// Hands the screen to the backend when anything changed, then takes host input.
void kitPollInput(int waitMs);
void kitPresentScreen();

// The 18.2 Hz tick count straight from the backend clock, without the idle step
// that dosTicks takes on a repeated read.
uint32 kitClockTicks();

// Pointer and keyboard state as last fed (screen pixels).
struct PointerState {
    int16 x = 320;
    int16 y = 240;
    uint16 buttons = 0;
    uint16 shiftFlags = 0;
};
const PointerState& kitPointer();
void kitSetPointerPosition(int16 x, int16 y); // clamped to the cursor limits, no event
void kitSetPointerLimits(const Rect& r);

// Event queue side (kit/event_queue.cpp). The record carries screen pixels.
void kitQueueEvent(const Event& e);
bool kitKeysCaptured(); // keys go to the queue, not to the console

// Console keys (kit/input_feed.cpp): bytes as the DOS console delivers them.
bool kitConsoleHasKey();
uint8 kitConsoleTakeKey();

// Cursor (kit/platform_cursor.cpp).
int16 kitSelectedInput();
const CursorImage* kitCursorImage(int16 shape);
bool kitCursorShowing(); // visible on screen now
int16 kitCurrentCursorShape();
void kitCursorFrame(BackendFrame* frame); // cursor fields of the frame to present

// Hang-up, interrupt and termination (kit/quit_signals.cpp): caught while on,
// each leaving a mark that the next take clears; off gives them back the
// handling they had before.
void kitWatchQuitSignals(bool on);
bool kitTakeQuitSignal();

// Display (kit/platform_display.cpp).
bool kitGraphicsShown(); // the window is open in graphics mode
int16 kitBorderColour();
void kitSetBorderColour(int16 colour);

// Module state back to start, for kitReset.
void kitEventQueueReset();
void kitInputFeedReset();
void kitCursorReset();
void kitDisplayReset();
void kitDosReset();
