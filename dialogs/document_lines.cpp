// Line splitting of the viewer's documents; see document_lines.h.
#include "dialogs/document_lines.h"

namespace {

constexpr char carriageReturn = 13;
constexpr int16 mostLines = 32767;

// Past a carriage return and the byte after it, not past the end.
int32 afterLineEnd(int32 end, int32 size) {
    return end + 2 < size ? end + 2 : size;
}

} // namespace

int16 countDocLines(const char* text, int32 size) {
    int16 count = 0;
    for (int32 at = 0; at < size && count < mostLines;) {
        if (text[at] == carriageReturn) {
            ++count;
            at += 2;
        } else {
            ++at;
        }
    }
    return count;
}

int32 docLineEnd(const char* text, int32 size, int32 start) {
    int32 at = start < 0 ? 0 : start;
    while (at < size && text[at] != carriageReturn)
        ++at;
    return at < size ? at : size; // also for a start past the end
}

int32 docLineStart(const char* text, int32 size, int32 index) {
    int32 at = 0;
    for (int32 line = 0; line < index && at < size; ++line) {
        const int32 end = docLineEnd(text, size, at);
        if (end >= size) return size; // no more carriage returns: no such line
        at = afterLineEnd(end, size);
    }
    return at < size ? at : size;
}
