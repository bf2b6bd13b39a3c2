// What one run of the program holds above the kit's and the screen's own
// records: the editor (form, view, tool and style), the menus, what the boxes
// change as the run goes on, what the File commands keep, the shell's own
// settings, and the project when the program was started on one. The entry
// makes one and hands it to programMain; tests make a fresh one for each run.
#pragma once

#include <optional>

#include "codegen/clipper_writer.h"
#include "dialogs/dialog_state.h"
#include "editor/editor_state.h"
#include "menus/command_table.h"
#include "menus/menus_state.h"
#include "print/printer_jobs.h"
#include "shell/pass_check.h"
#include "project/project_session.h"

struct LoopCommand;

// Installed by a test to look at the command the running main loop carries
// out (the last one polled); none while the loop does not run.
struct LoopObserver {
    const LoopCommand* inHand = nullptr;
};

// The shell's settings for a run: the pointing device start-up chose, an
// observer, and who hears of a pass that leaves the drawing state changed
// (the standard error stream when none).
struct ShellState {
    int16 inputDevice = 0; // 0 for none
    LoopObserver* observer = nullptr;
    PassReporter passReporter = nullptr;
    // Each hand-off of the project file waits for its write (tests, so that
    // the files a scripted run writes are the same from run to run).
    bool waitForWrites = false;
    // Started from the desktop: a refusal at the start is shown in the window too.
    bool refusalsInWindow = false;
};

struct Session {
    Editor editor;
    MenusState menus = startMenus();
    DialogState dialogs;
    ShellState shell;
    char pageSetupAnswer[80] = "1"; // kept from one Page Setup to the next
    LocalTimeSource programClock = readLocalTime;
    std::optional<Project> project;        // none: the form lives only in memory
    std::optional<ProjectOpening> opening; // a project whose file is still being read
    std::string startRefusal; // shown in a message box before the end (a desktop start)
    int startStatus = 0;      // the exit status that goes with it
    PrinterJobs printing;     // Ctrl+P's, in a project

    CommandContext commands() {
        return {editor,   dialogs, pageSetupAnswer, programClock, project ? &*project : nullptr,
                &printing};
    }
};
