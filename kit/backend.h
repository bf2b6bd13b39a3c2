// The narrow boundary between the kit and the host. Exactly one backend is
// linked: kit/backend_sdl.cpp into the program, kit/backend_headless.cpp into
// the tests. Nothing above the kit includes this header.
//
// Input flows in through the kit's feed functions (kitFeed*), which the backend
// calls from backendPump; the kit turns them into queue events.
#pragma once

#include "kit/kit_types.h"

struct BackendFrame {
    const uint8* pixels = nullptr;  // 640 x 480 colour indices
    const uint16 (*palette)[3] = nullptr; // 16 registers, 16-bit components
    int16 borderColour = 0;
    bool cursorVisible = false;
    int16 cursorShape = 0;
    int16 cursorX = 0;              // screen pixels
    int16 cursorY = 0;
};

bool backendHasDisplay();          // can a window be opened at all
bool backendOpenWindow();          // false = failed
void backendCloseWindow();
// Shows the frame if anything changed since the last one; cheap when idle.
void backendPresent(const BackendFrame* frame);
// Delivers pending host input through kitFeed*; waits at most waitMs for some.
void backendPump(int waitMs);
uint32 backendMillis();            // monotonic milliseconds (virtual when headless)
void backendDelay(int ms);         // lets time pass (virtual when headless)
void backendTone(int freq);        // square wave; 0 = off; silent without audio
bool backendHasPointer();
void backendWarpPointer(int16 x, int16 y);   // screen pixels
void backendConfinePointer(const Rect* r);   // screen pixels; nullptr = free
void backendConsoleEcho(bool toErr, const char* text, int length);

// Feed side, implemented by the kit (kit/input_feed.cpp).
void kitFeedMouse(int16 x, int16 y, uint16 buttons); // absolute screen position
void kitFeedKey(uint16 key, uint16 scan);            // a key press (repeats too)
void kitFeedShiftRelease();
void kitFeedQuit();                                  // window closed: queues key 27
