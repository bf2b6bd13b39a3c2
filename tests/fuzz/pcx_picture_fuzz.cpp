// The title picture's reader and decoder on any file: both routines answer 0
// or 1, the caller's port comes back unchanged, and nothing is drawn off the
// screen (the sanitizers watch the line buffer and the screen bitmap).
#include <cstdio>
#include <string>

#include "kit/kit.h"
#include "shell/pcx_picture.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_targets.h"

int fuzzPcxPicture(const uint8_t* data, size_t size) {
    static const std::string path = fuzzScratchDirectory() + "/in.pcx";
    static const bool opened = [] {
        fuzzResetProgram();
        return kitOpenGraphics(kitDisplayVga) == 0 && kitSetDisplay(256) == 0;
    }();
    fuzzCheck(opened, "the headless screen opens");

    std::FILE* f = std::fopen(path.c_str(), "wb");
    fuzzCheck(f != nullptr, "the scratch file can be written");
    const bool written = size == 0 || std::fwrite(data, 1, size, f) == size;
    fuzzCheck(std::fclose(f) == 0 && written, "the scratch file is written");

    PcxPalette palette{};
    uint8 header[128];
    const int16 read = readPcxPalette(path.c_str(), header, &palette);
    fuzzCheck(read == 0 || read == 1, "readPcxPalette answers 0 or 1");

    // The resolution fields (bytes 12 to 15) are never read by the program;
    // here they place the picture, often far enough out that most lines clip
    // away, which keeps the runs short. An odd byte 13 uses the port instead.
    FuzzBytes at(size > 12 ? data + 12 : data, size > 12 ? size - 12 : 0);
    const int16 left = static_cast<int16>(static_cast<int8_t>(at.byte()) * 6);
    const bool wholePort = (at.byte() & 1) != 0;
    const int16 top = static_cast<int16>(static_cast<int8_t>(at.byte()) * 4);
    const Rect dest = {left, top, static_cast<int16>(left + 100), static_cast<int16>(top + 100)};

    KitPort port;
    kitInitPort(&port);
    kitMovePort(static_cast<int16>(left / 4), static_cast<int16>(top / 4));
    KitPort before;
    kitSavePort(&before);
    const int16 shown = showPcxFile(path.c_str(), wholePort ? nullptr : &dest);
    fuzzCheck(shown == 0 || shown == 1, "showPcxFile answers 0 or 1");
    fuzzCheck(kitGetPort() == &port, "the caller's port is current again");
    KitPort after;
    kitSavePort(&after);
    fuzzCheck(kitSamePort(&before, &after) != 0, "the caller's port settings are unchanged");
    return 0;
}
