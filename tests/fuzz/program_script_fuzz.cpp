// The whole program on the headless backend under any script of pointer
// moves, button presses and releases, keys and waits, followed by a way out
// of every modal box. The program must come back from its main loop: a crash,
// a stop through exit, or a loop that no way out ends is a finding.
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "shell/main_loop.h"
#include "shell/session.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_targets.h"
#include "tests/support/input_script.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t maxSteps = 300;

void touch(const fs::path& file, size_t bytes) {
    std::ofstream(file, std::ios::binary) << std::string(bytes, 'x');
}

// The documents of Help and About; the title picture is left out, as it only
// costs time here (the picture has a target of its own). For the file
// selector of Text > Fonts (*.fnt) and Database > Open (*.dbf): more matching
// files than its list has rows, in both cases and with names that need an
// alias, files that do not match, subdirectories to walk into and out of,
// one with too many entries to list, and files older than DOS dates.
void prepareDirectory(const fs::path& dir) {
    fs::create_directories(dir);
    for (const char* doc : {"vrnhelp.doc", "vrndemo.doc"})
        fs::copy_file(fs::path(fuzzDataDirectory()) / doc, dir / doc,
                      fs::copy_options::overwrite_existing);
    for (int i = 0; i < 30; ++i) {
        const std::string n = std::to_string(i);
        touch(dir / ("FONT" + n + ".FNT"), 10 + 97 * i);
        touch(dir / ("table" + n + ".dbf"), 3 + 1000 * i);
    }
    for (const char* name : {"Mixed.Fnt", "a long font name.fnt", "ZZ.FNT", "AA.DBF", "notes.txt",
                             "README", "font.fnt.bak"})
        touch(dir / name, 42);
    for (const char* sub : {"FONTS", "DATA", "deeper.dir", "Empty"}) {
        fs::create_directories(dir / sub);
        if (std::string(sub) != "Empty") {
            touch(dir / sub / "INSIDE.FNT", 7);
            touch(dir / sub / "inside.dbf", 9);
        }
    }
    fs::create_directories(dir / "FONTS" / "MORE");
    touch(dir / "FONTS" / "MORE" / "LAST.FNT", 1);
    // A directory that *.fnt lists as a row of its own, holding more entries
    // than one listing may ("Too Many Files!!").
    fs::create_directories(dir / "MANY.FNT");
    for (int i = 0; i < 2731; ++i)
        touch(dir / "MANY.FNT" / ("F" + std::to_string(i) + ".FNT"), 0);
    // Changed before DOS dates begin (1 June 1975, 31 December 1979).
    for (const auto& [name, when] : {std::pair{"1975.FNT", 170870400}, {"1979.DBF", 315446400}}) {
        touch(dir / name, 12);
        const timespec times[2] = {{when, 0}, {when, 0}};
        utimensat(AT_FDCWD, (dir / name).c_str(), times, 0);
    }
}

// Esc ends the main loop and cancels the editor's loops, the right button
// cancels them too, Enter answers a box, Ctrl+C closes the viewer, and the
// file selector's Cancel (which no key reaches) is pressed.
void wayOut() {
    for (int round = 0; round < 4; ++round) {
        headless::release();
        headless::key(keyEscape);
        headless::press(2);
        headless::release();
        headless::key(keyEnter);
        headless::key(keyCtrlC);
        headless::click(403, 386);
    }
}

} // namespace

int fuzzProgramScript(const uint8_t* data, size_t size) {
    static const fs::path dir = fs::path(fuzzScratchDirectory()) / "program";
    static const bool prepared = (prepareDirectory(dir), true);
    (void)prepared;
    InDirectory inside(dir.string());

    headless::reset();
    FuzzBytes in(data, size);
    int16 x = 320, y = 240;
    for (size_t i = 0; i < maxSteps && !in.empty(); ++i) {
        const uint8_t op = in.byte();
        switch (op % 8) {
        case 0: // a move relative to the last point, as hands move a mouse
            x = static_cast<int16>((x + static_cast<int8_t>(in.byte()) * 2 + 640) % 640);
            y = static_cast<int16>((y + static_cast<int8_t>(in.byte()) * 2 + 480) % 480);
            headless::move(x, y);
            break;
        case 1: // a jump anywhere
            x = static_cast<int16>(in.word() % 640);
            y = static_cast<int16>(in.word() % 480);
            headless::move(x, y);
            break;
        case 2:
            headless::press((in.byte() & 1) != 0 ? 2 : 1);
            break;
        case 3:
            headless::release();
            break;
        case 4:
            headless::key(in.byte());
            break;
        case 5:
            headless::key((op & 0x80) != 0 ? 0xE0 : 0, in.byte());
            break;
        case 6:
            headless::wait(in.byte() % 32);
            break;
        default:
            headless::click(x, y, (op & 0x80) != 0 ? 2 : 1);
            break;
        }
    }
    wayOut();
    fuzzResetProgram();
    Session session;
    const int status = programMain(session);
    fuzzCheck(status == 0, "the program ends normally");
    fuzzResetProgram(); // what this run allocated is freed in this run
    return 0;
}
