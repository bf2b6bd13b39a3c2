// Feedback around the page window: the status line's message, the pointer's
// page position in inches, the exclusive-or cross-hair that follows the
// pointer, and the warning tune. Each routine puts back what it changed, so
// it may be called in the middle of other drawing.
#include "editor/status_line.h"

#include <cstdio>

#include "editor/page_geometry.h"
#include "editor/port_helpers.h"
#include "kit/dos_services.h"
#include "kit/kit.h"
#include "services/tick_delay.h"
#include "services/port_cover.h"
#include "services/points_and_lines.h"
#include "services/screen_regions.h"

namespace {

StatusLineState& state = editorState.statusLine;

void drawCrosshairMarks(Point p) {
    const Rect& w = pageWindow;
    if (!pointInRect(w, p.x, p.y)) return;
    const int16 xEnd = crossTicks == 1 ? static_cast<int16>(w.left + 7) : w.right;
    const int16 yEnd = crossTicks == 1 ? static_cast<int16>(w.top + 7) : w.bottom;
    kitMoveTo(w.left, p.y);
    kitLineTo(xEnd, p.y);
    kitMoveTo(p.x, w.top);
    kitLineTo(p.x, yEnd);
}

} // namespace

const char* statusText() {
    return state.status;
}
const char* coordinateText() {
    return state.coordinates;
}

void showStatus(const char* text) {
    KitPort saved;
    kitSavePort(&saved);
    kitRasterOp(kitOpReplace);
    kitPenColour(8);
    kitBackColour(0);
    kitSetFont(nullptr);
    kitTextStyle(kitFacePlain);
    kitTextAlign(0, 0); // the reference point is the base line's start
    coverRect(screenLook.regions.statusRect);
    clearPort();
    kitPenColour(8);
    kitMoveTo(2, 12);
    std::snprintf(state.status, sizeof state.status, "%s", text ? text : "");
    kitDrawText(state.status);
    kitRestorePort(&saved);
}

void showCoordinates(float x, float y) {
    if (x == state.shownX && y == state.shownY) return;
    state.shownX = x;
    state.shownY = y;
    editorPort::KeptPort kept;
    coverRect(screenLook.regions.coordRect);
    clearPort();
    state.coordinates[0] = '\0';
    if (!pointInRect(pageWindow, static_cast<int16>(x), static_cast<int16>(y))) return;
    kitTextAlign(0, 0);
    float ix = x - pageWindow.left, iy = y - pageWindow.top, unusedX = 0, unusedY = 0;
    pixelsToInches(&ix, &iy, &unusedX, &unusedY);
    kitPenColour(8);
    kitBackColour(0);
    kitRasterOp(kitOpReplace);
    kitSetFont(nullptr);
    kitTextStyle(kitFacePlain);
    std::snprintf(state.coordinates, sizeof state.coordinates, "x:%3.2f, y:%3.2f", ix, iy);
    kitMoveTo(2, 12);
    kitDrawText(state.coordinates);
}

void moveCrosshair(int16 x, int16 y) {
    const Point next = {x, y};
    if (next.x == state.crosshair.x && next.y == state.crosshair.y) return;
    KitPort saved;
    kitSavePort(&saved);
    coverScreen();
    kitPenColour(crossTicks == 1 ? 14 : 11);
    kitRasterOp(kitOpXorTransparent);
    kitPenSize(0, 0);
    kitPenDash(0);
    kitHideCursor();
    drawCrosshairMarks(next);
    drawCrosshairMarks(state.crosshair); // drawn again, so it vanishes
    state.crosshair = next;
    kitShowCursor();
    kitRestorePort(&saved);
}

void warningTune() {
    dosSpeakerTone(600);
    waitTicks(100);
    dosSpeakerTone(400);
    waitTicks(100);
    dosSpeakerTone(600);
    waitTicks(100);
    dosSpeakerTone(0);
}
