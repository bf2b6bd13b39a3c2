// The Enter Text box and its keyboard line editor.
#pragma once

#include <cstddef>

#include "editor/editor_state.h"
#include "kit/kit_types.h"

// The new text (malloc'd, owned by the caller), or null when cancelled or
// when there is no memory for the screen under the box.
char* enterText(int16 x, int16 y);
char* editLine(const Rect* field, int16 background, int16 textColour);

// Where the box gets the memory for the screen under it; tests put in one
// that fails.
inline auto& textBoxAllocate = editorState.textBoxAllocate;
