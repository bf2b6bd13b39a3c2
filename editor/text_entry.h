// The Enter Text box and its keyboard line editor.
#pragma once

#include <optional>
#include <string>

#include "editor/editor_state.h"
#include "kit/kit_types.h"

// The new text, or nothing when cancelled or when there is no memory for the
// screen under the box (editor.textBoxAllocate).
std::optional<std::string> enterText(Editor& editor, int16 x, int16 y);
// The line typed into the field until Enter; nothing for Esc.
std::optional<std::string> editLine(const Rect* field, int16 background, int16 textColour);
