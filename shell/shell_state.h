// What the shell holds for a run, in one record with its start values, and
// the reset that puts it back: the main loop's mask and the pointing device
// start-up chose. Code reaches them by the record's name (shellState.eventMask).
#pragma once

#include "kit/kit_types.h"

// The main loop's command classes.
constexpr int16 classNothing = 0;
constexpr int16 classMenu = 1;
constexpr int16 classKey = 2;
constexpr int16 classMouse = 4;
constexpr int16 classQuit = 0x80;

struct ShellState {
    uint16 eventMask = 0x83; // menu tracking, key commands and the quit class
    int16 inputDevice = 0;   // the pointing device start-up chose, 0 for none
};

extern ShellState shellState;

void shellReset();
