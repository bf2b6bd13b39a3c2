#include "project/form_on_screen.h"

#include <utility>

#include "editor/page_frame.h"
#include "editor/rendering.h"
#include "editor/selection.h"
#include "kit/kit.h"

void changeFormOnScreen(Editor& editor, const std::function<void(Form&)>& change) {
    kitHideCursor();
    deselect(editor);
    const Orientation was = editor.form.orientation;
    change(editor.form);
    designChanged(editor.form);
    editor.form.selected = noSelection;
    if (editor.form.orientation != was) {
        // The orientation brings its page and the view of the whole of it.
        editor.view = wholePageView(editor.form.orientation);
        drawModeCell(editor.form.orientation);
        drawPageFrame(editor);
    }
    redrawPage(editor);
    kitShowCursor();
}

void showForm(Editor& editor, Form form) {
    changeFormOnScreen(editor, [&](Form& shown) {
        const std::uint64_t revision = shown.revision;
        shown = std::move(form);
        shown.revision = revision; // moved on by the caller's change
    });
}
