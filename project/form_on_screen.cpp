#include "project/form_on_screen.h"

#include <utility>

#include "editor/page_frame.h"
#include "editor/rendering.h"
#include "editor/selection.h"
#include "kit/kit.h"

void showForm(Editor& editor, Form form) {
    kitHideCursor();
    deselect(editor);
    const bool turned = form.orientation != editor.form.orientation;
    editor.form = std::move(form);
    editor.form.selected = noSelection;
    if (turned) {
        // The orientation brings its page and the view of the whole of it.
        editor.view = wholePageView(editor.form.orientation);
        drawModeCell(editor.form.orientation);
        drawPageFrame(editor);
    }
    redrawPage(editor);
    kitShowCursor();
}
