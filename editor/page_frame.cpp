// The page frame with its rulers, the orientation's mode cell, and putting
// the pointer on the snapped grid point.
#include "editor/page_frame.h"

#include <cstdio>

#include "editor/page_geometry.h"
#include "kit/kit.h"
#include "services/bell.h"
#include "services/port_cover.h"
#include "services/palette_colours.h"

void snapToGrid(const Editor& editor, int16* x, int16* y) {
    // A false return means the point was left unsnapped, so the cursor is not touched either.
    if (!snapPoint(editor.grid, editor.view, x, y)) return;
    KitPort saved;
    kitSavePort(&saved);
    // The snapped point counts from the window's corner, so the port is laid over the window
    // before the cursor moves.
    coverRect(editor.view.window);
    kitMoveCursor(*x, *y);
    kitRestorePort(&saved);
}

void drawModeCell(Orientation orientation) {
    KitPort saved;
    kitSavePort(&saved);
    kitRasterOp(kitOpReplace);
    kitSetFont(nullptr);
    kitTextStyle(kitFacePlain);
    kitTextAlign(0, 3);
    kitPenColour(15);
    kitBackColour(0);
    coverRect({0, 460, 49, 480});
    clearPort();
    kitMoveTo(1, 6);
    kitDrawText(orientation == Orientation::portrait ? "MODE:P" : "MODE:L");
    kitRestorePort(&saved);
}

void changeOrientation(Editor& editor, Orientation orientation) {
    // Success also sets the view back to the whole page and moves the revision on. Only the mode
    // cell is drawn here, so the frame and its rulers are the caller's to redraw.
    if (setOrientation(editor.form, editor.view, orientation))
        drawModeCell(orientation);
    else
        beep();
}

// One ruler: ticks every half inch inside the window, labels at whole inches.
// `from`/`to` are the view's extent on the ruler's axis, `lastIndex` the
// page's length in half inches, so the ruler stops at the page's edge.
static void drawRuler(const View& view, bool top, float from, float to, int16 lastIndex) {
    const Rect& w = view.window;
    const InchRect& v = view.inches;
    const int16 pixels = static_cast<int16>(top ? w.right - w.left : w.bottom - w.top);
    // Pixels per inch along this axis: 425 pixels showing 8.5 inches give 50, so with the view
    // starting at 0 the tick for i = 3 (1.5 inches) falls 75 pixels past the edge.
    const float s = top ? pixels / (v.right - v.left) : pixels / (v.bottom - v.top);
    const int16 edge = top ? w.left : w.top;
    const int16 farEdge = top ? w.right : w.bottom;
    // Counted in half inches and begun at a whole inch, possibly outside the view: from 2.3 gives
    // 4, the tick at 2.0 inches, which the edge test below drops. The end likewise runs past the
    // view.
    const int32 first = 2 * roundPixel(from);
    const int32 last = 2 * (roundPixel(to) + 1);
    for (int32 i = first; i <= last; ++i) {
        if (i < 0 || i > lastIndex) continue;
        const double exact = (i / 2.0 - from) * s + edge;
        // Zoomed far in, a tick can land beyond 16 bits, so the range is tested before the cast,
        // which could not hold it.
        if (exact < -32768.0 || exact > 32767.0) continue;
        const int16 at = static_cast<int16>(exact);
        if (at < edge || at > farEdge) continue;
        const bool whole = i % 2 == 0;
        const int16 length = whole ? 6 : 3;
        if (top) {
            // The tick ends one pixel short of the window, so the ruler never inks the page area.
            kitMoveTo(at, static_cast<int16>(w.top - length));
            kitLineTo(at, static_cast<int16>(w.top - 1));
        } else {
            kitMoveTo(static_cast<int16>(w.left - length), at);
            kitLineTo(static_cast<int16>(w.left - 1), at);
        }
        if (!whole) continue;
        char label[8];
        // Exact, since only even i gets this far. The page ends at 22 half inches at most, so the
        // label has no more than two digits.
        const int32 inches = i / 2;
        std::snprintf(label, sizeof label, "%d", static_cast<int>(inches));
        // A two-digit label starts further left than a one-digit one, to make room for its extra
        // character.
        if (top)
            kitMoveTo(static_cast<int16>(at - (inches <= 9 ? 1 : 4)),
                      static_cast<int16>(w.top - 10));
        else
            kitMoveTo(static_cast<int16>(w.left - (inches <= 9 ? 11 : 16)),
                      static_cast<int16>(at + 2));
        kitDrawText(label);
    }
}

void drawPageFrame(const Editor& editor) {
    const Rect& w = editor.view.window;
    KitPort saved;
    kitSavePort(&saved);
    kitRasterOp(kitOpReplaceTransparent);
    kitPenDash(0);
    // The rulers lie outside the view's window, so the port covers the screen and the positions
    // from here on are screen pixels.
    coverScreen();
    kitHideCursor();

    kitPenColour(0);
    const Rect topBand = {static_cast<int16>(w.left - 5), static_cast<int16>(w.top - 17),
                          static_cast<int16>(w.right + 5), static_cast<int16>(w.top - 1)};
    const Rect leftBand = {static_cast<int16>(w.left - 17), static_cast<int16>(w.top - 5),
                           static_cast<int16>(w.left - 1), static_cast<int16>(w.bottom + 5)};
    // Both bands are cleared before anything is drawn, because they take in the place of the
    // outline and of the old ticks and labels.
    kitFillRect(&topBand, 1);
    kitFillRect(&leftBand, 1);

    kitPenColour(rulerLabelColour);
    kitSetFont(kitFontSys5x8());
    kitTextStyle(kitFacePlain); // the labels are placed for fixed spacing
    kitTextAlign(0, 0);
    const Rect outline = {static_cast<int16>(w.left - 1), static_cast<int16>(w.top - 1),
                          static_cast<int16>(w.right + 1), static_cast<int16>(w.bottom + 1)};
    kitFrameRect(&outline);

    const bool portrait = editor.form.orientation == Orientation::portrait;
    const InchRect& v = editor.view.inches;
    // Page lengths in half inches: 8.5 inches are 17 and 11 inches are 22, changing places between
    // the axes with the orientation.
    drawRuler(editor.view, true, v.left, v.right, portrait ? 17 : 22);
    drawRuler(editor.view, false, v.top, v.bottom, portrait ? 22 : 17);
    kitShowCursor();
    kitRestorePort(&saved);
}
