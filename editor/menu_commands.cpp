// The Edit, View, Text and Database menus: each handler takes the chosen item
// and runs the editor operation that its key in the main loop also runs.
// Dimmed items can never be chosen; the handlers ignore them all the same.
#include "editor/menu_commands.h"

#include <cstring>

#include "dialogs/dialog_box.h"
#include "editor/form_objects.h"
#include "editor/move_copy.h"
#include "editor/port_helpers.h"
#include "editor/rendering.h"
#include "editor/selection.h"
#include "editor/view_commands.h"
#include "kit/kit.h"

namespace {

// The leading digits as a decimal number cut to 16 bits (none gives 0). A
// long answer wraps instead of overflowing; above 32767 it turns negative,
// which hides the grid.
int16 gridValue(const char* text) {
    uint16 value = 0;
    for (const char* c = text; *c >= '0' && *c <= '9'; ++c)
        value = static_cast<uint16>(value * 10u + static_cast<uint16>(*c - '0'));
    return static_cast<int16>(value);
}

// The field edits its buffer in place, so it works on a copy: Cancel leaves
// the spacing, the grid and the remembered answer as they were.
void gridCommand() {
    char answer[sizeof gridAnswer];
    std::memcpy(answer, gridAnswer, sizeof answer);
    if (!accepted(runDialog(DialogKind::kindDigits, "Enter grid spacing (0=off):", answer))) return;
    std::memcpy(gridAnswer, answer, sizeof gridAnswer);
    gridAnswer[sizeof gridAnswer - 1] = '\0';
    gridSpacing = gridValue(gridAnswer);
    gridHidden = gridSpacing <= 0 ? 1 : 0;
    redrawPage(objectHead);
}

// The file selector over the page; what is chosen in it is not used.
void chooseFile(char* pattern, size_t size, const char* wildcard, const char* prompt) {
    std::memset(pattern, 0, size);
    std::strcpy(pattern, wildcard);
    runDialog(DialogKind::kindFile, prompt, pattern);
}

} // namespace

void editCommand(int16 item) {
    editorPort::KeptPort kept;
    switch (item) {
    case 0:
        if (deleteSelected()) markSelection();
        redrawPage(objectHead);
        break;
    case 1:
        if (selectedObject) copySelected();
        break;
    case 2:
        gridCommand();
        break;
    case 3:
        clearAll();
        break;
    case 4:
        kitHideCursor();
        deselect();
        kitShowCursor();
        break;
    default: // Shade is dimmed
        break;
    }
}

void viewCommand(int16 item) {
    if (item < 0 || item > 4) return; // not an item: no redraw either
    editorPort::KeptPort kept;
    switch (item) {
    case 0:
        zoomIn();
        break;
    case 1:
        zoomOut();
        break;
    case 2: // the redraw alone
        break;
    case 3:
        centreObject(selectedObject);
        break;
    case 4:
        showWholePage();
        break;
    default:
        break;
    }
    redrawPage(objectHead);
}

void textCommand(int16 item) {
    // The chosen file is not used: new texts keep the first font.
    if (item == 0) chooseFile(fontPattern, sizeof fontPattern, "*.fnt", "Font (.FNT) files");
    // Bold, Underline and Italic are dimmed.
}

void databaseCommand(int16 item) {
    if (item == 0) chooseFile(dataPattern, sizeof dataPattern, "*.dbf", "Font (.DBF) files");
}
