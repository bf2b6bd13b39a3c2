// The commands of the About, File and Help menus. A command ends the program
// only by returning the wish to quit, so the main loop shuts down in its one
// orderly way.
#pragma once

#include "menus/command_table.h"

CommandResult aboutProgram(CommandContext& context);
CommandResult aboutMaker(CommandContext& context);
CommandResult pageSetup(CommandContext& context);
CommandResult makePrgFile(CommandContext& context);
CommandResult exitProgram(CommandContext& context);
CommandResult helpContents(CommandContext& context);
