// The editor's start state, set at start-up through the editor's own
// operations, and the reset that scenarios run one after another start from.
#include "editor/editor_start.h"

#include "editor/form_objects.h"
#include "editor/menu_commands.h"
#include "editor/page_frame.h"
#include "editor/page_geometry.h"
#include "editor/rendering.h"
#include "editor/status_line.h"
#include "editor/tools.h"
#include "kit/kit.h"

void laterEditorReset(); // the editing commands still to come (editor/later_stubs.cpp)

void startEditor() {
    changeOrientation(2);
    currentLineStyle = 1;
    currentFill = 1;
    currentFont = 0;
    defaultCharsPerInch = 3.0f;
    defaultPointSize = 20.0f;
    gridSpacing = 10;
    currentEmphasis = 0;
    selectedObject = nullptr;
    objectHead = nullptr;
    objectTail = nullptr;
    drawStylePalette(1);
    selectTool(1);
    drawPageFrame();
    gridHidden = 0;
    crossTicks = 1;
    drawGrid(gridSpacing);
    kitShowCursor();
}

void editorReset() {
    freeAllObjects();
    currentTool = 1;
    currentLineStyle = 1;
    currentFill = 1;
    currentFont = 0;
    defaultCharsPerInch = 3.0f;
    defaultPointSize = 20.0f;
    currentEmphasis = 0;
    gridSpacing = 10;
    gridHidden = 0;
    crossTicks = 1;
    orientation = 2;
    pageWindow = {70, 40, 634, 450};
    viewRect = {0, 0, 8.5f, 11.0f};
    pageRect = {0, 0, 8.5f, 11.0f};
    statusLineReset();
    menuCommandsReset();
    laterEditorReset();
}
