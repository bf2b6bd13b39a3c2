// The tests' input script for the headless backend: what a person does
// (pointer moves, button presses and releases, keys, typed text, waits) queued
// in order and handed to the program one step each time it polls for input.
// Also brings the backend's own queries (kit/backend_headless.h): the clock,
// the screens presented, what was printed, the speaker and the pointer.
//
// A step that is delivered costs no time; a wait step jumps the virtual clock
// by whole ticks. When the script is used up and the program keeps polling,
// Esc (27) is typed a few times; if the program still polls after that, the
// process ends with a message on standard error and status 124, so a stuck
// scenario fails instead of hanging.
#pragma once

#include <functional>
#include <source_location>
#include <string>

#include "kit/backend_headless.h"
#include "kit/kit_types.h"

namespace headless {

// Empty script, and the backend fresh: clock at 0, display and pointer present.
void reset();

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

} // namespace headless
