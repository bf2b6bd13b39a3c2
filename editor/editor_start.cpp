// The editor's start at start-up: its start state set through the editor's
// own operations, and the first drawing of palette, tool box, frame and grid.
#include "editor/editor_start.h"

#include "editor/form_objects.h"
#include "editor/page_frame.h"
#include "editor/page_geometry.h"
#include "editor/rendering.h"
#include "editor/tools.h"
#include "kit/kit.h"

void startEditor() {
    changeOrientation(2);
    // The styles of new objects, the grid and the form as they start.
    const EditorState start;
    currentLineStyle = start.currentLineStyle;
    currentFill = start.currentFill;
    currentFont = start.currentFont;
    defaultCharsPerInch = start.defaultCharsPerInch;
    defaultPointSize = start.defaultPointSize;
    gridSpacing = start.gridSpacing;
    currentEmphasis = start.currentEmphasis;
    freeAllObjects(); // an empty form; a list left over is freed, not dropped
    drawStylePalette(start.currentLineStyle);
    selectTool(1);
    drawPageFrame();
    gridHidden = start.gridHidden;
    crossTicks = start.crossTicks;
    drawGrid(gridSpacing);
    kitShowCursor();
}
