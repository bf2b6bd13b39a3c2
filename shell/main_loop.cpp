// The program's entry: start-up and its completion, the polling loop that
// sorts each event into a menu command, a key command, a mouse press or the
// quit request, and the orderly shut-down back to text mode.
#include "shell/main_loop.h"

#include <cstdio>

#include "dialogs/dialog_box.h"
#include "dialogs/file_selector.h"
#include "editor/status_line.h"
#include "kit/kit.h"
#include "menus/command_dispatch.h"
#include "menus/menu_bar.h"
#include "services/event_source.h"
#include "services/port_cover.h"
#include "services/points_and_lines.h"
#include "services/screen_regions.h"
#include "shell/pass_check.h"
#include "shell/startup.h"

namespace {

// Names the pass for the drawing-state check.
void describePass(char* out, size_t size, int16 got) {
    if (got == 0) {
        std::snprintf(out, size, "a pass without an event (pointer at %d, %d)", eventX, eventY);
        return;
    }
    switch (eventClass) {
    case classMenu:
        std::snprintf(out, size, "menu command %d, item %d", menuChoice, itemChoice);
        break;
    case classKey:
        std::snprintf(out, size, "key command %d ('%c')", eventKey,
                      eventKey >= 32 && eventKey < 127 ? eventKey : '?');
        break;
    case classMouse:
        std::snprintf(out, size, "mouse press at (%d, %d), buttons %d", eventX, eventY,
                      currentEvent.buttons);
        break;
    default:
        std::snprintf(out, size, "an event that is no command (kind 0x%02X at %d, %d)",
                      currentEvent.kind, eventX, eventY);
        break;
    }
}

} // namespace

int16 pollEvent(uint16 mask) {
    eventClass = classNothing;
    const int16 got = nextEvent(0, &currentEvent);
    eventX = currentEvent.x;
    eventY = currentEvent.y;
    // An empty poll would classify as a key with code 0; it is no command.
    if (got == 0) return 0;
    switch (classifyEvent(&currentEvent)) {
    case EventKind::press:
        if ((mask & 0x01) && pointInRect(menuBarRect, eventX, eventY)) {
            const MenuPick pick = trackMenus();
            if (pick.menu >= 0) {
                eventClass = classMenu;
                menuChoice = pick.menu;
                itemChoice = pick.item;
                // Where the pointer let go of the item.
                eventX = currentEvent.x;
                eventY = currentEvent.y;
            }
        } else {
            eventClass = classMouse;
        }
        break;
    case EventKind::key:
        if (mask & 0x02) {
            eventClass = classKey;
            eventKey = static_cast<uint8>(currentEvent.key & 0xFF);
        }
        break;
    case EventKind::quitKey:
        if (mask & 0x80) eventClass = classQuit;
        break;
    default: // a release alone is no command
        break;
    }
    return got;
}

void completeStartUp() {
    kitSetFont(nullptr);
    kitPenSize(1, 1);
    coverScreen();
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
        kitShowCursor(); // showing a shown cursor changes nothing
        PassStart start;
        passBegin(&start);
        const int16 got = pollEvent(eventMask);
        char what[96];
        describePass(what, sizeof what, got); // before the command can change the class
        moveCrosshair(eventX, eventY);
        showCoordinates(eventX, eventY);
        switch (got != 0 ? eventClass : classNothing) {
        case classMenu:
            if (dispatchMenuCommand(menuChoice, itemChoice)) eventClass = classQuit;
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
        passEnd(&start, what);
    } while (eventClass != classQuit);

    kitCursorShape(kitCursorHourglass);
    showStatus("Wait..............");
    kitStopInput();
    kitStopEvents();
    kitSetDisplay(0);
    return kitCloseGraphics();
}
