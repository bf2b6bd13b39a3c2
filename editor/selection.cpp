// The one selected object: finding the object under a right-button press
// (stepping down through stacked objects), its corner zones, and moving the
// selection marks when the selection changes.
#include "editor/selection.h"

#include "editor/rendering.h"
#include "editor/status_line.h"
#include "kit/kit.h"
#include "services/port_cover.h"
#include "services/points_and_lines.h"
#include "services/palette_colours.h"

namespace {

bool hits(const View& view, const FormObject& o, Point window) {
    return pointInRect(pixelRect(view, o), window.x, window.y);
}

// Objects are drawn in index order, so counting down meets the topmost first. A start of -1, which
// steppingHit passes when object 0 is selected, skips the loop and gives noSelection.
int firstHitFrom(const Form& form, const View& view, int start, Point window) {
    for (int i = start; i >= 0; --i)
        if (hits(view, form.objects[i], window)) return i;
    return noSelection;
}

void toggleMarks(const Editor& editor) {
    if (const FormObject* selected = editor.form.selection())
        drawSelectionMarks(editor.view, *selected, markColour);
}

} // namespace

// With objects 0, 1 and 2 stacked under the pointer and 2 selected, the search finds 1; with 1
// selected it finds 0; with 0 selected nothing lies below, and the second search comes round to 2.
int steppingHit(const Form& form, const View& view, Point window) {
    if (form.selected == noSelection) return firstHitFrom(form, view, form.lastIndex(), window);
    // Start below the present selection so repeated presses step downward.
    const int found = firstHitFrom(form, view, form.selected - 1, window);
    // This search takes in the selected object as well, so a press where it lies alone finds it
    // again.
    return found != noSelection ? found : firstHitFrom(form, view, form.lastIndex(), window);
}

Corner cornerAt(const View& view, const FormObject& object, Point screen) {
    const Point p = toWindow(view, screen);
    // The zones are exactly the painted marks.
    const Rect pixels = pixelRect(view, object);
    const int16 mw = markSize(static_cast<int16>(pixels.right - pixels.left));
    const int16 mh = markSize(static_cast<int16>(pixels.bottom - pixels.top));
    // Left and top are tested first, so they win where the zones of a small object overlap. With
    // left at 100 and a mark of 5, x up to 104 counts; with right at 200, x from 196 on.
    if (p.x < pixels.left + mw) {
        if (p.y < pixels.top + mh) return Corner::topLeft;
        if (p.y > pixels.bottom - mh) return Corner::bottomLeft;
    }
    if (p.x > pixels.right - mw) {
        if (p.y < pixels.top + mh) return Corner::topRight;
        if (p.y > pixels.bottom - mh) return Corner::bottomRight;
    }
    return Corner::none;
}

// The form's selected index is only read here. On return the screen already shows the new state,
// so the caller stores the index without toggling the marks again, which would wipe them out.
int selectAt(Editor& editor, Point screen) {
    const Point p = toWindow(editor.view, screen);
    KitPort saved;
    kitSavePort(&saved);
    coverRect(editor.view.window);
    // The old marks go before the search. If the search comes back to the same object, the drawing
    // below puts its marks back.
    if (editor.form.selection()) {
        kitRasterOp(kitOpXorTransparent);
        toggleMarks(editor);
    }
    const int found = steppingHit(editor.form, editor.view, p);
    if (found != noSelection) {
        kitRasterOp(kitOpXorTransparent);
        drawSelectionMarks(editor.view, editor.form.objects[found], markColour);
        kitPenColour(inkColour);
        showStatus(editor.statusLine, "Object Selected.");
    } else {
        kitPenColour(inkColour);
        showStatus(editor.statusLine, "Nothing Selected");
    }
    kitRestorePort(&saved);
    return found;
}

// Exclusive-or makes this a toggle: a second call with the same selection removes the marks.
// Without a selection nothing is drawn.
void markSelection(const Editor& editor) {
    KitPort saved;
    kitSavePort(&saved);
    kitRasterOp(kitOpXorTransparent);
    toggleMarks(editor);
    kitRestorePort(&saved);
}

void selectLast(Editor& editor) {
    markSelection(editor); // exclusive-or: the old marks go
    editor.form.selected = editor.form.empty() ? noSelection : editor.form.lastIndex();
    markSelection(editor);
}

void deselect(Editor& editor) {
    if (!editor.form.selection()) return;
    KitPort saved;
    kitSavePort(&saved);
    kitRasterOp(kitOpXorTransparent);
    // The marks must go while the index is still set, because toggleMarks finds the object through
    // the selection.
    toggleMarks(editor);
    editor.form.selected = noSelection;
    kitRestorePort(&saved);
}
