/*
 * Writes the form as program text into a memory stream and returns what the program reader makes
 * of that text.
 */
#include "commands/form_page.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "codegen/clipper_writer.h"

ProgramRead formPage(const Form& form) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* text = open_memstream(&buffer, &size);
    if (text == nullptr) return ReadFailure{0, 0, "no memory for the program"};
    // The creation time is only a comment; nothing of it is printed.
    const std::tm created{};
    const bool failed = writeClipperText(text, form, &created) != 0;
    // The close makes buffer and size final, so it must come before the copy below.
    std::fclose(text);
    const std::string program(buffer, size);
    std::free(buffer);
    if (failed) return ReadFailure{0, 0, "no memory for the program"};
    return readPrintProgram(program);
}
