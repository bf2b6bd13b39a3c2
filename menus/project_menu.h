// The commands a project adds: File > Open Project..., Save Project and
// Save Project As..., and the undo and redo keys. The table enables them
// only in a project (context.project set).
#pragma once

#include "menus/command_table.h"

CommandResult openProject(CommandContext& context);
CommandResult saveProject(CommandContext& context);
CommandResult saveProjectAs(CommandContext& context);
CommandResult undoCommand(CommandContext& context);
CommandResult redoCommand(CommandContext& context);
