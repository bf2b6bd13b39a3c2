// What the dialog boxes and viewers hold, in one record with its start
// values, and the reset that puts it back. Code refers to the parts by their
// names (messageLayout, fileLayout, docText, viewer, fileBar, selector), which
// the dialogs' headers bind to the fields here.
#pragma once

#include <memory>

#include "dialogs/file_paths.h"
#include "dialogs/scroll_bar.h"
#include "kit/kit_types.h"

// Where a box's parts lie on the screen; computed once at start-up.
struct DialogLayout {
    Rect boxRect;
    Rect promptRect;
    Rect fieldRect;
    Rect okRect;
    Rect cancelRect;
    Rect listRect;
};

// The document viewer's window (dialogs/document_viewer.cpp).
struct ViewerState {
    int32 docSize = 0; // bytes of docText that belong to the file
    Rect viewerRect;
    Rect closeBoxRect;
    Rect textRect;
    ScrollBar viewerBar; // value: the line in the first row; maxValue: the last line
};

constexpr int32 noEntry = -1;

// One run of the file selector; it lives only while the box is open
// (dialogs/file_selector.cpp).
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

struct DialogsState {
    DialogLayout messageLayout;
    DialogLayout fileLayout;
    char* docText = nullptr; // the viewer's document, from malloc
    ViewerState viewer;
    ScrollBar fileBar;
    FileSelectorState selector;
};

extern DialogsState dialogsState;

// Back to the start values; frees a document left loaded.
void dialogsReset();
