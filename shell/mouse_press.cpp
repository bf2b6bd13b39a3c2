// A mouse press that reached the main loop outside the menu bar.
#include "shell/mouse_press.h"

#include "editor/page_geometry.h"
#include "editor/move_copy.h"
#include "editor/rendering.h"
#include "editor/resize.h"
#include "editor/selection.h"
#include "editor/shape_tracking.h"
#include "editor/style_palette.h"
#include "editor/tool_box.h"
#include "kit/kit.h"
#include "services/points_and_lines.h"
#include "services/screen_regions.h"

namespace {

bool insideSelection(const Editor& editor, Point screen) {
    const FormObject* selected = editor.form.selection();
    if (!selected) return false;
    const Point p = toWindow(editor.view, screen);
    return pointInRect(pixelRect(editor.view, *selected), p.x, p.y);
}

void pressInPage(Editor& editor, Point screen) {
    if (insideSelection(editor, screen)) {
        const int selected = editor.form.selected;
        const Corner corner = cornerAt(editor.view, editor.form.objects[selected], screen);
        if (corner != Corner::none)
            resizeObject(editor, selected, corner);
        else
            dragObject(editor, selected, DragMode::move, screen);
        redrawPage(editor);
    } else {
        deselect(editor);
        trackShape(editor, screen);
        kitHideCursor();
        selectLast(editor);
        kitShowCursor();
    }
    kitTrackCursor(1);
}

} // namespace

void handleMousePress(Editor& editor, Point screen, uint16 buttons) {
    if (onlyButton(buttons, MouseButton::right)) {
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
        if (pointInRect(screenLook.regions.toolRect[static_cast<int16>(tool)], screen.x,
                        screen.y)) {
            selectTool(editor, tool);
            handled = true;
        }
    }
    if (!handled && pointInRect(screenLook.regions.paletteRect, screen.x, screen.y)) {
        pickLineStyle(editor, screen);
        handled = true;
    }
    if (!handled && pointInRect(editor.view.window, screen.x, screen.y))
        pressInPage(editor, screen);
    kitShowCursor();
}
