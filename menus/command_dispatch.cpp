// The menu command dispatcher and the handlers of the About, File and Help
// menus. A handler ends the program only by setting the quit class, so the
// main loop shuts down in its one orderly way.
#include <cstdlib>

#include "codegen/clipper_writer.h"
#include "dialogs/dialog_box.h"
#include "dialogs/document_viewer.h"
#include "editor/form_objects.h"
#include "editor/menu_commands.h"
#include "editor/page_geometry.h"
#include "editor/rendering.h"
#include "menus/command_dispatch.h"
#include "menus/maker_box.h"
#include "shell/main_loop.h"

// Kept from one use to the next, so the box shows the previous answer.
char pageSetupAnswer[80] = "1";

namespace {

constexpr const char* viewerTitle = "VARNOK FORM 3.0 Demo Version 3.0a";

// Leading digits as a decimal number (none gives 0); anything above 2 is
// portrait, so the value saturates there instead of overflowing.
int16 pageSetupValue(const char* text) {
    int16 value = 0;
    for (const char* c = text; *c >= '0' && *c <= '9'; ++c) {
        value = static_cast<int16>(value * 10 + (*c - '0'));
        if (value > 2) return 2;
    }
    return value;
}

void pageSetup() {
    // Cancel keeps the orientation; the typed text stays in the buffer.
    if (runDialog(kindDigits, "Page setup: Landscape=1, Portrait=2:", pageSetupAnswer) != 1) return;
    setOrientation(pageSetupValue(pageSetupAnswer));
    drawPageFrame();
}

void exitCommand() {
    if (runDialog(kindConfirm, "Ok to leave ZERERIR demo?", nullptr) == 1) eventClass = classQuit;
}

// The document viewer over the editing screen; it covers part of the page
// window, so the form is drawn again when it closes.
void showDocument(const char* path) {
    if (loadDocument(path, viewerTitle) != 0) return; // the viewer said why
    runViewer();
    std::free(docText);
    docText = nullptr;
    redrawPage(objectHead);
}

} // namespace

void dispatchMenuCommand() {
    switch (menuChoice) {
    case 0:
        aboutCommand();
        break;
    case 1:
        fileCommand();
        break;
    case 2:
        editCommand();
        break;
    case 3:
        viewCommand();
        break;
    case 4:
        textCommand();
        break;
    case 5:
        databaseCommand();
        break;
    case 6:
        helpCommand();
        break;
    default:
        break;
    }
}

void fileCommand() {
    switch (itemChoice) {
    case 3:
        pageSetup();
        break;
    case 4:
        writeClipperProgram();
        break;
    case 6:
        exitCommand();
        break;
    default: // Open, Save, Save As and Read PCX are dimmed: nothing to do
        break;
    }
}

void helpCommand() {
    showDocument("vrnhelp.doc");
}

void aboutCommand() {
    if (itemChoice == 0)
        showDocument("vrndemo.doc");
    else if (itemChoice == 1)
        showMakerBox();
}
