// The commands of the About, File and Help menus.
#include "menus/file_commands.h"

#include <cstdio>
#include <optional>
#include <string>

#include "codegen/clipper_writer.h"
#include "dialogs/dialog_box.h"
#include "dialogs/document_viewer.h"
#include "editor/page_frame.h"
#include "editor/rendering.h"
#include "kit/data_files.h"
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

// Page Setup's answer as an orientation: 2 is portrait, any other landscape.
Orientation answeredOrientation(const char* text) {
    return pageSetupValue(text) == 2 ? Orientation::portrait : Orientation::landscape;
}

// The document viewer over the editing screen; it covers part of the page
// window, so the form is drawn again when it closes.
void showDocument(CommandContext& context, const char* name) {
    const std::string path = kitDataPath(name);
    std::optional<DocumentViewer> viewer = loadDocument(context.dialogs, path.c_str(), viewerTitle);
    if (!viewer) return; // the viewer said why
    runViewer(context.dialogs, *viewer);
    redrawPage(context.editor);
}

} // namespace

CommandResult pageSetup(CommandContext& context) {
    // Cancel keeps the orientation; the typed text stays in the buffer.
    if (!accepted(runDialog(context.dialogs, DialogKind::kindDigits,
                            "Page setup: Landscape=1, Portrait=2:", context.pageSetupAnswer)))
        return CommandResult::carryOn;
    changeOrientation(context.editor, answeredOrientation(context.pageSetupAnswer));
    drawPageFrame(context.editor);
    return CommandResult::carryOn;
}

// A file that cannot be created, a failed write, or a form that cannot be
// written is reported and the user is back at the form: the form lives only in
// memory, and an older test3.prg stays as it was.
CommandResult makePrgFile(CommandContext& context) {
    // runDialog shows the buffer as the box's second line; it wants a 79-byte buffer.
    char name[79];
    std::snprintf(name, sizeof name, "%s", programFileName);
    switch (writeClipperProgram(context.editor.form, programFileName, context.programClock)) {
    case ProgramWrite::written:
        runDialog(context.dialogs, DialogKind::kindMessage, "TEST3.PRG written (DEMO).", nullptr);
        break;
    case ProgramWrite::cannotCreate:
        runDialog(context.dialogs, DialogKind::kindMessage, "Can't create file:", name);
        break;
    case ProgramWrite::cannotWrite:
        runDialog(context.dialogs, DialogKind::kindMessage, "Can't write file:", name);
        break;
    case ProgramWrite::positionNotFinite: {
        char notWritten[79] = "test3.prg not written";
        runDialog(context.dialogs, DialogKind::kindMessage, "An object's position is invalid.",
                  notWritten);
        break;
    }
    }
    return CommandResult::carryOn;
}

CommandResult exitProgram(CommandContext& context) {
    return accepted(runDialog(context.dialogs, DialogKind::kindConfirm, "Ok to leave ZERERIR demo?",
                              nullptr))
               ? CommandResult::quit
               : CommandResult::carryOn;
}

CommandResult helpContents(CommandContext& context) {
    showDocument(context, "vrnhelp.doc");
    return CommandResult::carryOn;
}

CommandResult aboutProgram(CommandContext& context) {
    showDocument(context, "vrndemo.doc");
    return CommandResult::carryOn;
}

CommandResult aboutMaker(CommandContext& context) {
    showMakerBox(context.dialogs);
    return CommandResult::carryOn;
}
