// The document viewer of the help and about texts.
#pragma once

#include "dialogs/dialogs_state.h"
#include "dialogs/scroll_bar.h"
#include "kit/kit_types.h"

// The loaded document; the command that opened the viewer frees it.
inline char*& docText = dialogsState.docText;

inline ViewerState& viewer = dialogsState.viewer;

// 0 when the file was read and the window is open; 1 after a failure, which
// has been reported in a message box (no window is open then).
int16 loadDocument(const char* path, const char* title);
// Pages through the text until the close box or Ctrl+C; the window stays.
void runViewer();
void viewerScroll(int16 code); // the viewer's scroll-bar callback and painter
