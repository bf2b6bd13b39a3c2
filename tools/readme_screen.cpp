// The README's picture of the editing screen: the program on the headless
// backend, driven as a person would draw a small invoice (boxes, lines and
// texts), written as a PNG through the screen's colour registers, and the
// form written as File > Make PRG File writes it, for the printed page.
//   usage: readme_screen DATA-DIR OUT.png OUT.prg   (tools/readme_pictures.sh runs it)
#include <cstdio>

#include "codegen/clipper_writer.h"
#include "kit/data_files.h"
#include "kit/kit.h"
#include "shell/main_loop.h"
#include "shell/session.h"
#include "tests/support/input_script.h"

namespace {

// Tools 1 box, 2 circle, 3 line, 4 text, as the tool box stacks them.
void tool(int n) {
    headless::click(25, static_cast<int16>(45 + 50 * (n - 1)));
}
// A shape is started by one click and ended by the next. The new object is
// selected, and a click inside it would move it: Q selects nothing again.
void shape(int16 x0, int16 y0, int16 x1, int16 y1) {
    headless::click(x0, y0);
    headless::click(x1, y1);
    headless::key('q');
}
void text(int16 x, int16 y, const char* typed) {
    headless::click(x, y);
    headless::text(typed);
    headless::key(13);
    headless::key('q');
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "Usage: readme_screen DATA-DIR OUT.png OUT.prg\n");
        return 2;
    }
    headless::reset();
    kitSetDataDirectories({argv[1]});
    Session session;
    // The box tool is chosen at start.
    shape(90, 60, 600, 440);   // the sheet
    shape(110, 160, 580, 380); // the items
    tool(3);
    shape(110, 130, 580, 130);
    shape(450, 160, 450, 380);
    shape(110, 190, 580, 190);
    tool(4);
    text(120, 80, "INVOICE");
    text(420, 90, "No. 17");
    text(120, 170, "Item");
    text(470, 170, "Price");
    text(120, 200, "Paper");
    text(470, 200, "12.50");
    text(120, 230, "Toner");
    text(470, 230, "31.00");
    text(120, 400, "Total");
    text(470, 400, "43.50");
    headless::move(620, 470);
    int16 written = -1;
    headless::call([&] {
        written = kitSaveScreenPng(argv[2]);
        if (writeClipperProgram(session.editor.form, argv[3]) != ProgramWrite::written)
            written = -1;
    });
    headless::key(27);
    resetProgramState();
    programMain(session);
    if (written != 0)
        std::fprintf(stderr, "readme_screen: %s or %s not written\n", argv[2], argv[3]);
    return written == 0 ? 0 : 1;
}
