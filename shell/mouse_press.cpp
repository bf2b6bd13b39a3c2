// A mouse press that reached the main loop outside the menu bar: the right
// button selects in the page window; the left picks a tool or line style,
// resizes or moves the selection, or draws a new object.
#include "editor/form_objects.h"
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

bool insideSelection(int16 x, int16 y) {
    if (selectedObject == nullptr) return false;
    const Rect pix = {selectedObject->pixLeft, selectedObject->pixTop, selectedObject->pixRight,
                      selectedObject->pixBottom};
    return pointInRect(pix, static_cast<int16>(x - pageWindow.left),
                       static_cast<int16>(y - pageWindow.top));
}

void pressInPage(int16 x, int16 y) {
    if (insideSelection(x, y)) {
        const int16 corner = cornerAt(selectedObject, x, y);
        if (corner != 0)
            resizeObject(selectedObject, corner);
        else
            dragObject(selectedObject, dragMove, x, y);
        redrawPage(objectHead);
    } else {
        deselect();
        trackShape(nullptr, x, y);
        kitHideCursor();
        selectLast();
        kitShowCursor();
    }
    kitTrackCursor(1);
}

} // namespace

void handleMousePress(int16 x, int16 y, uint16 buttons) {
    if (buttons == 2) {
        if (pointInRect(pageWindow, x, y)) {
            kitHideCursor();
            selectedObject = selectAt(x, y);
            kitShowCursor();
        }
        return;
    }
    kitHideCursor();
    bool handled = false;
    for (int16 tool = 1; tool <= 4 && !handled; ++tool) {
        if (pointInRect(screenLook.regions.toolRect[tool], x, y)) {
            selectTool(tool);
            handled = true;
        }
    }
    if (!handled && pointInRect(screenLook.regions.paletteRect, x, y)) {
        pickLineStyle(x, y);
        handled = true;
    }
    if (!handled && pointInRect(pageWindow, x, y)) pressInPage(x, y);
    kitShowCursor();
}
