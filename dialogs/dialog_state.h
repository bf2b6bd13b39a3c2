// What the boxes change as a run goes on: the one save-under buffer (the
// pull-down menus use it too), the message box's layout, which the About box
// may widen for the rest of the run, and the file list's bar as the selector
// last left it. The session owns it and hands it to every box.
#pragma once

#include "dialogs/dialog_layouts.h"
#include "dialogs/scroll_bar.h"
#include "services/save_under.h"

struct FileSelector;
struct DocumentViewer;

// Installed by a test to look into a box while its modal loop runs: the file
// selector while its box is open, the viewer while its loop runs, none
// otherwise.
struct DialogObserver {
    const FileSelector* selector = nullptr;
    const DocumentViewer* viewer = nullptr;
};

struct DialogState {
    SaveUnderBuffer saveUnder;
    DialogLayout messageLayout;
    // Placed at start-up, its range and value carried from one opening to the
    // next (a listing that cannot be held keeps them). It has no callback
    // while no box is open.
    ScrollBar fileBar;
    DialogObserver* observer = nullptr;
};
