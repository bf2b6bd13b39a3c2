// The headless twin's script: what a person does (pointer moves, button presses
// and releases, keys, typed text, waits) queued in order and fed to the program
// one step each time it looks for input. Also the copies of what was printed,
// the speaker and the pointer as the program left them.
//
// The virtual clock starts at 0 and moves only when the program waits: a poll
// that finds nothing to deliver lets the milliseconds pass that the poll would
// have waited in a window (one display frame), a wait lets its milliseconds
// pass, and a wait step of the script jumps the clock by whole ticks. A step
// that is delivered costs no time.
//
// When the script is used up and the program keeps polling, Esc (27) is typed
// a few times; if the program still polls after that, the process ends with a
// message on standard error and status 124, so a stuck scenario fails instead
// of hanging.
#pragma once

#include <functional>
#include <source_location>
#include <string>
#include <vector>

#include "kit/kit_types.h"

namespace headless {

void reset();                       // empty script, clock at 0, display and pointer present
void setDisplayAvailable(bool yes); // no display: opening graphics fails
void setPointerAvailable(bool yes); // no pointer: the mouse probe fails

// Each step remembers where the script asked for it, so that a step the
// program never took can be named (see unrunStep).
using Where = std::source_location;
void move(int16 x, int16 y, Where at = Where::current()); // pointer to screen (x, y)
// buttons held after the press (1 left, 2 right)
void press(uint16 buttons = 1, Where at = Where::current());
void release(Where at = Where::current()); // all buttons up
void click(int16 x, int16 y, uint16 buttons = 1,
           Where at = Where::current()); // move, press, release
// One key press; scan 0 = the US key of that character.
void key(uint16 key, uint16 scan = 0, Where at = Where::current());
void shiftRelease(Where at = Where::current());            // a shift-type key let go
void text(const char* typed, Where at = Where::current()); // one key per character
// Typed through the host's text input (code page 437).
void hostText(const char* utf8, Where at = Where::current());
void wait(uint32 ticks, Where at = Where::current()); // let ticks of the 18.2 Hz clock pass
// Runs step when the program next polls; it may itself run a modal loop that
// takes later steps.
void call(std::function<void()> step, Where at = Where::current());
// The program must have ended before it polls for this step: the steps from
// here on are not expected to run, and the program reaching it is an overrun.
void end(Where at = Where::current());

bool finished();     // every step consumed
size_t unrunSteps(); // steps not yet taken
// The first step not yet taken: its number in the script, what it is and where
// it was asked for ("step 7 of 9, key 'C', tests/editor/x_test.cpp:42"); "" when none.
std::string unrunStep();
bool stoppedAtEnd();         // the first step not taken is an end()
std::string overrun();       // the end() the program went past, named as by unrunStep; "" if none
uint32 pollsSinceFinished(); // polls after the last step (a stuck program shows)
uint32 millis();             // the virtual clock
uint32 framesPresented();    // screens handed over (only when something changed)
const std::vector<uint8>& lastPresentedPixels(); // colour indices of the last one
bool lastPresentedCursorIs(int16 shape);         // it showed the cursor of that shape
const std::string& printedOut();                 // what went to standard output
const std::string& printedErr();                 // what went to standard error
void clearPrinted();
int toneFrequency(); // speaker now (0 = off)
int tonesPlayed();   // tones started so far (a change of frequency counts)
int bells();         // console bells so far
Rect cursorLimits(); // current confinement (screen), whole screen when free
Point pointer();     // where the host pointer is (warps move it)
bool windowOpen();
bool cursorVisible();
int16 cursorShape();

} // namespace headless
