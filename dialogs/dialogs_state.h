// What the dialog boxes and viewers hold, in one record with its start
// values, and the reset that puts it back. Code refers to the parts by their
// names (messageLayout, fileLayout, docText), bound to the fields here.
#pragma once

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

struct DialogsState {
    DialogLayout messageLayout;
    DialogLayout fileLayout;
    char* docText = nullptr; // the viewer's document, from malloc
};

extern DialogsState dialogsState;

// Back to the start values; frees a document left loaded.
void dialogsReset();
