// Line splitting of the viewer's documents; see document_lines.h.
#include "dialogs/document_lines.h"

namespace {

// Lines are found by scanning bytes from the front, with no index kept between calls: docLineEnd
// stops on a line end, docNextLine steps over it, and docLineStart repeats the two from offset 0.
constexpr char carriageReturn = 13;
constexpr char lineFeed = 10;
constexpr int16 mostLines = 32767;

bool isLineEnd(char c) {
    return c == carriageReturn || c == lineFeed;
}

} // namespace

int32 docNextLine(const char* text, int32 size, int32 end) {
    if (end < 0 || end >= size) return size;
    // The bound is tested before the second byte is read, so a carriage return in the last byte
    // counts alone.
    const bool pair = text[end] == carriageReturn && end + 1 < size && text[end + 1] == lineFeed;
    return end + (pair ? 2 : 1);
}

int16 countDocLines(const char* text, int32 size) {
    int16 count = 0;
    for (int32 at = 0; at < size && count < mostLines;) {
        if (isLineEnd(text[at])) {
            ++count;
            // Skipping the whole pair keeps it one line: "a\r\nb" goes from 1 to 3 and counts 1.
            at = docNextLine(text, size, at);
        } else {
            ++at;
        }
    }
    return count;
}

int32 docLineEnd(const char* text, int32 size, int32 start) {
    int32 at = start < 0 ? 0 : start;
    while (at < size && !isLineEnd(text[at]))
        ++at;
    return at < size ? at : size; // also for a start past the end
}

int32 docLineStart(const char* text, int32 size, int32 index) {
    int32 at = 0;
    for (int32 line = 0; line < index && at < size; ++line) {
        const int32 end = docLineEnd(text, size, at);
        if (end >= size) return size; // no more line ends: no such line
        at = docNextLine(text, size, end);
    }
    return at < size ? at : size;
}
