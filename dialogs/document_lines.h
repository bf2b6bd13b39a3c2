// The lines of a loaded document, found without drawing anything: a line ends
// at a carriage return followed by a line feed, at a lone carriage return or
// at a lone line feed, so a document saved on any system shows its lines.
// Text after the last line end is no line. Every offset stays within the
// `size` bytes given, whatever the bytes are.
#pragma once

#include "kit/kit_types.h"

// The number of ended lines in the first size bytes, at most 32767.
int16 countDocLines(const char* text, int32 size);
// The offset where line `index` starts (0 is the first); size when the text
// has fewer lines.
int32 docLineStart(const char* text, int32 size, int32 index);
// The offset of the line's end (its carriage return or line feed), from the
// offset where it starts; size when no line end follows.
int32 docLineEnd(const char* text, int32 size, int32 start);
// Where the next line starts, from the offset of a line's end: past the
// carriage return and line feed pair or the single byte; not past size.
int32 docNextLine(const char* text, int32 size, int32 end);
