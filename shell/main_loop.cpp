// The program's entry: start-up and its completion, the polling loop that
// sorts each event into a menu command, a key command, a mouse press or the
// quit request, and the orderly shut-down back to text mode.
#include "shell/main_loop.h"

#include "dialogs/dialog_box.h"
#include "dialogs/file_selector.h"
#include "editor/status_line.h"
#include "kit/kit.h"
#include "menus/command_dispatch.h"
#include "menus/menu_bar.h"
#include "services/event_source.h"
#include "services/screen_helpers.h"
#include "shell/startup.h"

int16 eventClass = classNothing;
int16 menuChoice = 0;
int16 itemChoice = 0;
int16 eventX = 0;
int16 eventY = 0;
uint8 eventKey = 0;
uint16 eventMask = 0x83;

namespace {

constexpr int16 kindPress = 1;
constexpr int16 kindRelease = 2;
constexpr int16 kindKey = 3;
constexpr int16 kindQuit = 5;

void wholeScreenPort() {
    kitMovePort(0, 0);
    kitPortSize(static_cast<int16>(screenRect.right - screenRect.left + 1),
                static_cast<int16>(screenRect.bottom - screenRect.top + 1));
}

// What every pass starts from, whatever the last command left behind.
void resetDrawingState() {
    if (screenPort != nullptr) kitSetPort(screenPort);
    kitSetFont(nullptr);
    kitPenSize(1, 1);
    wholeScreenPort();
    kitShowCursor();
}

} // namespace

int16 classifyEvent(const Event* e) {
    if (e->kind & evMousePress) return kindPress;
    if (e->kind & evMouseRelease) return kindRelease;
    if (e->key == 3 || e->key == 27) return kindQuit;
    return kindKey;
}

int16 pollEvent(uint16 mask) {
    eventClass = classNothing;
    const int16 got = nextEvent(0, &currentEvent);
    eventX = currentEvent.x;
    eventY = currentEvent.y;
    // An empty poll would classify as a key with code 0; it is no command.
    if (got == 0) return 0;
    switch (classifyEvent(&currentEvent)) {
    case kindPress:
        if ((mask & 0x01) && pointInRect(menuBarRect, eventX, eventY))
            trackMenus(); // sets the menu class when an item is chosen
        else
            eventClass = classMouse;
        break;
    case kindKey:
        if (mask & 0x02) {
            eventClass = classKey;
            eventKey = static_cast<uint8>(currentEvent.key & 0xFF);
        }
        break;
    case kindQuit:
        if (mask & 0x80) eventClass = classQuit;
        break;
    default: // a release alone is no command
        break;
    }
    return got;
}

void completeStartUp() {
    kitSetFont(nullptr);
    wholeScreenPort();
    drawMenuBar();
    Rect portRect;
    kitScreenRect(&portRect);
    computeMessageLayout(&portRect);
    computeFileLayout(&portRect);
    allocateSaveUnder();
}

int programMain() {
    startUp();
    completeStartUp();
    eventMask = 0x83;
    do {
        resetDrawingState();
        const int16 got = pollEvent(eventMask);
        moveCrosshair(eventX, eventY);
        showCoordinates(eventX, eventY);
        if (got == 0) continue;
        switch (eventClass) {
        case classMenu:
            dispatchMenuCommand();
            break;
        case classKey:
            runKeyCommand(eventKey);
            break;
        case classMouse:
            handleMousePress(eventX, eventY, currentEvent.buttons);
            break;
        default:
            break;
        }
    } while (eventClass != classQuit);

    kitCursorShape(kitCursorHourglass);
    showStatus("Wait..............");
    kitStopInput();
    kitStopEvents();
    kitSetDisplay(0);
    return kitCloseGraphics();
}
