// The one selected object: finding the object under a right-button press
// (stepping down through stacked objects), its corner zones, and moving the
// selection marks when the selection changes.
#include "editor/selection.h"

#include "editor/rendering.h"
#include "editor/status_line.h"
#include "kit/kit.h"
#include "services/port_cover.h"
#include "services/points_and_lines.h"

int16 cornerAt(const FormObject* object, int16 x, int16 y) {
    if (!object) return 0;
    x = static_cast<int16>(x - pageWindow.left);
    y = static_cast<int16>(y - pageWindow.top);
    // The zones are exactly the painted marks.
    const int16 mw = markSize(static_cast<int16>(object->pixRight - object->pixLeft));
    const int16 mh = markSize(static_cast<int16>(object->pixBottom - object->pixTop));
    if (x < object->pixLeft + mw) {
        if (y < object->pixTop + mh) return 1;
        if (y > object->pixBottom - mh) return 2;
    }
    if (x > object->pixRight - mw) {
        if (y < object->pixTop + mh) return 3;
        if (y > object->pixBottom - mh) return 4;
    }
    return 0;
}

static bool hits(const FormObject* o, int16 x, int16 y) {
    return pointInRect({o->pixLeft, o->pixTop, o->pixRight, o->pixBottom}, x, y);
}

static FormObject* firstHitFrom(FormObject* start, int16 x, int16 y) {
    for (FormObject* o = start; o; o = o->prev)
        if (hits(o, x, y)) return o;
    return nullptr;
}

FormObject* selectAt(int16 x, int16 y) {
    x = static_cast<int16>(x - pageWindow.left);
    y = static_cast<int16>(y - pageWindow.top);
    KitPort saved;
    kitSavePort(&saved);
    coverRect(pageWindow);
    FormObject* start = objectTail;
    bool secondPass = false;
    if (selectedObject) {
        kitRasterOp(kitOpXorTransparent);
        drawSelectionMarks(selectedObject, 11);
        // Start below the present selection so repeated presses step downward.
        start = selectedObject->prev;
        secondPass = true;
    }
    FormObject* found = firstHitFrom(start, x, y);
    if (!found && secondPass) found = firstHitFrom(objectTail, x, y);
    if (found) {
        kitRasterOp(kitOpXorTransparent);
        drawSelectionMarks(found, 11);
        kitPenColour(8);
        showStatus("Object Selected.");
    } else {
        kitPenColour(8);
        showStatus("Nothing Selected");
    }
    kitRestorePort(&saved);
    return found;
}

void markSelection() {
    KitPort saved;
    kitSavePort(&saved);
    kitRasterOp(kitOpXorTransparent);
    if (selectedObject) drawSelectionMarks(selectedObject, 11);
    kitRestorePort(&saved);
}

void selectLast() {
    markSelection(); // exclusive-or: the old marks go
    selectedObject = objectTail;
    markSelection();
}

void deselect() {
    if (!selectedObject) return;
    KitPort saved;
    kitSavePort(&saved);
    kitRasterOp(kitOpXorTransparent);
    drawSelectionMarks(selectedObject, 11);
    selectedObject = nullptr;
    kitRestorePort(&saved);
}
