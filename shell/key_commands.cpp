// The one-letter key commands of the main loop. Every key first sounds the
// bell; lower and upper case act alike.
#include <cctype>

#include "editor/form_objects.h"
#include "editor/move_copy.h"
#include "editor/rendering.h"
#include "editor/selection.h"
#include "editor/status_line.h"
#include "editor/view_commands.h"
#include "kit/dos_services.h"
#include "kit/kit.h"
#include "shell/main_loop.h"

namespace {

// Turns one key code into one editor action, redrawing the page here where the case asks for it.
// The keys that work at a place on the screen, K and Z, take the cursor position read when the
// command runs, not one handed over with the key event.
Point pointerPosition() {
    int16 x = 0, y = 0, buttons = 0;
    kitReadCursor(&x, &y, &buttons);
    return {x, y};
}

} // namespace

void runKeyCommand(Editor& editor, uint8 key) {
    dosBell();
    Form& form = editor.form;
    switch (std::toupper(key)) {
    case 'C':
        copySelected(editor);
        break;
    case 'D':
        // The selection is marked again only when deleteSelected returns true, but the page is
        // redrawn either way.
        if (deleteSelected(form)) markSelection(editor);
        redrawPage(editor);
        break;
    case 'E':
        if (!form.empty()) clearAll(editor);
        break;
    case 'F':
        showWholePage(editor);
        break;
    case 'G':
        editor.grid.hidden = !editor.grid.hidden;
        redrawPage(editor);
        break;
    case 'H':
        // The crosshair moves while crossTicks still has its old value; the main loop's next pass
        // moves it to the polled position again.
        moveCrosshair(editor, {0, 0});
        editor.crossTicks = !editor.crossTicks;
        break;
    case 'I':
        zoomIn(editor);
        break;
    case 'K':
        centreViewAt(editor, pointerPosition());
        break;
    case 'M':
        // With nothing selected the key ends here, with no centring and no redraw; T does the
        // same.
        if (!form.selection()) break;
        centreObject(editor, form.selected);
        redrawPage(editor);
        break;
    case 'O':
        zoomOut(editor);
        break;
    case 'Q':
        kitHideCursor();
        deselect(editor);
        kitShowCursor();
        break;
    case 'R':
        redrawPage(editor);
        break;
    case 'T':
        if (!form.selection()) break;
        bringToFront(form);
        redrawPage(editor);
        break;
    case 'Z':
        zoomToRect(editor, pointerPosition());
        break;
    default: // the bell was all
        break;
    }
}
