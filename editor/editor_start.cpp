// The editor's start at start-up: its start state set through the editor's
// own operations, and the first drawing of palette, tool box, frame and grid.
#include "editor/editor_start.h"

#include "editor/page_frame.h"
#include "editor/rendering.h"
#include "editor/style_palette.h"
#include "editor/tool_box.h"
#include "kit/kit.h"

void startEditor(Editor& editor) {
    changeOrientation(editor, Orientation::portrait);
    // The styles of new objects, the grid and the form as they start.
    const Editor start;
    editor.style = start.style;
    editor.grid.spacing = start.grid.spacing;
    clearObjects(editor.form);
    drawStylePalette(editor, start.style.lineStyle);
    selectTool(editor, Tool::box);
    drawPageFrame(editor);
    editor.grid.hidden = start.grid.hidden;
    editor.crossTicks = start.crossTicks;
    drawGrid(editor);
    kitShowCursor();
}
