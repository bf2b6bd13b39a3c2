// The raised push buttons of the boxes: drawn with a two-pixel bevel ring, and
// shown pressed by moving the face one pixel right and two down.
#include "dialogs/dialog_box.h"
#include "kit/kit.h"
#include "services/colour_scheme.h"
#include "services/event_source.h"
#include "services/points_and_lines.h"
#include "services/palette_colours.h"

namespace {

// Each side moves inwards: a rectangle from 10,10 to 50,30 inset by 1 runs from 11,11 to 49,29.
Rect inset(const Rect& r, int16 by) {
    return {static_cast<int16>(r.left + by), static_cast<int16>(r.top + by),
            static_cast<int16>(r.right - by), static_cast<int16>(r.bottom - by)};
}

// Lit from the top left: white along the top and left, black along the
// bottom and right.
void bevelRing(const Rect& r) {
    kitPenColour(-1);
    kitMoveTo(r.right, r.top);
    kitLineTo(r.left, r.top);
    kitLineTo(r.left, r.bottom);
    kitPenColour(inkColour);
    kitMoveTo(r.left, r.bottom);
    kitLineTo(r.right, r.bottom);
    kitLineTo(r.right, r.top);
}

} // namespace

void drawButton(const Rect* rect, const char* label) {
    KitPort saved;
    kitSavePort(&saved);
    kitProtectRect(rect);
    kitRasterOp(kitOpReplace);
    kitBackColour(7);
    kitFillRect(rect, 0);

    // The black outline leaves the four corner pixels out: rounded corners.
    Rect r = inset(*rect, 1);
    kitPenColour(inkColour);
    // For a rect from 10,10 to 50,30 this line lies on its top edge, y 10, and runs from x 11 to
    // 49.
    drawLine(r.left, static_cast<int16>(r.top - 1), r.right, static_cast<int16>(r.top - 1));
    drawLine(r.left, static_cast<int16>(r.bottom + 1), r.right, static_cast<int16>(r.bottom + 1));
    drawLine(static_cast<int16>(r.left - 1), r.top, static_cast<int16>(r.left - 1), r.bottom);
    drawLine(static_cast<int16>(r.right + 1), r.top, static_cast<int16>(r.right + 1), r.bottom);
    bevelRing(r);
    // The rings lie at insets 1 and 2, which leaves the face from inset 3 inwards; the pressed and
    // released looks count on the same depths.
    bevelRing(inset(r, 1));

    kitPenColour(screenLook.colours.textColour);
    kitTextAlign(1, 2);
    kitTextStyle(kitFaceProportional);
    kitMoveTo(static_cast<int16>((rect->left + rect->right + 1) / 2),
              static_cast<int16>((rect->top + rect->bottom + 1) / 2));
    kitDrawText(label);
    kitProtectRect(nullptr);
    kitRestorePort(&saved);
}

void showButtonPressed(const Rect* rect) {
    KitPort saved;
    kitSavePort(&saved);
    kitProtectRect(rect);
    kitRasterOp(kitOpReplace);
    Rect r = inset(*rect, 1);
    // Paints out the outer ring, then puts a black edge back along the left and top only, the
    // sides that were lit.
    kitPenColour(7);
    kitFrameRect(&r);
    kitPenColour(inkColour);
    kitMoveTo(r.left, r.bottom);
    kitLineTo(r.left, r.top);
    kitLineTo(r.right, r.top);
    r = inset(r, 1);
    kitPenColour(7);
    kitFrameRect(&r);
    r = inset(r, 1);
    kitBackColour(7);
    // The face is moved as pixels, label included, so no label has to be passed in.
    kitScrollRect(&r, 1, 2);
    kitProtectRect(nullptr);
    kitRestorePort(&saved);
}

// Undoes showButtonPressed by the opposite scroll and draws both rings again. It must follow
// exactly one press: a second call would shift the face once more.
void showButtonReleased(const Rect* rect) {
    KitPort saved;
    kitSavePort(&saved);
    kitProtectRect(rect);
    kitRasterOp(kitOpReplace);
    Rect face = inset(*rect, 3);
    kitBackColour(7);
    kitScrollRect(&face, -1, -2);
    bevelRing(inset(*rect, 2));
    bevelRing(inset(*rect, 1));
    kitProtectRect(nullptr);
    kitRestorePort(&saved);
}

// Events other than a release are taken and dropped, and where the release falls is not looked at,
// so leaving the button does not take the press back. The caller must have releases let in, as
// runDialog does.
void trackButton(const Rect* rect) {
    showButtonPressed(rect);
    Event event;
    do {
        nextEvent(true, &event);
    } while (classifyEvent(&event) != EventKind::release);
    showButtonReleased(rect);
}
