// The editor's commands of the menus and the keys: each frames an editor
// operation the way its menu item or key runs it.
#include "editor/editor_commands.h"

#include <cstring>

#include "dialogs/dialog_box.h"
#include "editor/form_objects.h"
#include "editor/kept_port.h"
#include "editor/move_copy.h"
#include "editor/rendering.h"
#include "editor/selection.h"
#include "editor/status_line.h"
#include "editor/view_commands.h"
#include "kit/kit.h"
#include "services/points_and_lines.h"
#include "services/port_cover.h"
#include "services/tick_delay.h"
#include "services/bell.h"

namespace {

// The leading digits as a decimal number cut to 16 bits (none gives 0). A
// long answer wraps instead of overflowing; above 32767 it turns negative,
// which hides the grid.
int16 gridValue(const char* text) {
    uint16 value = 0;
    for (const char* c = text; *c >= '0' && *c <= '9'; ++c)
        value = static_cast<uint16>(value * 10u + static_cast<uint16>(*c - '0'));
    return static_cast<int16>(value);
}

// The file selector over the page, starting from the wildcard.
void chooseFile(DialogState& dialogs, char* pattern, size_t size, const char* wildcard,
                const char* prompt) {
    std::memset(pattern, 0, size);
    std::strcpy(pattern, wildcard);
    runDialog(dialogs, DialogKind::kindFile, prompt, pattern);
}

// A View command: the port kept and the page drawn again at the end.
template <typename Change> void viewChange(Editor& editor, Change change) {
    KeptPort kept;
    change();
    redrawPage(editor);
}

Point pointerPosition() {
    int16 x = 0, y = 0, buttons = 0;
    kitReadCursor(&x, &y, &buttons);
    return {x, y};
}

} // namespace

void editDelete(Editor& editor) {
    KeptPort kept;
    if (deleteSelected(editor.form)) markSelection(editor);
    redrawPage(editor);
}

void editCopy(Editor& editor) {
    KeptPort kept;
    if (editor.form.selection()) copySelected(editor);
}

// The field edits its buffer in place, so it works on a copy: Cancel leaves
// the spacing, the grid and the remembered answer as they were.
void editGrid(Editor& editor, DialogState& dialogs) {
    KeptPort kept;
    char answer[sizeof editor.gridAnswer];
    std::memcpy(answer, editor.gridAnswer, sizeof answer);
    if (!accepted(
            runDialog(dialogs, DialogKind::kindDigits, "Enter grid spacing (0=off):", answer)))
        return;
    std::memcpy(editor.gridAnswer, answer, sizeof editor.gridAnswer);
    editor.gridAnswer[sizeof editor.gridAnswer - 1] = '\0';
    editor.grid.spacing = gridValue(editor.gridAnswer);
    editor.grid.hidden = editor.grid.spacing <= 0;
    redrawPage(editor);
}

void editClearAll(Editor& editor) {
    KeptPort kept;
    clearAll(editor);
}

void editDeselect(Editor& editor) {
    KeptPort kept;
    kitHideCursor();
    deselect(editor);
    kitShowCursor();
}

void viewZoomIn(Editor& editor) {
    viewChange(editor, [&] { zoomIn(editor); });
}

void viewZoomOut(Editor& editor) {
    viewChange(editor, [&] { zoomOut(editor); });
}

void viewRedraw(Editor& editor) {
    viewChange(editor, [] {});
}

void viewCentreObject(Editor& editor) {
    viewChange(editor, [&] { centreObject(editor, editor.form.selected); });
}

void viewWholePage(Editor& editor) {
    viewChange(editor, [&] { showWholePage(editor); });
}

// The chosen file is not used: new texts keep the first font.
void textFonts(Editor& editor, DialogState& dialogs) {
    chooseFile(dialogs, editor.fontSearchPattern, sizeof editor.fontSearchPattern, "*.fnt",
               "Font (.FNT) files");
}

void databaseOpen(Editor& editor, DialogState& dialogs) {
    chooseFile(dialogs, editor.dataSearchPattern, sizeof editor.dataSearchPattern, "*.dbf",
               "Font (.DBF) files");
}

void toggleGrid(Editor& editor) {
    editor.grid.hidden = !editor.grid.hidden;
    redrawPage(editor);
}

// The cross-hair goes first, so it is not taken off later in the other style.
void toggleCrossTicks(Editor& editor) {
    moveCrosshair(editor, {0, 0});
    editor.crossTicks = !editor.crossTicks;
}

void centreSelection(Editor& editor) {
    if (!editor.form.selection()) return;
    centreObject(editor, editor.form.selected);
    redrawPage(editor);
}

void bringSelectionToFront(Editor& editor) {
    if (!editor.form.selection()) return;
    bringToFront(editor.form);
    redrawPage(editor);
}

void centreViewAtPointer(Editor& editor) {
    centreViewAt(editor, pointerPosition());
}

void zoomToRectAtPointer(Editor& editor) {
    zoomToRect(editor, pointerPosition());
}
