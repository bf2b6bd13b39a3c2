// The form's operations: appending, deleting, reordering and clearing its
// objects. Nothing here draws.
#include "editor/form_objects.h"

#include <utility>

const FontMetric fontMetrics[3] = {{"a", 0.0f, -1.0f}, {"b", 8.1f, 12.0f}, {"c", 0.0f, 0.0f}};

void appendObject(Form& form, FormObject object) {
    form.objects.push_back(std::move(object));
}

bool deleteSelected(Form& form) {
    if (form.selected == noSelection) return false;
    form.objects.erase(form.objects.begin() + form.selected);
    // The last object, not a neighbour, becomes the selection.
    form.selected = form.empty() ? noSelection : form.lastIndex();
    return true;
}

void bringToFront(Form& form) {
    if (form.selected == noSelection || form.selected == form.lastIndex()) return;
    FormObject moved = std::move(form.objects[form.selected]);
    form.objects.erase(form.objects.begin() + form.selected);
    form.objects.push_back(std::move(moved));
    form.selected = form.lastIndex();
}

void clearObjects(Form& form) {
    form.objects.clear();
    form.selected = noSelection;
}
