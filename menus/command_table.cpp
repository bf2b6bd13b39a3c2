// The command table and the dispatch of a chosen item. The Edit, View, Text
// and Database commands are the editor's (editor/menu_commands.h); About,
// File and Help are file_commands.cpp's.
#include "menus/command_table.h"

#include "editor/menu_commands.h"

namespace {

// An editor command as a menu command: it never ends the program.
template <void (*editorCommand)(Editor&)> CommandResult onEditor(CommandContext& context) {
    // The editor function is a template argument, not a captured value, so each instantiation is
    // an ordinary function whose address fits Command::run and can stand in a constexpr table.
    editorCommand(context.editor);
    return CommandResult::carryOn;
}

using enum MenuItem;
// A typed null for entries without a handler; runCommand tests for it before calling.
constexpr CommandResult (*dimmed)(CommandContext&) = nullptr;

// Texts are drawn exactly as stored, blanks included: they set the slot widths.
constexpr Command commands[] = {
    {aboutProgram, "about.program", 0, " About RovavoRoro ", true, ::aboutProgram},
    {aboutMaker, "about.maker", 0, " About Tassenby-Merrow ", true, ::aboutMaker},
    {fileOpenProject, "file.openProject", 1, " Open Project ... ", false, dimmed},
    {fileSaveProject, "file.saveProject", 1, " Save Project ", false, dimmed},
    {fileSaveProjectAs, "file.saveProjectAs", 1, " Save Project As... ", false, dimmed},
    {filePageSetup, "file.pageSetup", 1, " Page Setup ... ", true, pageSetup},
    {fileMakePrg, "file.makePrg", 1, " Make PRG File ... ", true, makePrgFile},
    {fileReadPcx, "file.readPcx", 1, " Read PCX File ... ", false, dimmed},
    {fileExit, "file.exit", 1, " Exit ", true, exitProgram},
    {editDelete, "edit.delete", 2, " Delete ", true, onEditor<::editDelete>},
    {editCopy, "edit.copy", 2, " Copy ", true, onEditor<::editCopy>},
    {editGrid, "edit.grid", 2, " Grid ... ", true, onEditor<::editGrid>},
    {editClearAll, "edit.clearAll", 2, " Clear All ", true, onEditor<::editClearAll>},
    {editDeselectAll, "edit.deselectAll", 2, " Deselect All ", true, onEditor<editDeselect>},
    {editShade, "edit.shade", 2, " Shade ... ", false, dimmed},
    {viewZoomIn, "view.zoomIn", 3, " Zoom In ", true, onEditor<::viewZoomIn>},
    {viewZoomOut, "view.zoomOut", 3, " Zoom Out ", true, onEditor<::viewZoomOut>},
    {viewRedraw, "view.redraw", 3, " Redraw ", true, onEditor<::viewRedraw>},
    {viewCenterObject, "view.centerObject", 3, " Center Object ", true,
     onEditor<viewCentreObject>},
    {viewNormalPage, "view.normalPage", 3, " Normal Page ", true, onEditor<viewWholePage>},
    {textFonts, "text.fonts", 4, " Fonts ...", true, onEditor<::textFonts>},
    {textBold, "text.bold", 4, " Bold ", false, dimmed},
    {textUnderline, "text.underline", 4, " Underline ", false, dimmed},
    {textItalic, "text.italic", 4, " Italic ", false, dimmed},
    {databaseOpen, "database.open", 5, " Open... ", true, onEditor<::databaseOpen>},
    {helpContents, "help.contents", 6, " Contents ...", true, ::helpContents},
};

} // namespace

// The span views the static table itself, so it stays valid for the whole run and its length
// follows the entries.
std::span<const Command> commandTable() {
    return commands;
}

// Searches by the item field, so the table need not follow the order of the enum. The reference
// points into the static table.
const Command& commandFor(MenuItem item) {
    for (const Command& c : commands)
        if (c.item == item) return c;
    // A new MenuItem needs a table entry too: without one it would get the first entry, and
    // runCommand would open the About document for it.
    return commands[0]; // every item has its entry
}

// Compares the characters, not the pointers; the match is exact, case included.
const Command* commandNamed(std::string_view name) {
    for (const Command& c : commands)
        if (name == c.name) return &c;
    return nullptr;
}

// Dimmed entries count as well, since they take up a slot in the pull-down. Menu 2, position 2
// passes Delete (0) and Copy (1) and returns Grid. A negative position, or one past the menu's
// end, gives null.
const Command* commandAt(int16 menu, int16 position) {
    int16 seen = 0;
    for (const Command& c : commands) {
        if (c.menu != menu) continue;
        if (seen++ == position) return &c;
    }
    return nullptr;
}

// The inverse of commandAt: viewRedraw is in menu 3 behind Zoom In and Zoom Out, so it gives 2.
int16 commandPosition(MenuItem item) {
    const int16 menu = commandFor(item).menu;
    int16 position = 0;
    for (const Command& c : commands) {
        // Stops before counting the item itself, which makes the first of a menu 0.
        if (c.item == item) break;
        if (c.menu == menu) ++position;
    }
    return position;
}

CommandResult runCommand(MenuItem item, CommandContext& context) {
    const Command& c = commandFor(item);
    // Checked here as well as in the menu, so a command reached by name or item obeys the dimming
    // too.
    if (!c.enabled || c.run == nullptr) return CommandResult::carryOn;
    return c.run(context);
}
