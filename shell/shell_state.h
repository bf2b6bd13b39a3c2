// What the shell holds, in one record with its start values, and the reset
// that puts it back. Code refers to the parts by their names (eventClass,
// menuChoice, itemChoice, eventX, eventY, eventKey, eventMask, inputDevice),
// which the shell's headers bind to the fields here.
#pragma once

#include "kit/kit_types.h"

// The main loop's event classes.
constexpr int16 classNothing = 0;
constexpr int16 classMenu = 1;
constexpr int16 classKey = 2;
constexpr int16 classMouse = 4;
constexpr int16 classQuit = 0x80;

struct ShellState {
    // the main loop's event state, which only the loop writes
    int16 eventClass = classNothing;
    int16 menuChoice = 0;
    int16 itemChoice = 0;
    int16 eventX = 0;
    int16 eventY = 0;
    uint8 eventKey = 0;
    uint16 eventMask = 0x83; // menu tracking, key commands and the quit class
    int16 inputDevice = 0;   // the pointing device start-up chose, 0 for none
};

extern ShellState shellState;

void shellReset();
