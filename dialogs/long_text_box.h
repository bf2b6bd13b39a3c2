// A text box over a text longer than the usual field: the look of the input
// box that takes any character, its field scrolling sideways over a text of
// up to longTextSize - 1 bytes (a path as long as the system takes one).
#pragma once

#include <climits>
#include <string>

#include "dialogs/dialog_box.h"

constexpr std::size_t longTextSize = PATH_MAX;

// The box with prompt and text in its field, edited until Enter, Ok or
// Cancel; text then holds what the field held, whichever ended it.
DialogEnd runLongTextBox(DialogState& dialogs, const char* prompt, std::string& text);
