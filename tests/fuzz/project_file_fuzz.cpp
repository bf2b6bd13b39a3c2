// The project reader on any bytes. What the plain reader takes, the
// positioned reader takes as the same form, bit for bit; a refusal points
// inside the input (a line it has, a column of that line or just past its
// end); an accepted project, written out again, is taken by the plain reader
// and reads back as the same design and the same file.
#include <algorithm>
#include <string>
#include <string_view>

#include "document/form_history.h"
#include "document/project_format.h"
#include "document/project_plain_reader.h"
#include "document/project_reader.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_targets.h"

int fuzzProjectFile(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<Form> plain = readPlainProject(bytes);
    const ProjectRead read = readProjectText(bytes);
    if (plain) {
        const ProjectRead positioned = readPositionedProject(bytes);
        fuzzCheck(positioned.form.has_value(), "what the plain reader takes, the positioned takes");
        fuzzCheck(sameDesign(*plain, *positioned.form) &&
                      plain->selected == positioned.form->selected &&
                      plain->revision == positioned.form->revision,
                  "the plain reader reads the positioned reader's form");
    }
    if (!read.form) {
        const ProjectFailure& f = read.failure;
        fuzzCheck(!f.message.empty(), "a refusal says what is wrong");
        int line = 1;
        size_t lineStart = 0;
        for (size_t i = 0; i < size && line < f.line; ++i)
            if (bytes[i] == '\n') ++line, lineStart = i + 1;
        fuzzCheck(f.line >= 1 && line == f.line, "the refusal's line is in the file");
        const size_t lineEnd = std::min(size, bytes.find('\n', lineStart));
        fuzzCheck(f.column >= 1 && static_cast<size_t>(f.column) <= lineEnd - lineStart + 1,
                  "the refusal's column is on its line");
        return 0;
    }
    const std::string written = writeProjectText(*read.form);
    const std::optional<Form> plainAgain = readPlainProject(written);
    fuzzCheck(plainAgain && sameDesign(*read.form, *plainAgain),
              "a project written is taken by the plain reader");
    const ProjectRead again = readPositionedProject(written);
    fuzzCheck(again.form.has_value(), "a project written reads back");
    fuzzCheck(sameDesign(*read.form, *again.form), "a project reads back as the same design");
    fuzzCheck(writeProjectText(*again.form) == written, "a project written again is the same file");
    return 0;
}
