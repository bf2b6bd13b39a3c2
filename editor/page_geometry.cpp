// Page inches and window pixels: the conversions and their rounding, the
// orientation and its cell, the page frame with the rulers, the objects'
// pixel rectangles for the current view and snapping to the pixel grid.
#include "editor/page_geometry.h"

#include <cmath>
#include <cstdio>

#include "kit/dos_services.h"
#include "kit/kit.h"
#include "services/screen_helpers.h"

namespace {

int16 windowWidth() {
    return static_cast<int16>(pageWindow.right - pageWindow.left);
}
int16 windowHeight() {
    return static_cast<int16>(pageWindow.bottom - pageWindow.top);
}

// Portrait takes the two sizes in this order, landscape the other way round.
constexpr float pageSides[2] = {8.5f, 11.0f};

} // namespace

int16 roundPixel(float v) {
    // Far outside the screen any value behaves alike; clamping keeps the
    // truncation below defined for views zoomed far in.
    if (std::isnan(v)) return 0;
    if (v > 32767.0f) return 32767;
    if (v < -32768.0f) return -32768;
    const int32 t = static_cast<int32>(v);
    if (v >= t + 0.5) return static_cast<int16>(t < 32767 ? t + 1 : t);
    return static_cast<int16>(t);
}

void pixelsToInches(float* x1, float* y1, float* x2, float* y2) {
    const float fx = (viewRect.right - viewRect.left) / windowWidth();
    const float fy = (viewRect.bottom - viewRect.top) / windowHeight();
    *x1 = *x1 * fx + viewRect.left;
    *y1 = *y1 * fy + viewRect.top;
    *x2 = *x2 * fx + viewRect.left;
    *y2 = *y2 * fy + viewRect.top;
}

void inchesToPixels(float left, float top, float right, float bottom, int16* x1, int16* y1,
                    int16* x2, int16* y2) {
    const float fx = windowWidth() / (viewRect.right - viewRect.left);
    const float fy = windowHeight() / (viewRect.bottom - viewRect.top);
    *x1 = roundPixel((left - viewRect.left) * fx);
    *y1 = roundPixel((top - viewRect.top) * fy);
    *x2 = roundPixel((right - viewRect.left) * fx);
    *y2 = roundPixel((bottom - viewRect.top) * fy);
}

void applyHitBand(FormObject* object) {
    if (!object || object->kind != kindLine) return;
    const int16 band = object->lineStyle < 4 ? 3 : static_cast<int16>(object->lineStyle - 1);
    if (object->right == object->left) {
        object->pixLeft = static_cast<int16>(object->pixLeft - band);
        object->pixRight = static_cast<int16>(object->pixRight + band);
    } else {
        object->pixTop = static_cast<int16>(object->pixTop - band);
        object->pixBottom = static_cast<int16>(object->pixBottom + band);
    }
}

void refreshPixelRects() {
    for (FormObject* o = objectHead; o; o = o->next) {
        inchesToPixels(o->left, o->top, o->right, o->bottom, &o->pixLeft, &o->pixTop, &o->pixRight,
                       &o->pixBottom);
        applyHitBand(o);
    }
}

static int16 snapOne(int16 v, int16 spacing) {
    const int16 r = static_cast<int16>(v % spacing); // keeps the sign of v
    if (r == 0) return v;
    if (spacing - r > r) return static_cast<int16>(v - r);
    return static_cast<int16>(v + (spacing - r));
}

void snapToGrid(int16* x, int16* y) {
    // A spacing of 0 or less has no grid points to snap to.
    if (gridHidden || gridSpacing <= 0) return;
    *x = snapOne(*x, gridSpacing);
    *y = snapOne(*y, gridSpacing);
    if (*x > windowWidth()) *x = static_cast<int16>(*x - gridSpacing);
    if (*y > windowHeight()) *y = static_cast<int16>(*y - gridSpacing);
    KitPort saved;
    kitSavePort(&saved);
    coverRect(pageWindow);
    kitMoveCursor(*x, *y);
    kitRestorePort(&saved);
}

void setOrientation(int16 value) {
    if (objectHead) {
        dosBell();
        return;
    }
    orientation = value;
    pageWindow = {70, 40, 634, 450};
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
    const bool portrait = orientation == 2;
    const float w = portrait ? pageSides[0] : pageSides[1];
    const float h = portrait ? pageSides[1] : pageSides[0];
    viewRect = pageRect = {0, 0, w, h};
    kitMoveTo(1, 6);
    kitDrawText(portrait ? "MODE:P" : "MODE:L");
    kitRestorePort(&saved);
}

// One ruler: ticks every half inch inside the window, labels at whole inches.
// `from`/`to` are the view's extent on the ruler's axis, `lastIndex` the
// page's length in half inches, so the ruler stops at the page's edge.
static void drawRuler(bool top, float from, float to, int16 lastIndex) {
    const Rect& w = pageWindow;
    const float s = top ? windowWidth() / (viewRect.right - viewRect.left)
                        : windowHeight() / (viewRect.bottom - viewRect.top);
    const int16 edge = top ? w.left : w.top;
    const int16 farEdge = top ? w.right : w.bottom;
    const int32 first = 2 * roundPixel(from);
    const int32 last = 2 * (roundPixel(to) + 1);
    for (int32 i = first; i <= last; ++i) {
        if (i < 0 || i > lastIndex) continue;
        const double exact = (i / 2.0 - from) * s + edge;
        if (exact < -32768.0 || exact > 32767.0) continue;
        const int16 at = static_cast<int16>(exact);
        if (at < edge || at > farEdge) continue;
        const bool whole = i % 2 == 0;
        const int16 length = whole ? 6 : 3;
        if (top) {
            kitMoveTo(at, static_cast<int16>(w.top - length));
            kitLineTo(at, static_cast<int16>(w.top - 1));
        } else {
            kitMoveTo(static_cast<int16>(w.left - length), at);
            kitLineTo(static_cast<int16>(w.left - 1), at);
        }
        if (!whole) continue;
        char label[8];
        const int32 inches = i / 2;
        std::snprintf(label, sizeof label, "%d", static_cast<int>(inches));
        if (top)
            kitMoveTo(static_cast<int16>(at - (inches <= 9 ? 1 : 4)),
                      static_cast<int16>(w.top - 10));
        else
            kitMoveTo(static_cast<int16>(w.left - (inches <= 9 ? 11 : 16)),
                      static_cast<int16>(at + 2));
        kitDrawText(label);
    }
}

void drawPageFrame() {
    const Rect& w = pageWindow;
    KitPort saved;
    kitSavePort(&saved);
    kitRasterOp(kitOpReplaceTransparent);
    kitPenDash(0);
    coverScreen();
    kitHideCursor();

    kitPenColour(0);
    const Rect topBand = {static_cast<int16>(w.left - 5), static_cast<int16>(w.top - 17),
                          static_cast<int16>(w.right + 5), static_cast<int16>(w.top - 1)};
    const Rect leftBand = {static_cast<int16>(w.left - 17), static_cast<int16>(w.top - 5),
                           static_cast<int16>(w.left - 1), static_cast<int16>(w.bottom + 5)};
    kitFillRect(&topBand, 1);
    kitFillRect(&leftBand, 1);

    kitPenColour(11);
    kitSetFont(kitFontSys5x8());
    kitTextStyle(kitFacePlain); // the labels are placed for fixed spacing
    kitTextAlign(0, 0);
    const Rect outline = {static_cast<int16>(w.left - 1), static_cast<int16>(w.top - 1),
                          static_cast<int16>(w.right + 1), static_cast<int16>(w.bottom + 1)};
    kitFrameRect(&outline);

    const bool portrait = orientation == 2;
    drawRuler(true, viewRect.left, viewRect.right, portrait ? 17 : 22);
    drawRuler(false, viewRect.top, viewRect.bottom, portrait ? 22 : 17);
    kitShowCursor();
    kitRestorePort(&saved);
}
