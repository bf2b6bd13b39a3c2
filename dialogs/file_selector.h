// The file selector behind the file kind of dialog box.
#pragma once

#include "dialogs/dialog_box.h"
#include "dialogs/file_paths.h"
#include "dialogs/scroll_bar.h"

inline DialogLayout& fileLayout = dialogsState.fileLayout;
inline ScrollBar& fileBar = dialogsState.fileBar;

inline FileSelectorState& selector = dialogsState.selector;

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
