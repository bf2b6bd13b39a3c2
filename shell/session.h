// What one run of the program holds above the kit's and the screen's own
// records: the editor (form, view, tool and style), the menus, what the File
// commands keep, the shell's own settings, and the project when the program
// was started on one. The entry makes one and hands
// it to programMain; tests make a fresh one for each run.
#pragma once

#include <optional>

#include "codegen/clipper_writer.h"
#include "editor/editor_state.h"
#include "menus/command_table.h"
#include "menus/menus_state.h"
#include "project/project_session.h"

// The shell's settings for a run: which command classes the main loop's
// polls may produce, and the pointing device start-up chose.
struct ShellState {
    uint16 eventMask = 0x83; // menu tracking, key commands and the quit class
    int16 inputDevice = 0;   // 0 for none
};

struct Session {
    Editor editor;
    MenusState menus = startMenus();
    ShellState shell;
    char pageSetupAnswer[80] = "1"; // kept from one Page Setup to the next
    LocalTimeSource programClock = readLocalTime;
    std::optional<Project> project; // none: the form lives only in memory

    CommandContext commands() { return {editor, pageSetupAnswer, programClock}; }
};
