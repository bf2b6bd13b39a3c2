// Menu command dispatch and the About, File and Help commands.
#pragma once

#include "kit/kit_types.h"
#include "menus/menus_state.h"

inline char (&pageSetupAnswer)[80] = menusState.pageSetupAnswer;

// Runs the command of item in menu; 1 when the user asked to quit.
int16 dispatchMenuCommand(int16 menu, int16 item);
void aboutCommand(int16 item);
int16 fileCommand(int16 item); // 1: Exit confirmed
void helpCommand();
