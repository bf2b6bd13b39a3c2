// Set-up and shut-down of the graphics screen (device query, open, display
// mode, close), handing the screen to the backend at poll and wait points, and
// the kit-wide reset used between test scenarios.
#include "kit/dos_services.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "kit/platform_internal.h"

namespace {

struct DisplayState {
    bool open = false;     // kitOpenGraphics succeeded
    bool graphics = false; // window shown in graphics mode
    int16 border = 0;
    BackendFrame frame; // what is handed over now
    BackendFrame last;  // what was handed over last time
    bool presentedOnce = false;
};
DisplayState screen;

bool sameFrame(const BackendFrame& a, const BackendFrame& b) {
    if (a.generation != b.generation || a.borderColour != b.borderColour ||
        a.cursorVisible != b.cursorVisible || a.pixels != b.pixels)
        return false;
    if (!a.cursorVisible) return true;
    return a.cursor == b.cursor && a.cursorX == b.cursorX && a.cursorY == b.cursorY;
}

} // namespace

bool kitGraphicsShown() {
    return screen.graphics;
}
int16 kitBorderColour() {
    return screen.border;
}
void kitSetBorderColour(int16 colour) {
    screen.border = static_cast<int16>(colour & 15);
}

void kitPresentScreen() {
    if (!screen.graphics) return;
    BackendFrame& frame = screen.frame;
    frame.pixels = kitScreenBitmap()->pixels;
    frame.palette = kitPaletteRegisters();
    frame.generation = kitScreenGeneration();
    frame.borderColour = screen.border;
    kitCursorFrame(&frame);
    if (screen.presentedOnce && sameFrame(frame, screen.last)) return;
    screen.last = frame;
    screen.presentedOnce = true;
    backendPresent(&frame);
}

bool kitScreenShown() {
    return !screen.graphics || !backendFrameHeld();
}

void kitPollInput(int waitMs) {
    kitPresentScreen();
    backendPump(waitMs);
    if (kitTakeQuitSignal()) kitFeedQuitRequest();
}

// What was drawn last before leaving graphics mode (the shut-down's hourglass
// and status text) is handed over once, so the window does not close on a
// picture older than the program's last drawing.
static void closeWindow() {
    if (!screen.graphics) return;
    kitPresentScreen();
    backendCloseWindow();
    screen.graphics = false;
}

int16 kitQueryDevice(int16 display) {
    return display == kitDisplayVga ? 0 : -1;
}

bool kitDisplayFound() {
    return backendHasDisplay();
}

int16 kitOpenGraphics(int16 display) {
    if (display != kitDisplayVga || !backendHasDisplay()) {
        kitRecordError(-1);
        return -1;
    }
    screen.open = true;
    kitWatchQuitSignals(true);
    return 0;
}

int16 kitSetDisplay(int16 mode) {
    if (mode == 256) {
        if (!screen.open) {
            kitRecordError(-1);
            return -1;
        }
        if (!screen.graphics) {
            if (!backendOpenWindow()) {
                kitRecordError(-1);
                return -1;
            }
            screen.graphics = true;
            screen.presentedOnce = false;
            kitLoadStandardPalette(); // as a switch to graphics mode does
        }
        return 0;
    }
    if (mode == 0) {
        closeWindow();
        return 0;
    }
    kitRecordError(-1);
    return -1;
}

void kitSetWindowTitle(const char* title) {
    backendSetTitle(title);
}

int16 kitCloseGraphics() {
    closeWindow();
    backendTone(0);
    backendConfinePointer(nullptr);
    screen.graphics = false;
    screen.open = false;
    kitWatchQuitSignals(false);
    return 0;
}

void kitDisplayReset() {
    if (screen.graphics) backendCloseWindow();
    kitWatchQuitSignals(false);
    screen = DisplayState{};
}

void kitReset() {
    kitDisplayReset();
    kitEventQueueReset();
    kitInputFeedReset();
    kitCursorReset();
    kitDosReset();
    backendTone(0);
    backendConfinePointer(nullptr);
    kitRasterReset();
}
