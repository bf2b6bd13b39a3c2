// The line-style palette: a sample of each style, the chosen one lit, and
// the press that picks one.
#include "editor/style_palette.h"

#include "editor/tool_box.h"
#include "kit/kit.h"
#include "services/port_cover.h"
#include "services/points_and_lines.h"
#include "services/screen_look.h"
#include "services/palette_colours.h"

namespace {

struct PaletteEntry {
    Rect rect; // relative to screenLook.regions.paletteRect's top left
    LineStyle style;
};

using enum LineStyle;
// The entries run down the palette with gaps between them and never overlap, so the search order
// does not matter and a press in a gap picks nothing: y 17, for instance, lies between the first
// two.
constexpr PaletteEntry paletteEntries[11] = {
    {{5, 6, 45, 16}, none},    {{5, 18, 45, 28}, doubleLine}, {{5, 30, 45, 40}, dashed},
    {{5, 42, 45, 54}, thin},   {{5, 56, 45, 67}, pen2},       {{5, 69, 45, 81}, pen3},
    {{5, 84, 45, 95}, pen4},   {{5, 97, 45, 109}, pen5},      {{5, 111, 45, 122}, pen6},
    {{5, 124, 45, 136}, pen7}, {{5, 138, 45, 149}, pen8},
};

// Relies on the caller for a solid pen of size 0 in the ink colour. A case that changes the pen
// puts it back, because the next entry's frame is drawn with the same one.
void drawSample(const PaletteEntry& e) {
    const int16 x1 = static_cast<int16>(e.rect.left + 5), x2 = static_cast<int16>(e.rect.right - 5);
    const int16 top = e.rect.top;
    switch (e.style) {
    case none:
        break;
    case doubleLine:
        drawLine(x1, static_cast<int16>(top + 4), x2, static_cast<int16>(top + 4));
        drawLine(x1, static_cast<int16>(top + 6), x2, static_cast<int16>(top + 6));
        break;
    case dashed:
        kitPenDash(5);
        kitPenSize(1, 1);
        drawLine(x1, static_cast<int16>(top + 5), x2, static_cast<int16>(top + 5));
        kitPenDash(0);
        kitPenSize(0, 0);
        break;
    case thin:
        drawLine(x1, static_cast<int16>(top + 6), x2, static_cast<int16>(top + 6));
        break;
    default: {
        // The width is the style's numeric value less 3, so the pen styles must keep consecutive
        // numbers in the enum. A new style without its own case would also land here.
        const int16 w = static_cast<int16>(static_cast<int16>(e.style) - 3);
        kitPenSize(w, w);
        drawLine(x1, static_cast<int16>(top + 6), x2, static_cast<int16>(top + 6));
        kitPenSize(0, 0);
        break;
    }
    }
}

} // namespace

void drawStylePalette(Editor& editor, LineStyle style) {
    editor.style.lineStyle = style;
    KitPort saved;
    kitSavePort(&saved);
    kitRasterOp(kitOpReplaceTransparent);
    coverRect(screenLook.regions.paletteRect);
    clearPort();
    kitPenDash(0);
    kitPenColour(inkColour);
    kitPenSize(0, 0);
    for (const PaletteEntry& e : paletteEntries) {
        if (e.style == style) {
            kitPenColour(chosenColour);
            // Filled before the frame and sample are drawn, since a later fill would cover them.
            kitFillRect(&e.rect, 1);
            kitPenColour(inkColour);
        }
        kitFrameRect(&e.rect);
        drawSample(e);
    }
    kitRestorePort(&saved);
}

void pickLineStyle(Editor& editor, Point screen) {
    const int16 x = static_cast<int16>(screen.x - screenLook.regions.paletteRect.left);
    const int16 y = static_cast<int16>(screen.y - screenLook.regions.paletteRect.top);
    for (const PaletteEntry& e : paletteEntries) {
        if (!pointInRect(e.rect, x, y)) continue;
        drawStylePalette(editor, e.style);
        // Choosing the same tool again repaints the buttons, whose box and circle icons use the
        // line style. It also drops the selection.
        selectTool(editor, editor.tool);
        return;
    }
}
