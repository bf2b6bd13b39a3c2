// The program's entry, the main event loop with its key commands and mouse
// presses, and the loop's event state, which only the loop writes.
#pragma once

#include "kit/kit_types.h"

constexpr int16 classNothing = 0;
constexpr int16 classMenu = 1;
constexpr int16 classKey = 2;
constexpr int16 classMouse = 4;
constexpr int16 classQuit = 0x80;

extern int16 eventClass;
extern int16 menuChoice;
extern int16 itemChoice;
extern int16 eventX;
extern int16 eventY;
extern uint8 eventKey;
extern uint16 eventMask;

int16 pollEvent(uint16 mask);
void runKeyCommand(uint8 key);
void handleMousePress(int16 x, int16 y, uint16 buttons);

// The entry's completion of startUp() (font, whole-screen port, menu bar,
// dialog layouts, save-under buffer): after both, the screen is as the main
// loop first sees it.
void completeStartUp();
// Runs the whole program; returns the exit status of a normal end.
int programMain();
// Every module back to its start-up values, for scenarios run one after another.
void resetProgramState();
void shellReset();
