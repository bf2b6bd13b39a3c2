// The form's object list and the editor's global state: appending, deleting,
// reordering and clearing objects, and the reset scenarios start from.
#include "editor/form_objects.h"

#include <cstdlib>

#include "editor/page_geometry.h"
#include "editor/rendering.h"
#include "editor/selection.h"
#include "editor/status_line.h"
#include "kit/kit.h"
#include "services/screen_helpers.h"

FontMetric fontMetrics[3] = {{"a", 0.0f, -1.0f}, {"b", 8.1f, 12.0f}, {"c", 0.0f, 0.0f}};

FormObject* objectHead = nullptr;
FormObject* objectTail = nullptr;
FormObject* selectedObject = nullptr;
int16 currentTool = 1;
int16 currentLineStyle = 1;
int16 currentFill = 1;
int16 currentFont = 0;
float defaultCharsPerInch = 3.0f;
float defaultPointSize = 20.0f;
int16 currentEmphasis = 0;
int16 gridSpacing = 10;
int16 gridHidden = 0;
int16 crossTicks = 1;
int16 orientation = 2;
Rect pageWindow = {70, 40, 634, 450};
InchRect viewRect = {0, 0, 8.5f, 11.0f};
InchRect pageRect = {0, 0, 8.5f, 11.0f};

void appendObject(FormObject* object) {
    if (!object) return;
    object->next = nullptr;
    object->prev = objectTail;
    if (objectTail)
        objectTail->next = object;
    else
        objectHead = object;
    objectTail = object;
}

static void unlink(FormObject* object) {
    if (object->next)
        object->next->prev = object->prev;
    else
        objectTail = object->prev;
    if (object->prev)
        object->prev->next = object->next;
    else
        objectHead = object->next;
    object->next = object->prev = nullptr;
}

static void freeObject(FormObject* object) {
    std::free(object->text);
    delete object;
}

void deleteSelected() {
    FormObject* victim = selectedObject;
    if (!victim) return;
    unlink(victim);
    selectedObject = nullptr;
    freeObject(victim);
    // The last object, not a neighbour, becomes the selection.
    selectLast();
}

void bringToFront() {
    FormObject* object = selectedObject;
    if (!object || object == objectTail) return;
    unlink(object);
    appendObject(object);
}

void freeAllObjects() {
    FormObject* object = objectHead;
    while (object) {
        FormObject* following = object->next; // read before the object is gone
        freeObject(object);
        object = following;
    }
    objectHead = objectTail = selectedObject = nullptr;
}

void clearAll() {
    if (!objectHead) return;
    freeAllObjects();
    kitHideCursor();
    moveCrosshair(0, 0);
    KitPort saved;
    kitSavePort(&saved);
    kitRasterOp(kitOpReplaceTransparent);
    coverRect(pageWindow);
    clearPort();
    drawGrid(gridSpacing);
    kitRestorePort(&saved);
    kitShowCursor();
}

void editorReset() {
    freeAllObjects();
    currentTool = 1;
    currentLineStyle = 1;
    currentFill = 1;
    currentFont = 0;
    defaultCharsPerInch = 3.0f;
    defaultPointSize = 20.0f;
    currentEmphasis = 0;
    gridSpacing = 10;
    gridHidden = 0;
    crossTicks = 1;
    orientation = 2;
    pageWindow = {70, 40, 634, 450};
    viewRect = {0, 0, 8.5f, 11.0f};
    pageRect = {0, 0, 8.5f, 11.0f};
    statusLineReset();
    laterEditorReset();
}
