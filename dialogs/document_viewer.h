// The document viewer of the help and about texts.
#pragma once

#include <optional>
#include <vector>

#include "dialogs/dialog_state.h"
#include "dialogs/scroll_bar.h"
#include "kit/kit_types.h"

// An open viewer: the document it owns and its window. The command that opens
// it keeps it from loadDocument to the end of runViewer; dropping it frees
// the text.
struct DocumentViewer {
    std::vector<char> text; // the file's bytes as read
    Rect viewerRect;
    Rect closeBoxRect;
    Rect textRect;
    ScrollBar viewerBar; // value: the line in the first row; maxValue: the last line
};

// Reads the file and opens the window over the screen. Nothing after a
// failure, which has been reported in a message box (no window is open then).
std::optional<DocumentViewer> loadDocument(DialogState& dialogs, const char* path,
                                           const char* title);

// What closed the viewer.
enum class ViewerEnd : int16 { closeBox, ctrlC };
// Pages through the text until the close box or Ctrl+C; the window stays on
// the screen for the caller to repaint.
// An observer in `dialogs` is shown the viewer while the loop runs.
ViewerEnd runViewer(DialogState& dialogs, DocumentViewer& viewer);
// The viewer's scroll-bar callback and painter.
void viewerScroll(DocumentViewer& viewer, int16 code);
