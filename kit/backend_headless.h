// The headless twin's backend: no window, a virtual clock, and copies of what
// was presented and printed, the speaker, the bells and the pointer as the
// program left them. Its input comes from the tests' script
// (tests/support/input_script.h) through a hook the backend calls when it is
// pumped.
//
// The virtual clock starts at 0 and moves only when the program waits: a poll
// that finds nothing to deliver lets the milliseconds pass that the poll would
// have waited in a window (one display frame), a wait lets its milliseconds
// pass, and a wait step of the script jumps the clock by whole ticks. A step
// that is delivered costs no time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/kit_types.h"

namespace headless {

void resetBackend(); // clock at 0, display and pointer present, copies and counters empty
void setDisplayAvailable(bool yes); // no display: opening graphics fails
void setPointerAvailable(bool yes); // no pointer: the mouse probe fails

// Where the input comes from. Each time the program polls, the backend asks
// `deliver` for input; it feeds it through the feed functions below and says
// whether it had any. A poll that got none lets its wait pass on the clock and
// then calls `idle`. Either may be null.
struct InputHook {
    bool (*deliver)() = nullptr;
    void (*idle)() = nullptr;
};
void setInputHook(InputHook hook); // kept across resetBackend

// What the hook feeds: the host pointer and buttons (each change reaches the
// kit as a mouse report), keys, text typed through the host's text input, a
// shift-type key let go, and a jump of the clock by whole ticks.
void feedPointer(int16 x, int16 y); // screen pixels
void feedButtons(uint16 buttons);   // held now (1 left, 2 right)
void feedKey(uint16 key, uint16 scan);
void feedText(const char* utf8);
void feedShiftRelease();
void passTicks(uint32 ticks); // the clock lands where `ticks` more 18.2 Hz ticks have passed

uint32 millis();          // the virtual clock
uint32 framesPresented(); // screens handed over (only when something changed)
const std::vector<uint8>& lastPresentedPixels(); // colour indices of the last one
bool lastPresentedCursorIs(int16 shape);         // it showed the cursor of that shape
const std::string& printedOut();                 // what went to standard output
const std::string& printedErr();                 // what went to standard error
const std::string& windowTitle();                // as the program last set it
int toneFrequency();                             // speaker now (0 = off)
int tonesPlayed();   // tones started so far (a change of frequency counts)
int bells();         // console bells so far
Rect cursorLimits(); // current confinement (screen), whole screen when free
Point pointer();     // where the host pointer is (warps move it)
bool windowOpen();
// A digest of every presented screen that differs from the one before it
// (pixels, palette and border), kept while recording is on; for comparing
// whole runs before and after a change that must keep what is drawn.
void recordFrameDigests(bool yes);
const std::vector<uint64_t>& frameDigests();
void clearFrameDigests();
bool cursorVisible();
int16 cursorShape();

} // namespace headless
