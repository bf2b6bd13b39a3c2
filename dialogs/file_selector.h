// The file selector behind the file kind of dialog box.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dialogs/dialog_box.h"
#include "dialogs/file_paths.h"
#include "dialogs/scroll_bar.h"

// The caller's buffer receives the directory and the name: 79 characters of
// each and the terminator.
constexpr int fileBufferSize = 159;

constexpr int32 noEntry = -1;

// What the selector holds when it shows the host's own names (Open
// Project's): the directory and the names as they are, and a name field that
// takes a host path of any length the system takes.
struct HostNames {
    std::string dir;                // absolute, ending in "/"
    std::string pattern;            // the files listed (directories are listed all)
    std::vector<std::string> names; // of the listing, in the order of fileArray
    std::string picked;             // the file last pressed, as the directory holds it
    std::vector<char> field;        // the name field's text, in the screen's characters
    std::string answer;             // the path accepted
};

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
    ScrollBar bar;                   // the list's bar; fileListScroll is its callback
    std::unique_ptr<HostNames> host; // set: the host's names, not DOS's
};

// How the box was left: okButton, enterKey, doubleClick (a file was accepted)
// or cancelButton. On entry the buffer holds the starting search pattern; on
// return the directory and the name (or search pattern) last shown, in either
// case.
// The list's bar starts as dialogs.fileBar and is kept there for the next
// opening.
DialogEnd runFileSelector(DialogState& dialogs, char* buffer);
// The same box over the host's own names: the directory line shows startDir
// (the working directory when it is none), the list its directories and the
// files that match pattern, each name as it is; the name field takes a host
// path, which Enter or Ok follows to a directory, a pattern or a file. When
// the user accepts a file, path holds it (absolute).
DialogEnd runHostFileSelector(DialogState& dialogs, const std::string& startDir,
                              const std::string& pattern, std::string& path);
void fileListScroll(FileSelector& selector, int16 code);
