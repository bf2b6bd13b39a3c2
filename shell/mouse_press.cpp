// A mouse press that reached the main loop outside the menu bar: the right
// button selects in the page window; the left picks a tool or line style,
// resizes or moves the selection, or draws a new object.
#include "editor/page_geometry.h"
#include "editor/move_copy.h"
#include "editor/rendering.h"
#include "editor/resize.h"
#include "editor/selection.h"
#include "editor/tools.h"
#include "kit/kit.h"
#include "services/points_and_lines.h"
#include "services/screen_regions.h"
#include "shell/main_loop.h"

namespace {

// Gives false when nothing is selected, so pressInPage indexes the objects with form.selected only
// after a true answer. The press is converted to window coordinates before it is compared with
// pixelRect.
bool insideSelection(const Editor& editor, Point screen) {
    const FormObject* selected = editor.form.selection();
    if (!selected) return false;
    const Point p = toWindow(editor.view, screen);
    return pointInRect(pixelRect(editor.view, *selected), p.x, p.y);
}

void pressInPage(Editor& editor, Point screen) {
    if (insideSelection(editor, screen)) {
        const int selected = editor.form.selected;
        // Zero means the press is on no corner, so the object is moved as a whole.
        const int16 corner = cornerAt(editor.view, editor.form.objects[selected], screen);
        if (corner != 0)
            resizeObject(editor, selected, corner);
        else
            dragObject(editor, selected, DragMode::move, screen);
        redrawPage(editor);
    } else {
        // The old selection is dropped before tracking starts. The hide and show around selectLast
        // nest inside the pair in handleMousePress, so each hide needs its show.
        deselect(editor);
        trackShape(editor, screen);
        kitHideCursor();
        selectLast(editor);
        kitShowCursor();
    }
    kitTrackCursor(1);
}

} // namespace

// Only the exact value 2 takes the selecting path; 3, with both bits set, goes on to the tools,
// the line styles and the page, where the first hit wins.
void handleMousePress(Editor& editor, Point screen, uint16 buttons) {
    if (buttons == 2) {
        if (pointInRect(editor.view.window, screen.x, screen.y)) {
            kitHideCursor();
            editor.form.selected = selectAt(editor, screen);
            kitShowCursor();
        }
        return;
    }
    kitHideCursor();
    bool handled = false;
    constexpr Tool tools[] = {Tool::box, Tool::circle, Tool::line, Tool::text};
    for (Tool tool : tools) {
        if (handled) break;
        // The enumerator's value is the index, so the order of Tool and of toolRect must agree.
        if (pointInRect(screenLook.regions.toolRect[static_cast<int16>(tool)], screen.x, screen.y)) {
            selectTool(editor, tool);
            handled = true;
        }
    }
    if (!handled && pointInRect(screenLook.regions.paletteRect, screen.x, screen.y)) {
        pickLineStyle(editor, screen);
        handled = true;
    }
    if (!handled && pointInRect(editor.view.window, screen.x, screen.y)) pressInPage(editor, screen);
    kitShowCursor();
}
