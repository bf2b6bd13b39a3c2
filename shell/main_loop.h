// The program's run on a session: the completion of start-up, the main event
// loop and the command each of its polls finds, and the shut-down.
#pragma once

#include "kit/kit.h"
#include "menus/menus_state.h"

// The main loop's command classes. Their values are also the bits of the mask
// that says which classes a poll may produce.
enum class CommandClass : int16 { nothing = 0, menu = 0x01, key = 0x02, mouse = 0x04, quit = 0x80 };

constexpr uint16 classBit(CommandClass c) {
    return static_cast<uint16>(c);
}
// The main loop's polls run menu tracking and produce key commands and the
// quit class.
constexpr uint16 mainLoopMask =
    classBit(CommandClass::menu) | classBit(CommandClass::key) | classBit(CommandClass::quit);

// What one poll found.
struct LoopCommand {
    bool gotEvent = false; // an event was taken from the queue
    CommandClass commandClass = CommandClass::nothing;
    const Command* chosen = nullptr; // a menu command's command
    Point at = {0, 0}; // screen position: the event's, the release's for a menu command
    uint8 key = 0;     // a key command's key
    Event event;       // the last event taken (menu tracking's last after a press in the bar)
};

// One poll without waiting; mask says which classes it may produce: a menu
// command (it runs menu tracking for a press in the bar), key commands, the
// quit class. Presses outside the bar always give the mouse class.
struct Session;
LoopCommand pollEvent(Session& session, uint16 mask);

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
