// The keys a project adds: undo and redo. Ctrl+letter comes as the letter's
// control code; Shift shows only in the keyboard flags.
#include "editor/editor_state.h"
#include "kit/dos_services.h"
#include "project/project_session.h"
#include "shell/main_loop.h"

namespace {

constexpr uint8 ctrlY = 25;
constexpr uint8 ctrlZ = 26;
constexpr uint16 eitherShift = 0x03; // the BIOS flags' right and left Shift

} // namespace

bool runProjectKey(Project& project, Editor& editor, uint8 key, uint16 shiftFlags) {
    if (key != ctrlY && key != ctrlZ) return false;
    const bool redo = key == ctrlY || (shiftFlags & eitherShift) != 0;
    // Nothing left to take back or bring back: the bell, as for a refused key.
    if (!(redo ? redoInEditor(project, editor) : undoInEditor(project, editor))) dosBell();
    return true;
}
