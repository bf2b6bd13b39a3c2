// What the editor holds for one run: the form, the view, the tool and the
// style of new objects, the grid, the status line's memory and the answers
// its menu commands keep from one use to the next. The shell owns one and
// passes it (or the part a routine needs) to the editor's routines.
#pragma once

#include <cstddef>

#include "editor/form_objects.h"
#include "editor/page_geometry.h"
#include "kit/kit_types.h"

enum class Tool : int16 { box = 1, circle = 2, line = 3, text = 4 };

// What a newly drawn object takes.
struct NewObjectStyle {
    LineStyle lineStyle = LineStyle::thin;
    FillKind fill = FillKind::solid;
    int16 font = 0;
    float defaultCharsPerInch = 3.0f;
    float defaultPointSize = 20.0f;
    bool emphasis = false;
};

// The status line's and the cross-hair's memory (editor/status_line.cpp).
struct StatusLineState {
    Point crosshair;    // screen pixels; (0, 0) lies outside the page window: hidden
    Point shownPointer; // screen pixels whose inches the coordinate field shows
    char coordinates[40] = "";
    char status[128] = "";
};

// The allocator behind the Enter Text box's save-under memory.
void* heapAllocate(std::size_t bytes);

struct Editor {
    Form form;
    View view;
    Tool tool = Tool::box;
    NewObjectStyle style;
    Grid grid;
    bool crossTicks = true; // short ticks at the window's edges; else lines across
    StatusLineState statusLine;
    // the menu commands' answers
    char gridAnswer[80] = "10";
    char fontSearchPattern[256] = "";
    char dataSearchPattern[256] = "";
    // where the Enter Text box gets the memory for the screen under it; tests
    // put in one that fails
    void* (*textBoxAllocate)(std::size_t bytes) = heapAllocate;
};
