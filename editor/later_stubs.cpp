// Placeholders of the editing commands that come later: the
// Edit/View/Text/Database menu handlers and the view commands. Remove an
// entry when its real definition exists.
#include "editor/form_objects.h"
#include "editor/menu_commands.h"
#include "editor/view_commands.h"

char gridAnswer[80] = "10";
char fontPattern[256];
char dataPattern[256];
void editCommand() {}
void viewCommand() {}
void textCommand() {}
void databaseCommand() {}
void zoomIn() {}
void zoomOut() {}
void showWholePage() {}
void centreViewAt(int16, int16) {}
void zoomToRect(int16, int16) {}
void centreObject(FormObject*) {}
void laterEditorReset() {}
