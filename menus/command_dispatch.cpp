// The menu command dispatcher and the handlers of the About, File and Help
// menus. A handler ends the program only by returning the wish to quit, so
// the main loop shuts down in its one orderly way.
#include <cstdio>
#include <optional>

#include "codegen/clipper_writer.h"
#include "dialogs/dialog_box.h"
#include "dialogs/document_viewer.h"
#include "editor/form_objects.h"
#include "editor/menu_commands.h"
#include "editor/page_frame.h"
#include "editor/rendering.h"
#include "menus/command_dispatch.h"
#include "menus/maker_box.h"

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
    if (!accepted(runDialog(DialogKind::kindDigits,
                            "Page setup: Landscape=1, Portrait=2:", pageSetupAnswer)))
        return;
    changeOrientation(pageSetupValue(pageSetupAnswer));
    drawPageFrame();
}

// A file that cannot be created, a failed write, or a form that cannot be
// written is reported and the user is back at the form: the form lives only in
// memory, and an older test3.prg stays as it was.
void makeProgramFile() {
    // runDialog shows the buffer as the box's second line; it wants a 79-byte buffer.
    char name[79];
    std::snprintf(name, sizeof name, "%s", programFileName);
    switch (writeClipperProgram(objectHead, orientation, programFileName)) {
    case ProgramWrite::written:
        runDialog(DialogKind::kindMessage, "TEST3.PRG written (DEMO).", nullptr);
        break;
    case ProgramWrite::cannotCreate:
        runDialog(DialogKind::kindMessage, "Can't create file:", name);
        break;
    case ProgramWrite::cannotWrite:
        runDialog(DialogKind::kindMessage, "Can't write file:", name);
        break;
    case ProgramWrite::positionNotFinite: {
        char notWritten[79] = "test3.prg not written";
        runDialog(DialogKind::kindMessage, "An object's position is invalid.", notWritten);
        break;
    }
    }
}

int16 exitCommand() {
    return accepted(runDialog(DialogKind::kindConfirm, "Ok to leave ZERERIR demo?", nullptr)) ? 1
                                                                                              : 0;
}

// The document viewer over the editing screen; it covers part of the page
// window, so the form is drawn again when it closes.
void showDocument(const char* path) {
    std::optional<DocumentViewer> viewer = loadDocument(path, viewerTitle);
    if (!viewer) return; // the viewer said why
    runViewer(*viewer);
    redrawPage(objectHead);
}

} // namespace

int16 dispatchMenuCommand(int16 menu, int16 item) {
    switch (menu) {
    case 0:
        aboutCommand(item);
        break;
    case 1:
        return fileCommand(item);
    case 2:
        editCommand(item);
        break;
    case 3:
        viewCommand(item);
        break;
    case 4:
        textCommand(item);
        break;
    case 5:
        databaseCommand(item);
        break;
    case 6:
        helpCommand();
        break;
    default:
        break;
    }
    return 0;
}

int16 fileCommand(int16 item) {
    switch (item) {
    case 3:
        pageSetup();
        break;
    case 4:
        makeProgramFile();
        break;
    case 6:
        return exitCommand();
    default: // Open, Save, Save As and Read PCX are dimmed: nothing to do
        break;
    }
    return 0;
}

void helpCommand() {
    showDocument("vrnhelp.doc");
}

void aboutCommand(int16 item) {
    if (item == 0)
        showDocument("vrndemo.doc");
    else if (item == 1)
        showMakerBox();
}
