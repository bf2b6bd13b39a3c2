// The form's object list and the editor's global state: appending, deleting,
// reordering and freeing objects. Nothing here draws.
#include "editor/form_objects.h"

#include <cstdlib>

const FontMetric fontMetrics[3] = {{"a", 0.0f, -1.0f}, {"b", 8.1f, 12.0f}, {"c", 0.0f, 0.0f}};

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
