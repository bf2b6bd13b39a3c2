// The command table and the running of a chosen command. The editor's
// handlers are editor/editor_commands.h's and view_commands.h's; About, File
// and Help are file_commands.cpp's.
#include "menus/command_table.h"

#include <cctype>

#include "editor/editor_commands.h"
#include "editor/view_commands.h"
#include "kit/dos_services.h"
#include "menus/file_commands.h"
#include "menus/print_menu.h"
#include "menus/project_menu.h"

namespace {

// An editor operation as a command: it never ends the program.
template <void (*editorCommand)(Editor&)> CommandResult onEditor(CommandContext& context) {
    // The editor function is a template argument, not a captured value, so each instantiation is
    // an ordinary function whose address fits Command::run and can stand in a constexpr table.
    editorCommand(context.editor);
    return CommandResult::carryOn;
}

// One that opens boxes.
template <void (*editorCommand)(Editor&, DialogState&)>
CommandResult withBoxes(CommandContext& context) {
    editorCommand(context.editor, context.dialogs);
    return CommandResult::carryOn;
}

bool always(const CommandContext&) {
    return true;
}
bool never(const CommandContext&) {
    return false;
}
bool inProject(const CommandContext& context) {
    return context.project != nullptr;
}

// The menus on the bar, left to right.
constexpr int16 aboutMenu = 0, fileMenu = 1, editMenu = 2, viewMenu = 3, textMenu = 4,
                databaseMenu = 5, helpMenu = 6;

// Labels are drawn exactly as stored, blanks included: they set the slot
// widths. The View items redraw the page once more after their operation and
// Center Object redraws even with nothing selected; their keys do neither, so
// those keys are commands of their own. A key with modifiers reads
// {'Z', true, true} for Ctrl+Shift+Z; a rule of one's own over the context
// says when a row can be chosen.
constexpr Command commands[] = {
    {"about.program", {aboutMenu, " About RovavoRoro "}, {}, always, aboutProgram},
    {"about.maker", {aboutMenu, " About Tassenby-Merrow "}, {}, always, aboutMaker},
    {"file.openProject", {fileMenu, " Open Project ... "}, {}, inProject, openProject},
    {"file.saveProject", {fileMenu, " Save Project "}, {}, inProject, saveProject},
    {"file.saveProjectAs", {fileMenu, " Save Project As... "}, {}, inProject, saveProjectAs},
    {"file.pageSetup", {fileMenu, " Page Setup ... "}, {}, always, pageSetup},
    {"file.makePrg", {fileMenu, " Make PRG File ... "}, {}, always, makePrgFile},
    {"file.readPcx", {fileMenu, " Read PCX File ... "}, {}, never, nullptr},
    {"file.exit", {fileMenu, " Exit "}, {}, always, exitProgram},
    {"edit.delete", {editMenu, " Delete "}, {'D'}, always, onEditor<editDelete>},
    {"edit.copy", {editMenu, " Copy "}, {'C'}, always, onEditor<editCopy>},
    {"edit.grid", {editMenu, " Grid ... "}, {}, always, withBoxes<editGrid>},
    {"edit.clearAll", {editMenu, " Clear All "}, {'E'}, always, onEditor<editClearAll>},
    {"edit.deselectAll", {editMenu, " Deselect All "}, {'Q'}, always, onEditor<editDeselect>},
    {"edit.shade", {editMenu, " Shade ... "}, {}, never, nullptr},
    {"view.zoomIn", {viewMenu, " Zoom In "}, {}, always, onEditor<viewZoomIn>},
    {"view.zoomOut", {viewMenu, " Zoom Out "}, {}, always, onEditor<viewZoomOut>},
    {"view.redraw", {viewMenu, " Redraw "}, {'R'}, always, onEditor<viewRedraw>},
    {"view.centerObject", {viewMenu, " Center Object "}, {}, always, onEditor<viewCentreObject>},
    {"view.normalPage", {viewMenu, " Normal Page "}, {}, always, onEditor<viewWholePage>},
    {"text.fonts", {textMenu, " Fonts ..."}, {}, always, withBoxes<textFonts>},
    {"text.bold", {textMenu, " Bold "}, {}, never, nullptr},
    {"text.underline", {textMenu, " Underline "}, {}, never, nullptr},
    {"text.italic", {textMenu, " Italic "}, {}, never, nullptr},
    {"database.open", {databaseMenu, " Open... "}, {}, always, withBoxes<databaseOpen>},
    {"help.contents", {helpMenu, " Contents ..."}, {}, always, helpContents},

    {"key.zoomIn", {}, {'I'}, always, onEditor<zoomIn>},
    {"key.zoomOut", {}, {'O'}, always, onEditor<zoomOut>},
    {"key.wholePage", {}, {'F'}, always, onEditor<showWholePage>},
    {"key.centreObject", {}, {'M'}, always, onEditor<centreSelection>},
    {"key.grid", {}, {'G'}, always, onEditor<toggleGrid>},
    {"key.crossHair", {}, {'H'}, always, onEditor<toggleCrossTicks>},
    {"key.centreAtPointer", {}, {'K'}, always, onEditor<centreViewAtPointer>},
    {"key.toFront", {}, {'T'}, always, onEditor<bringSelectionToFront>},
    {"key.zoomToRect", {}, {'Z'}, always, onEditor<zoomToRectAtPointer>},
    {"project.undo", {}, {'Z', true, false}, inProject, undoCommand},
    {"project.redo", {}, {'Y', true, false}, inProject, redoCommand},
    {"project.redoShifted", {}, {'Z', true, true}, inProject, redoCommand},
    {"project.print", {}, {'P', true, false}, inProject, printToPrinter},
};

constexpr uint16 shiftHeld = 0x03; // either Shift key in the keyboard flags

} // namespace

bool keyRuns(const CommandKey& key, uint16 code, uint16 shiftFlags) {
    if (key.letter == 0) return false;
    if (!key.ctrl) return code < 256 && std::toupper(code) == key.letter;
    const bool shifted = (shiftFlags & shiftHeld) != 0;
    return code == static_cast<uint16>(key.letter - '@') && shifted == key.shift;
}

// The span views the static table itself, so it stays valid for the whole run and its length
// follows the entries.
std::span<const Command> commandTable() {
    return commands;
}

// Compares the characters, not the pointers; the match is exact, case included.
const Command* commandNamed(std::string_view name) {
    for (const Command& c : commands)
        if (name == c.name) return &c;
    return nullptr;
}

const Command* commandForKey(uint16 code, uint16 shiftFlags) {
    for (const Command& c : commands)
        if (keyRuns(c.key, code, shiftFlags)) return &c;
    return nullptr;
}

bool commandEnabled(const Command& command, const CommandContext& context) {
    return command.run != nullptr && command.enabled(context);
}

CommandResult runCommand(const Command& command, CommandContext& context) {
    if (!commandEnabled(command, context)) return CommandResult::carryOn;
    return command.run(context);
}

CommandResult runKeyCommand(uint16 code, uint16 shiftFlags, CommandContext& context) {
    dosBell();
    const Command* command = commandForKey(code, shiftFlags);
    return command ? runCommand(*command, context) : CommandResult::carryOn;
}
