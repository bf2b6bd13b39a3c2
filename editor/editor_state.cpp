// The editor's state and its reset.
#include "editor/editor_state.h"

#include <cstdlib>

#include "editor/form_objects.h"

EditorState editorState;

void* heapAllocate(std::size_t bytes) {
    return std::malloc(bytes);
}

void laterEditorReset(); // the editing commands still to come (editor/later_stubs.cpp)

void editorReset() {
    freeAllObjects();
    editorState = EditorState{};
    laterEditorReset();
}
