// The program's entry, the main event loop with its key commands and mouse
// presses, and the command each poll of the loop finds.
#pragma once

#include "kit/kit.h"
#include "menus/menus_state.h"

// The main loop's command classes.
constexpr int16 classNothing = 0;
constexpr int16 classMenu = 1;
constexpr int16 classKey = 2;
constexpr int16 classMouse = 4;
constexpr int16 classQuit = 0x80;

// What one poll found.
struct LoopCommand {
    bool gotEvent = false;             // an event was taken from the queue
    int16 commandClass = classNothing; // classNothing ... classQuit
    const Command* chosen = nullptr;   // a menu command's command
    Point at = {0, 0}; // screen position: the event's, the release's for a menu command
    uint8 key = 0;     // a key command's key
    Event event;       // the last event taken (menu tracking's last after a press in the bar)
};

// One poll without waiting; mask says which classes it may produce: 0x01 a
// menu command (it runs menu tracking for a press in the bar), 0x02 key
// commands, 0x80 the quit class. Presses outside the bar always give
// classMouse.
struct Session;
LoopCommand pollEvent(Session& session, uint16 mask);

struct Editor;
void handleMousePress(Editor& editor, Point screen, uint16 buttons);

// The entry's completion of startUp() (font, whole-screen port, menu bar,
// dialog layouts, save-under buffer): after both, the screen is as the main
// loop first sees it.
void completeStartUp(Session& session);
// The main loop: one poll a pass until the quit class or a command's wish to quit.
void runMainLoop(Session& session);
// The orderly end back to text mode; the exit status of a normal end.
int shutDown(Session& session);
// Runs the whole program on the session: start-up, the loop, the shut-down;
// returns the exit status of a normal end.
int programMain(Session& session);
// Every folder's state back to its start values, for scenarios run one after
// another.
void resetProgramState();
