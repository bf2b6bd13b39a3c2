// The editor's commands as the command table runs them: the Edit, View, Text
// and Database menu items, and the main loop's keys that have no item of their
// own. Each menu item leaves the port as it found it, and the View items end
// with a redraw of the page.
#pragma once

#include "dialogs/dialog_state.h"
#include "editor/editor_state.h"

void editDelete(Editor& editor);
void editCopy(Editor& editor);
void editGrid(Editor& editor, DialogState& dialogs);
void editClearAll(Editor& editor);
void editDeselect(Editor& editor);
void viewZoomIn(Editor& editor);
void viewZoomOut(Editor& editor);
void viewRedraw(Editor& editor);
void viewCentreObject(Editor& editor);
void viewWholePage(Editor& editor);
// The file selector over the page; what is chosen in it is not used.
void textFonts(Editor& editor, DialogState& dialogs);
void databaseOpen(Editor& editor, DialogState& dialogs);

// Keys alone. With nothing selected, centring and bringing to the front do
// nothing at all, not even the redraw.
void toggleGrid(Editor& editor);
void toggleCrossTicks(Editor& editor);
void centreSelection(Editor& editor);
void bringSelectionToFront(Editor& editor);
// From where the pointer is now.
void centreViewAtPointer(Editor& editor);
void zoomToRectAtPointer(Editor& editor);
