// The form's object list and the editor's global state: appending, deleting,
// reordering and freeing objects. Nothing here draws.
#include "editor/form_objects.h"

#include <cstdlib>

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

int16 deleteSelected() {
    FormObject* victim = selectedObject;
    if (!victim) return 0;
    unlink(victim);
    freeObject(victim);
    // The last object, not a neighbour, becomes the selection.
    selectedObject = objectTail;
    return 1;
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
