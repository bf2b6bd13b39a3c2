// The tool box: the four tool buttons with their icons, the chosen one lit.
#include "editor/tool_box.h"

#include "editor/rendering.h"
#include "editor/selection.h"
#include "kit/kit.h"
#include "services/port_cover.h"
#include "services/points_and_lines.h"
#include "services/screen_look.h"
#include "services/palette_colours.h"

namespace {

constexpr Tool tools[4] = {Tool::box, Tool::circle, Tool::line, Tool::text};

const Rect& toolButton(Tool tool) {
    // The enum value is the index into toolRect, so renumbering Tool would move the buttons.
    return screenLook.regions.toolRect[static_cast<int16>(tool)];
}

void drawToolIcon(const NewObjectStyle& style, Tool tool) {
    const Rect& button = toolButton(tool);
    switch (tool) {
    case Tool::box:
        drawBoxObject(button, {10, 10, 39, 39}, style.lineStyle, style.fill);
        break;
    case Tool::circle:
        drawCircleObject(button, {7, 7, 42, 42}, style.lineStyle, style.fill);
        break;
    // Sets its own solid pen of size 1, so unlike the box and circle icons this one does not
    // change with the chosen style.
    case Tool::line:
        kitPenColour(inkColour);
        kitPenDash(0);
        kitPenSize(1, 1);
        drawLine(8, 40, 40, 8);
        break;
    case Tool::text:
        kitSetFont(kitFontRomanTriplex());
        kitTextSize(40, 40);
        kitTextStyle(kitFaceBold);
        kitPenColour(inkColour);
        kitTextAlign(1, 2);
        kitMoveTo(20, 25);
        kitDrawText("A");
        break;
    }
}

} // namespace

void selectTool(Editor& editor, Tool tool) {
    KitPort saved;
    kitSavePort(&saved);
    kitRasterOp(kitOpReplaceTransparent);
    const Rect button = {0, 0, 49, 49};
    // All the buttons are repainted, not just the old and new choice, so that the icons also pick
    // up a changed line style or fill.
    for (Tool b : tools) {
        coverRect(toolButton(b));
        kitFillPattern(1);
        if (b == tool) editor.tool = tool;
        kitPenColour(b == tool ? chosenColour : 0);
        // The rectangle is relative to the button that coverRect has just set up, so one serves
        // all four. Painting it also clears the old icon.
        kitPaintRect(&button);
        drawToolIcon(editor.style, b);
    }
    kitRestorePort(&saved);
    deselect(editor);
}
