// What one run of the program holds above the kit's and the screen's own
// records: the editor (form, view, tool and style), what the File commands
// keep, and the shell's own settings. The entry makes one and hands it to
// programMain; tests make a fresh one for each run.
#pragma once

#include "codegen/clipper_writer.h"
#include "editor/editor_state.h"
#include "menus/command_table.h"

struct Session {
    Editor editor;
    char pageSetupAnswer[80] = "1"; // kept from one Page Setup to the next
    LocalTimeSource programClock = readLocalTime;

    CommandContext commands() { return {editor, pageSetupAnswer, programClock}; }
};
