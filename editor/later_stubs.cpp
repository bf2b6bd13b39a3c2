// Placeholders of the editing commands that come later: moving and copying,
// resizing, the Enter Text box, the Edit/View/Text/Database menu handlers and
// the view commands. Remove an entry when its real definition exists.
#include "editor/form_objects.h"
#include "editor/menu_commands.h"
#include "editor/move_copy.h"
#include "editor/resize.h"
#include "editor/text_entry.h"
#include "editor/view_commands.h"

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
char gridAnswer[80] = "10";
char fontPattern[256];
char dataPattern[256];
void editCommand(int16) {}
void viewCommand(int16) {}
void textCommand(int16) {}
void databaseCommand(int16) {}
void zoomIn() {}
void zoomOut() {}
void showWholePage() {}
void centreViewAt(int16, int16) {}
void zoomToRect(int16, int16) {}
void centreObject(FormObject*) {}
void laterEditorReset() {}
