// The lines of a loaded document, found without drawing anything: a line ends
// at a carriage return, and the one byte after it (normally a line feed) is
// skipped. Text after the last carriage return is no line. Every offset stays
// within the `size` bytes given, whatever the bytes are.
#pragma once

#include "kit/kit_types.h"

// The number of carriage-return-ended lines in the first size bytes, at most
// 32767.
int16 countDocLines(const char* text, int32 size);
// The offset where line `index` starts (0 is the first); size when the text
// has fewer lines.
int32 docLineStart(const char* text, int32 size, int32 index);
// The offset of the line's carriage return, from the offset where it starts;
// size when no carriage return follows.
int32 docLineEnd(const char* text, int32 size, int32 start);
