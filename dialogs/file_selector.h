// The file selector behind the file kind of dialog box.
#pragma once

#include <memory>

#include "dialogs/dialog_box.h"
#include "dialogs/file_paths.h"
#include "dialogs/scroll_bar.h"

// The caller's buffer receives the directory and the name: 79 characters of
// each and the terminator.
constexpr int fileBufferSize = 159;

constexpr int32 noEntry = -1;

// One run of the selector. It lives in runFileSelector while the box is
// open, and everything that draws or answers in the box is handed it.
struct FileSelector {
    char dirText[pathTextSize] = "";
    char nameText[pathTextSize] = "";       // the name field: a search pattern, a name or a path
    std::unique_ptr<FileEntry[]> fileArray; // absent: "Too Many Files!!"
    int32 held = 0;                         // entries fileArray holds
    int16 fileCount = -1;
    int32 firstShown = noEntry;
    int16 visibleCount = 0;
    Rect selection{-1, 0, 0, 0};
    bool okEnabled = true;
    uint16 lastClickTime = 0;
    bool refresh = true;
    // The caller's buffer, fileBufferSize bytes: the directory and the search
    // pattern while listing, the chosen path when a file is picked.
    char* searchPattern = nullptr;
    ScrollBar bar; // the list's bar; fileListScroll is its callback
};

// How the box was left: okButton, enterKey, doubleClick (a file was accepted)
// or cancelButton. On entry the buffer holds the starting search pattern; on
// return the directory and the name (or search pattern) last shown, in either
// case.
// The list's bar starts as dialogs.fileBar and is kept there for the next
// opening.
DialogEnd runFileSelector(DialogState& dialogs, char* buffer);
void fileListScroll(FileSelector& selector, int16 code);
