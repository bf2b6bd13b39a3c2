// The headless twin's script: what a person does (pointer moves, button presses
// and releases, keys, typed text, waits) queued in order and fed to the program
// one step each time it looks for input, on a virtual clock that moves only when
// the program waits or the script says so. Also the copies of what was printed.
#pragma once

#include <functional>
#include <string>

#include "kit/kit_types.h"

namespace headless {

void reset();                                   // empty script, clock at 0, display and pointer present
void setDisplayAvailable(bool yes);             // no display: opening graphics fails
void setPointerAvailable(bool yes);             // no pointer: the mouse probe fails

void move(int16 x, int16 y);                    // pointer to screen (x, y)
void press(uint16 buttons = 1);                 // buttons held after the press (1 left, 2 right)
void release();                                 // all buttons up
void click(int16 x, int16 y, uint16 buttons = 1); // move, press, release
void key(uint16 key, uint16 scan = 0);          // one key press as the kit reports it
void text(const char* typed);                   // one key per character
void wait(uint32 ticks);                        // let ticks of the 18.2 Hz clock pass
void call(std::function<void()> step);          // run step when the program next polls

bool finished();                                // every step consumed
uint32 pollsSinceFinished();                    // polls after the last step (a stuck program shows)
const std::string& printedOut();                // what went to standard output
const std::string& printedErr();                // what went to standard error
int toneFrequency();                            // speaker now (0 = off)
int tonesPlayed();                              // speaker switch-ons so far
Rect cursorLimits();                            // current confinement (screen)
bool cursorVisible();
int16 cursorShape();

} // namespace headless
