// The program's commands, each once: its name, the menu item that shows it and
// the key that runs it (a command may have either or both), when it can be
// chosen, and its handler. The menu bar, the dimming of items, menu tracking
// and the key commands all read this table; a chosen command travels as a
// reference to its row from the press to the handler.
#pragma once

#include <span>
#include <string_view>

#include "codegen/clipper_writer.h"
#include "dialogs/dialog_state.h"
#include "editor/editor_state.h"
#include "kit/kit_types.h"

struct Project;
struct PrinterJobs;

// What the commands work on: the editor, the boxes' state, what the File
// commands keep, and the project, if the program was started on one.
struct CommandContext {
    Editor& editor;
    DialogState& dialogs;
    char* pageSetupAnswer;           // 80 bytes, kept from one Page Setup to the next
    LocalTimeSource programClock;    // the creation time written into test3.prg
    Project* project = nullptr;      // none: the project commands are dimmed
    PrinterJobs* printing = nullptr; // the print box's and the print job's threads
};

enum class CommandResult : int16 { carryOn, quit };

// The item a command shows: its menu on the bar (0 the first) and its label,
// drawn exactly as it stands, blanks included. A command without a label has
// no item.
struct MenuPlace {
    int16 menu = -1;
    const char* label = nullptr;
};

// The key that runs a command. Without Ctrl the letter runs it in either case
// and Shift is not looked at; with Ctrl it is the letter's control code (26 for
// Ctrl+Z), with Shift held exactly when `shift` says.
struct CommandKey {
    char letter = 0; // upper case; 0 for no key
    bool ctrl = false;
    bool shift = false;
};

// Whether a command can be chosen now: a menu shows it dimmed otherwise, and
// its key only sounds the bell.
using EnabledRule = bool (*)(const CommandContext& context);
using CommandHandler = CommandResult (*)(CommandContext& context);

struct Command {
    const char* name; // "view.zoomIn"
    MenuPlace item;
    CommandKey key;
    EnabledRule enabled;
    CommandHandler run; // null only for a command that is never enabled
};

// Every command; each menu's items in the order it shows them.
std::span<const Command> commandTable();
// The command of that name; null when there is none.
const Command* commandNamed(std::string_view name);
// Whether a key event (its character code and the keyboard flags that came
// with it) is `key`.
bool keyRuns(const CommandKey& key, uint16 code, uint16 shiftFlags);
// The command a key runs, `code` the key's character code and `shiftFlags`
// the keyboard flags that came with it; null when there is none.
const Command* commandForKey(uint16 code, uint16 shiftFlags);
bool commandEnabled(const Command& command, const CommandContext& context);
// Runs a command that can be chosen now; any other does nothing.
CommandResult runCommand(const Command& command, CommandContext& context);
// A key command: the bell first, whatever the key, then the command it runs,
// if it has one.
CommandResult runKeyCommand(uint16 code, uint16 shiftFlags, CommandContext& context);
