// Menu command dispatch and the About, File and Help commands.
#pragma once

#include "kit/kit_types.h"

extern char pageSetupAnswer[80];

void dispatchMenuCommand();
void aboutCommand();
void fileCommand();
void helpCommand();
