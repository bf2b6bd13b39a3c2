// The one way out when the graphics screen cannot go on: back to text mode,
// say what went wrong and what the kit last recorded, and exit.
#include "services/fatal_error.h"

#include <cstdlib>

#include "kit/dos_services.h"
#include "kit/kit.h"

namespace {

const char* messageFor(int16 code) {
    switch (code) {
    case -100:
        return "Image save buffer too small (not enough memory)";
    case -101:
        return "Graphics driver not loaded";
    case -102:
        return "Graphics card not present (or unsupported)";
    case -103:
        return "Not Enough Memory!";
    case -104:
        return "Unable to load file";
    case -105:
        return "No mouse or serial port detected";
    case -106:
        return "User initiated abort";
    case -107:
        return "FATAL SIGNAL: hangup";
    case -108:
        return "FATAL SIGNAL: interrupt (rubout)";
    case -109:
        return "FATAL SIGNAL: software termination signal from kill";
    case -110:
        return "FATAL SIGNAL: quit (ASCII FS)";
    case -111:
        return "FATAL SIGNAL: bus error";
    case -112:
        return "FATAL SIGNAL: segmentation violation";
    case -113:
        return "FATAL SIGNAL: unknown type";
    default:
        return "Unknown Error";
    }
}

} // namespace

void fatalError(int16 code, const char* fileName) {
    // Input and events stop before the display is switched, and the messages come after it, so
    // that they land on the text screen.
    kitStopInput();
    kitStopEvents();
    kitSetDisplay(0);

    // Codes are negative but shown without the sign: -104 prints as #104.
    dosPrintErr("\n\n VadaZevidaza DEMO: Abormal End Error #%d\n", std::abs(int{code}));
    const char* detail = (code == -104 && fileName != nullptr) ? fileName : "";
    dosPrintErr("    %s %s\n", messageFor(code), detail);

    // The exit status follows the kit's pending error, not `code`: 0 when none is recorded, 8
    // otherwise.
    const int16 pending = kitTakeError();
    if (pending == 0) {
        dosPrintOut("\n End of run, no errors");
        dosExit(0);
    }
    // One number holds two parts, the low seven bits and the rest: 300 prints as 2/44, since 2 *
    // 128 + 44 = 300.
    dosPrintErr("\nQueryError Error#%d:  %d/%d", int{pending}, pending >> 7, pending & 0x7F);
    dosExit(8);
}
