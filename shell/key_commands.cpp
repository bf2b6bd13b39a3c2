// The one-letter key commands of the main loop. Every key first sounds the
// bell; lower and upper case act alike.
#include <cctype>

#include "editor/form_objects.h"
#include "editor/move_copy.h"
#include "editor/rendering.h"
#include "editor/selection.h"
#include "editor/status_line.h"
#include "editor/view_commands.h"
#include "kit/dos_services.h"
#include "kit/kit.h"
#include "shell/main_loop.h"

namespace {

Point pointerPosition() {
    int16 x = 0, y = 0, buttons = 0;
    kitReadCursor(&x, &y, &buttons);
    return {x, y};
}

} // namespace

void runKeyCommand(uint8 key) {
    dosBell();
    switch (std::toupper(key)) {
    case 'C':
        copySelected();
        break;
    case 'D':
        if (deleteSelected()) markSelection();
        redrawPage(objectHead);
        break;
    case 'E':
        if (objectHead != nullptr) clearAll();
        break;
    case 'F':
        showWholePage();
        break;
    case 'G':
        gridHidden = gridHidden ? 0 : 1;
        redrawPage(objectHead);
        break;
    case 'H':
        moveCrosshair(0, 0);
        crossTicks = crossTicks ? 0 : 1;
        break;
    case 'I':
        zoomIn();
        break;
    case 'K': {
        const Point p = pointerPosition();
        centreViewAt(p.x, p.y);
        break;
    }
    case 'M':
        if (selectedObject == nullptr) break;
        centreObject(selectedObject);
        redrawPage(objectHead);
        break;
    case 'O':
        zoomOut();
        break;
    case 'Q':
        kitHideCursor();
        deselect();
        kitShowCursor();
        break;
    case 'R':
        redrawPage(objectHead);
        break;
    case 'T':
        if (selectedObject == nullptr) break;
        bringToFront();
        redrawPage(objectHead);
        break;
    case 'Z': {
        const Point p = pointerPosition();
        zoomToRect(p.x, p.y);
        break;
    }
    default: // the bell was all
        break;
    }
}
