// A file manager runs this for every project it shows, so it reads the
// project and draws the page in memory and writes one file, nothing else.
#include "commands/thumbnail_command.h"

#include <string>

#include "kit/file_replace.h"
#include "print/page_thumbnail.h"
#include "commands/form_page.h"
#include "document/project_reader.h"

int thumbnailCommand(int argc, char** argv, std::FILE* out, std::FILE* err) {
    (void)out;
    if (argc != 5) {
        std::fprintf(err, "Usage: %s thumbnail FORM OUT.png SIZE\n", argc > 0 ? argv[0] : "");
        return 2;
    }
    const std::string form = argv[2], output = argv[3], sizeText = argv[4];
    // The tests run left to right: length and digits are settled before std::stoi sees the text,
    // so it can neither throw nor overflow. "12345" fails as too long, "-5" for its sign and "0"
    // as below 1, while "0064" is read as 64.
    if (sizeText.empty() || sizeText.size() > 4 ||
        sizeText.find_first_not_of("0123456789") != std::string::npos || std::stoi(sizeText) < 1 ||
        std::stoi(sizeText) > thumbnailLargest) {
        std::fprintf(err, "%s: SIZE is a number of pixels from 1 to %d\n", sizeText.c_str(),
                     thumbnailLargest);
        return 2;
    }
    const ProjectFile file = readProjectFile(form);
    if (!file.exists) {
        std::fprintf(err, "%s: no such project file\n", form.c_str());
        return 2;
    }
    if (!file.read.form) {
        std::fprintf(err, "%s\n", describeFailure(form, file.read.failure).c_str());
        return 2;
    }
    // The page is read back from the program the form makes, so a project that was read well can
    // still fail here; that too ends with status 2.
    const ProgramRead read = formPage(*file.read.form);
    if (const auto* failure = std::get_if<ReadFailure>(&read)) {
        std::fprintf(err, "%s: its page cannot be drawn: %s\n", form.c_str(),
                     failure->message.c_str());
        return 2;
    }
    PageFonts fonts;
    std::string png, error;
    // The fonts come first: when they do not open, the || skips the drawing.
    if (!fonts.open(error) ||
        !pageThumbnailPng(std::get<PrintedPage>(read), fonts, std::stoi(sizeText), png, error)) {
        std::fprintf(err, "%s: the thumbnail cannot be drawn: %s\n", output.c_str(), error.c_str());
        return 1;
    }
    // The output is first touched here, with the whole PNG in memory, so each return above leaves
    // it as it was.
    if (replaceFile(output.c_str(), png.data(), png.size()) != FileReplace::replaced) {
        std::fprintf(err, "%s: cannot be written\n", output.c_str());
        return 1;
    }
    return 0;
}
