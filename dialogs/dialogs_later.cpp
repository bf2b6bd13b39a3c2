// Placeholders of the file selector and the document viewer, which come later:
// the file kind of dialog box and the help and about commands call them.
#include "dialogs/document_viewer.h"
#include "dialogs/file_selector.h"

int16 runFileSelector(char*) {
    return 0;
}
int16 loadDocument(const char*, const char*) {
    return 1;
}
void runViewer() {}
