// Putting a whole other form into the editor (a project opened, a step undone
// or redone) and showing it: nothing selected, the page frame turned with
// the orientation, the page window drawn again.
#pragma once

#include "editor/editor_state.h"

void showForm(Editor& editor, Form form);
