// The viewer's documents of any bytes: the line splitting on its own (every
// line inside the text, ended by its CR, LF or CR LF, lines back to back),
// then the file loaded and paged through in the viewer with presses on its
// scroll bar, until Ctrl+C closes it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "dialogs/document_lines.h"
#include "dialogs/document_viewer.h"
#include "kit/kit.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_targets.h"
#include "tests/support/input_script.h"

namespace {

void checkLines(const char* text, int32 size) {
    const int16 lines = countDocLines(text, size);
    fuzzCheck(lines >= 0, "a line count is never negative");
    int32 expected = 0; // where the next line starts
    for (int32 i = 0; i < lines; ++i) {
        const int32 start = docLineStart(text, size, i);
        fuzzCheck(start == expected, "each line starts after the one before and its line end");
        const int32 end = docLineEnd(text, size, start);
        fuzzCheck(start <= end && end < size, "a line lies inside the text");
        fuzzCheck(text[end] == 13 || text[end] == 10, "a line ends at a CR or an LF");
        fuzzCheck(std::memchr(text + start, 13, static_cast<size_t>(end - start)) == nullptr &&
                      std::memchr(text + start, 10, static_cast<size_t>(end - start)) == nullptr,
                  "a line holds no line end");
        // CR LF is one line end; any other CR or LF is one on its own.
        const bool pair = text[end] == 13 && end + 1 < size && text[end + 1] == 10;
        expected = end + (pair ? 2 : 1);
        fuzzCheck(docNextLine(text, size, end) == expected, "the next line starts past the end");
    }
    fuzzCheck(docLineStart(text, size, lines + 1) == size, "past the last line: the end");
    fuzzCheck(docLineEnd(text, size, size + 5) == size, "a start past the end: the end");
}

} // namespace

int fuzzDocumentLines(const uint8_t* data, size_t size) {
    // Exactly the bytes, so a read past them is caught.
    std::unique_ptr<char, decltype(&std::free)> text(
        static_cast<char*>(std::calloc(size > 0 ? size : 1, 1)), &std::free);
    if (size > 0) std::memcpy(text.get(), data, size);
    checkLines(text.get(), static_cast<int32>(size));

    // A document too big for the viewer's buffer is refused in a message box.
    if (size + 100 > 65535) return 0;
    fuzzBootedWithEmptyScript();
    const std::string dir = fuzzScratchDirectory();
    InDirectory inside(dir);
    std::FILE* f = std::fopen("doc.txt", "wb");
    fuzzCheck(f != nullptr, "the document can be written");
    const bool written = size == 0 || std::fwrite(data, 1, size, f) == size;
    fuzzCheck(std::fclose(f) == 0 && written, "the document is written");

    // The last bytes choose presses and drags on the bar, two bytes each so
    // that every row of it can be pressed: its arrows, its track, its thumb.
    if (std::optional<DocumentViewer> viewer = loadDocument(fuzzDialogs(), "DOC.TXT", "fuzz")) {
        const Rect bar = viewer->viewerBar.barRect;
        const int height = bar.bottom - bar.top + 1;
        for (size_t i = 0; i < 6 && 2 * i + 1 < size; ++i) {
            const unsigned pair = data[size - 1 - 2 * i] | (data[size - 2 - 2 * i] << 8);
            const auto x = static_cast<int16>(bar.left + 3);
            const auto y = static_cast<int16>(bar.top + (pair & 0x7FFF) % height);
            if ((pair & 0x8000) == 0) {
                headless::click(x, y);
                continue;
            }
            // A drag, which on the thumb moves it: to a row of its own, and on
            // past either end of the bar now and then.
            headless::move(x, y);
            headless::press();
            headless::move(x, static_cast<int16>(bar.top + (pair >> 3) % (height + 60) - 30));
            headless::release();
        }
        headless::key(keyCtrlC);
        runViewer(fuzzDialogs(), *viewer);
        fuzzCheck(headless::finished(), "Ctrl+C closes the viewer");
    }
    return 0;
}
