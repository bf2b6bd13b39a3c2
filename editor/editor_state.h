// What the editor holds, in one record with its start values, and the reset
// that puts it back. Code refers to the parts by their names (objectHead,
// gridSpacing, pageWindow, gridAnswer, ...), which the editor's headers bind
// to the fields here; state private to one file is a sub-record reached only
// from that file.
#pragma once

#include <cstddef>

#include "kit/kit_types.h"

struct FormObject;

struct InchRect {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// The status line's and the cross-hair's memory (editor/status_line.cpp).
struct StatusLineState {
    Point crosshair; // (0, 0) lies outside the page window: hidden
    float shownX = 0, shownY = 0;
    char coordinates[40] = "";
    char status[128] = "";
};

// The allocator behind the Enter Text box's save-under memory.
void* heapAllocate(std::size_t bytes);

struct EditorState {
    // the form; the list owns its objects
    FormObject* objectHead = nullptr;
    FormObject* objectTail = nullptr;
    FormObject* selectedObject = nullptr;
    // tool and styles of new objects
    int16 currentTool = 1;
    int16 currentLineStyle = 1;
    int16 currentFill = 1;
    int16 currentFont = 0;
    float defaultCharsPerInch = 3.0f;
    float defaultPointSize = 20.0f;
    int16 currentEmphasis = 0;
    // grid, cross-hair and page
    int16 gridSpacing = 10;
    int16 gridHidden = 0;
    int16 crossTicks = 1;
    int16 orientation = 2;
    Rect pageWindow = {70, 40, 634, 450};
    InchRect viewRect = {0, 0, 8.5f, 11.0f};
    InchRect pageRect = {0, 0, 8.5f, 11.0f};
    // the menu handlers' answers, kept from one use to the next
    char gridAnswer[80] = "10";
    char fontPattern[256] = "";
    char dataPattern[256] = "";
    StatusLineState statusLine;
    void* (*textBoxAllocate)(std::size_t bytes) = heapAllocate;
};

extern EditorState editorState;

// Back to the start values with an empty form (its objects freed).
void editorReset();
