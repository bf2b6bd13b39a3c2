// The file selector behind the file kind of dialog box.
#pragma once

#include <memory>

#include "dialogs/dialog_box.h"
#include "dialogs/file_paths.h"
#include "dialogs/scroll_bar.h"

extern DialogLayout fileLayout;
extern ScrollBar fileBar;

constexpr int32 noEntry = -1;

// One run of the selector; it lives only while the box is open.
struct FileSelectorState {
    char dirText[pathTextSize] = "";
    char nameText[pathTextSize] = "";
    std::unique_ptr<FileEntry[]> fileArray; // absent: "Too Many Files!!"
    int32 held = 0;                         // entries fileArray holds
    int16 fileCount = -1;
    int32 firstShown = noEntry;
    int16 visibleCount = 0;
    Rect selection{-1, 0, 0, 0};
    bool okEnabled = true;
    uint16 lastClickTime = 0;
    bool refresh = true;
    char* buffer = nullptr; // the caller's, fileBufferSize bytes
};
extern FileSelectorState selector;

// The caller's buffer receives the directory and the name: 79 characters of
// each and the terminator.
constexpr int fileBufferSize = 159;

void computeFileLayout(const Rect* screenPortRect); // also places fileBar beside the list
void setUpFileBar();
// 1 when a file was accepted (Ok, Enter or a double-click), 0 for Cancel. On
// entry the buffer holds the starting pattern; on return the directory and the
// name (or pattern) last shown, in either case.
int16 runFileSelector(char* buffer);
void fileListScroll(int16 code); // fileBar's callback
void fileSelectorReset();
