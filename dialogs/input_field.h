// The input field of the boxes over a buffer longer than its usual 79 bytes:
// drawn and edited as ever, the text scrolling sideways to keep the caret in
// view, but a character that no longer fits rings the bell rather than being
// dropped without a word.
#pragma once

#include <cstddef>

#include "dialogs/dialog_box.h"

// buffer holds size bytes, its text terminated within them.
FieldEnd editFieldOver(DialogKind kind, const DialogLayout* layout, char* buffer, std::size_t size);
