// Placeholders of the editing commands that come later: moving and copying,
// resizing and the Enter Text box. Remove an entry when its real definition exists.
#include "editor/form_objects.h"
#include "editor/move_copy.h"
#include "editor/resize.h"
#include "editor/text_entry.h"

void dragObject(FormObject*, int16, int16, int16) {}
void duplicateSelected() {}
void copySelected() {}
void resizeObject(FormObject*, int16) {}
char* enterText(int16, int16) {
    return nullptr;
}
char* editLine(const Rect*, int16, int16) {
    return nullptr;
}
void laterEditorReset() {}
