// The program's entry, the main event loop with its key commands and mouse
// presses, and the loop's event state, which only the loop writes.
#pragma once

#include "kit/kit_types.h"
#include "shell/shell_state.h"

inline int16& eventClass = shellState.eventClass;
inline int16& menuChoice = shellState.menuChoice;
inline int16& itemChoice = shellState.itemChoice;
inline int16& eventX = shellState.eventX;
inline int16& eventY = shellState.eventY;
inline uint8& eventKey = shellState.eventKey;
inline uint16& eventMask = shellState.eventMask;

struct Editor;
struct Session;

int16 pollEvent(uint16 mask);
void runKeyCommand(Editor& editor, uint8 key);
void handleMousePress(Editor& editor, Point screen, uint16 buttons);

// The entry's completion of startUp() (font, whole-screen port, menu bar,
// dialog layouts, save-under buffer): after both, the screen is as the main
// loop first sees it.
void completeStartUp();
// Runs the whole program on the session; returns the exit status of a normal end.
int programMain(Session& session);
// Every folder's state back to its start values, for scenarios run one after
// another.
void resetProgramState();
