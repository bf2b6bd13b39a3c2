// Putting a whole other design into the editor (a project opened, a step
// undone or redone) and showing it: nothing selected, the page frame turned
// with the orientation, the page window drawn again.
#pragma once

#include <functional>

#include "editor/editor_state.h"

void showForm(Editor& editor, Form form);
// The same for a design changed in place by change (the revision moves on).
void changeFormOnScreen(Editor& editor, const std::function<void(Form&)>& change);
