// The bar across the top of the screen and the pull-downs that open under it. The geometry is
// computed once from the built-in font when the bar is drawn; the pull-downs save the pixels under
// them in the one save-under buffer, so only one can be open at a time.
#include "kit/kit.h"
#include "menus/menu_bar.h"
#include "services/colour_scheme.h"
#include "services/fatal_error.h"
#include "services/layout_metrics.h"
#include "services/save_under.h"
#include "services/bevel_frames.h"

namespace {

constexpr KitSymbol aboutSymbol = KitSymbol::about;

// The pull-down plus the column and row that its frame paints on its right and
// bottom edges: the image routines stop one short of right and bottom.
Rect savedArea(const MenuRecord& m) {
    Rect r = m.pullDownRect;
    r.right += 1;
    r.bottom += 1;
    return r;
}

} // namespace

void drawMenuBar(MenusState& menus) {
    measureLayoutFont();

    Rect port;
    kitScreenRect(&port);
    menus.menuBarRect = {0, 0, static_cast<int16>(port.right - 2), screenLook.metrics.barHeight};

    KitPort saved;
    kitSavePort(&saved);
    kitProtectRect(&menus.menuBarRect);
    kitPenColour(screenLook.colours.fillColour);
    kitFillRect(&menus.menuBarRect, 1);
    drawRaisedFrame(&menus.menuBarRect);
    kitRasterOp(kitOpReplace);
    kitPenColour(screenLook.colours.textColour);
    kitBackColour(screenLook.colours.fillColour);
    kitTextMode(kitTextOpaque);
    kitTextAlign(0, 1);
    kitTextStyle(kitFaceProportional);

    const int16 p = screenLook.metrics.padUnit;
    int16 slotLeft = static_cast<int16>(menus.menuBarRect.left + 2 * p);
    const int16 slotTop = static_cast<int16>(menus.menuBarRect.top + 2 * p);
    for (MenuRecord& m : menus.menuTable) {
        m.titleWidth = static_cast<int16>(kitTextWidth(m.title) + 2 * p +
                                          2 * screenLook.metrics.halfCharWidth);
        m.titleRect = {slotLeft, slotTop, static_cast<int16>(slotLeft + m.titleWidth),
                       static_cast<int16>(slotTop + screenLook.metrics.itemHeight)};
        slotLeft = m.titleRect.right;

        kitMoveTo(m.titleRect.left,
                  static_cast<int16>(m.titleRect.bottom - p - screenLook.metrics.leadUnit));
        kitDrawText(m.title);

        int16 widest = 0;
        for (int16 i = 0; i < m.itemCount; ++i) {
            const int16 w = kitTextWidth(m.items[i]->item.label);
            if (w > widest) widest = w;
        }
        const int16 top = static_cast<int16>(m.titleRect.bottom + p);
        m.pullDownRect = {
            m.titleRect.left, top,
            static_cast<int16>(m.titleRect.left + 6 * p + 4 * screenLook.metrics.halfCharWidth +
                               widest),
            static_cast<int16>(top + 4 * p + m.itemCount * screenLook.metrics.itemHeight)};
    }

    kitPenColour(screenLook.colours.textColour);
    kitMoveTo(static_cast<int16>(kitTextWidth(menus.menuTable[0].title) / 2 + 8),
              static_cast<int16>(menus.menuBarRect.bottom / 2));
    kitTextAlign(1, 2);
    kitTextStyle(kitFaceProportional);
    kitDrawSymbol(aboutSymbol);
    kitProtectRect(nullptr);
    kitRestorePort(&saved);
}

void drawPullDown(const MenusState& menus, int16 menu, const CommandContext& context) {
    if (menu < 0 || menu >= menuCount) return;
    const MenuRecord& m = menus.menuTable[menu];
    const Rect saved = savedArea(m);
    if (!saveUnder(context.dialogs.saveUnder, saved)) fatalError(-100, "");
    kitProtectRect(&saved);

    KitPort port;
    kitSavePort(&port);
    const Rect r = m.pullDownRect;
    kitRasterOp(kitOpReplace);
    kitFillPattern(1);
    kitPenColour(screenLook.colours.fillColour);
    kitPaintRect(&r);
    drawRaisedFrame(&r);
    kitPenColour(screenLook.colours.textColour);
    kitBackColour(screenLook.colours.fillColour);
    kitTextAlign(0, 1);
    kitTextStyle(kitFaceProportional);

    const int16 p = screenLook.metrics.padUnit;
    Rect slot = {static_cast<int16>(r.left + 2 * p), static_cast<int16>(r.top + 2 * p),
                 static_cast<int16>(r.right - 2 * p),
                 static_cast<int16>(r.top + 2 * p + screenLook.metrics.itemHeight)};
    for (int16 i = 0; i < m.itemCount; ++i) {
        kitRasterOp(kitOpReplace);
        kitMoveTo(static_cast<int16>(slot.left + p + 2 * screenLook.metrics.halfCharWidth),
                  static_cast<int16>(slot.bottom - p - screenLook.metrics.leadUnit));
        kitDrawText(m.items[i]->item.label);
        if (!commandEnabled(*m.items[i], context)) dimRect(&slot);
        slot.top = static_cast<int16>(slot.top + screenLook.metrics.itemHeight);
        slot.bottom = static_cast<int16>(slot.bottom + screenLook.metrics.itemHeight);
    }

    kitRestorePort(&port);
    kitProtectRect(nullptr);
}

// OR with a checkerboard of the fill colour, then AND with the same: every other
// pixel becomes the fill colour and the rest keep theirs, so the text stays
// readable but dotted.
void dimRect(const Rect* r) {
    KitPort saved;
    kitSavePort(&saved);
    kitFillPattern(3);
    kitPenColour(0);
    kitBackColour(screenLook.colours.fillColour);
    kitRasterOp(kitOpOr);
    kitPaintRect(r);
    kitPenColour(-1);
    kitRasterOp(kitOpAnd);
    kitPaintRect(r);
    kitRestorePort(&saved);
}
