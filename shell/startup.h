// Start-up in text mode and graphics mode: the device checks, the graphics
// screen, the title picture, the colour registers and the fixed screen, then
// the editor's start; and the one save-under buffer's allocation. The chosen
// pointing device goes to the session's shell settings.
#pragma once

#include "menus/menus_state.h"
#include "shell/session.h"

void startUp(Session& session);
void allocateSaveUnder(DialogState& dialogs, const MenusState& menus);
