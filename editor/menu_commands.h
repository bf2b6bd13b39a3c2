// The editor's commands of the Edit, View, Text and Database menus, each the
// editor operation that its key in the main loop also runs, framed as a menu
// command: the port comes back as it was, and the View commands end with a
// redraw of the page.
#pragma once

#include "editor/editor_state.h"

void editDelete(Editor& editor);
void editCopy(Editor& editor);
void editGrid(Editor& editor);
void editClearAll(Editor& editor);
void editDeselect(Editor& editor);
void viewZoomIn(Editor& editor);
void viewZoomOut(Editor& editor);
void viewRedraw(Editor& editor);
void viewCentreObject(Editor& editor);
void viewWholePage(Editor& editor);
// The file selector over the page; what is chosen in it is not used.
void textFonts(Editor& editor);
void databaseOpen(Editor& editor);
