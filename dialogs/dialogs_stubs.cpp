// Placeholders until the dialog boxes, file selector and viewer land.
#include "dialogs/dialog_box.h"
#include "dialogs/document_viewer.h"
#include "dialogs/file_selector.h"

// Nothing here draws, waits for input or writes through its pointers: each function returns at
// once, and those with a result give the same one whatever the arguments.
DialogLayout messageLayout;
DialogLayout fileLayout;
char* docText;
void computeMessageLayout(const Rect*) {}
int16 runDialog(int16, const char*, char*) { return 1; }
void openDialogBox(int16, const DialogLayout*) {}
void closeDialogBox(int16, const DialogLayout*) {}
void saveAndDrawBox(const Rect*) {}
void drawButton(const Rect*, const char*) {}
void showButtonPressed(const Rect*) {}
void showButtonReleased(const Rect*) {}
void trackButton(const Rect*) {}
int16 editField(int16, const DialogLayout*, char*) { return 13; }
// Frees nothing and leaves docText and both layouts as they are.
void dialogsReset() {}
void computeFileLayout(const Rect*) {}
int16 runFileSelector(char*) { return 0; }
int16 loadDocument(const char*, const char*) { return 1; }
void runViewer() {}
