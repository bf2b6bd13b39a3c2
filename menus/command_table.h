// The menu commands, each once: its item, its name, the menu and label it is
// shown under, whether it can be chosen, and what runs it. The menu bar, the
// dimming of items and the dispatch of a chosen item all read this table.
#pragma once

#include <span>
#include <string_view>

#include "codegen/clipper_writer.h"
#include "editor/editor_state.h"
#include "kit/kit_types.h"

enum class MenuItem : int16 {
    aboutProgram,
    aboutMaker,
    fileOpenProject,
    fileSaveProject,
    fileSaveProjectAs,
    filePageSetup,
    fileMakePrg,
    fileReadPcx,
    fileExit,
    editDelete,
    editCopy,
    editGrid,
    editClearAll,
    editDeselectAll,
    editShade,
    viewZoomIn,
    viewZoomOut,
    viewRedraw,
    viewCenterObject,
    viewNormalPage,
    textFonts,
    textBold,
    textUnderline,
    textItalic,
    databaseOpen,
    helpContents,
};

// What the commands work on: the editor and what the File commands keep.
struct CommandContext {
    Editor& editor;
    char* pageSetupAnswer;         // 80 bytes, kept from one Page Setup to the next
    LocalTimeSource programClock;  // the creation time written into test3.prg
};

enum class CommandResult : int16 { carryOn, quit };

struct Command {
    MenuItem item;
    const char* name;  // "view.zoomIn"
    int16 menu;        // its menu on the bar, 0 the first
    const char* label; // drawn exactly as it stands, blanks included
    bool enabled;      // dimmed items cannot be chosen
    CommandResult (*run)(CommandContext& context);
};

// Every command, menu by menu, each menu's in the order it shows them.
std::span<const Command> commandTable();
const Command& commandFor(MenuItem item);
// The command of that name; null when there is none.
const Command* commandNamed(std::string_view name);
// The command at a position of a menu, as tracking reports a choice; null
// when there is none.
const Command* commandAt(int16 menu, int16 position);
// Where a command stands in its menu, 0 the first.
int16 commandPosition(MenuItem item);
// Runs an enabled command; a dimmed one does nothing.
CommandResult runCommand(MenuItem item, CommandContext& context);

// The handlers of the About, File and Help menus (file_commands.cpp).
CommandResult aboutProgram(CommandContext& context);
CommandResult aboutMaker(CommandContext& context);
CommandResult pageSetup(CommandContext& context);
CommandResult makePrgFile(CommandContext& context);
CommandResult exitProgram(CommandContext& context);
CommandResult helpContents(CommandContext& context);
