// Feedback around the page window: the status line's message, the pointer's
// page position in inches, the exclusive-or cross-hair that follows the
// pointer, and the warning tune. Each routine puts back what it changed, so
// it may be called in the middle of other drawing.
#include "editor/status_line.h"

#include <cstdio>

#include "editor/page_geometry.h"
#include "editor/kept_port.h"
#include "kit/dos_services.h"
#include "kit/kit.h"
#include "services/tick_delay.h"
#include "services/port_cover.h"
#include "services/points_and_lines.h"
#include "services/screen_look.h"
#include "services/palette_colours.h"

namespace {

// The point is in screen coordinates. One off the page window draws nothing, which lets
// moveCrosshair show, move and hide the cross-hair with the same two calls.
void drawCrosshairMarks(const Editor& editor, Point p) {
    const Rect& w = editor.view.window;
    if (!pointInRect(w, p.x, p.y)) return;
    // Ticks start at the window's left and top edges: with left at 100 the mark runs from 100 to
    // 107 at the pointer's height. Otherwise the lines cross the whole window.
    const int16 xEnd = editor.crossTicks ? static_cast<int16>(w.left + 7) : w.right;
    const int16 yEnd = editor.crossTicks ? static_cast<int16>(w.top + 7) : w.bottom;
    kitMoveTo(w.left, p.y);
    kitLineTo(xEnd, p.y);
    kitMoveTo(p.x, w.top);
    kitLineTo(p.x, yEnd);
}

} // namespace

void showStatus(StatusLineState& line, const char* text) {
    KitPort saved;
    kitSavePort(&saved);
    kitRasterOp(kitOpReplace);
    kitPenColour(inkColour);
    kitBackColour(0);
    kitSetFont(nullptr);
    kitTextStyle(kitFacePlain);
    kitTextAlign(0, 0); // the reference point is the base line's start
    coverRect(screenLook.regions.statusRect);
    clearPort();
    kitPenColour(inkColour);
    kitMoveTo(2, 12);
    // A message too long for the buffer is cut to fit and still ends in a zero; a null text leaves
    // the line blank.
    std::snprintf(line.status, sizeof line.status, "%s", text ? text : "");
    kitDrawText(line.status);
    kitRestorePort(&saved);
}

void showCoordinates(Editor& editor, Point screen) {
    StatusLineState& state = editor.statusLine;
    if (screen.x == state.shownPointer.x && screen.y == state.shownPointer.y) return;
    state.shownPointer = screen;
    // Kept by scope, because a pointer off the window returns early below, with the field already
    // cleared.
    KeptPort kept;
    coverRect(screenLook.regions.coordRect);
    clearPort();
    state.coordinates[0] = '\0';
    const Rect& w = editor.view.window;
    if (!pointInRect(w, screen.x, screen.y)) return;
    kitTextAlign(0, 0);
    // The conversion takes window pixels, so the window's corner comes off first: with left at
    // 100, screen x 250 becomes 150. Only the first corner of the result is read; the zeros merely
    // fill the second.
    const InchRect at = pixelsToInches(editor.view, static_cast<float>(screen.x - w.left),
                                       static_cast<float>(screen.y - w.top), 0, 0);
    const float ix = at.left, iy = at.top;
    kitPenColour(inkColour);
    kitBackColour(0);
    kitRasterOp(kitOpReplace);
    kitSetFont(nullptr);
    kitTextStyle(kitFacePlain);
    std::snprintf(state.coordinates, sizeof state.coordinates, "x:%3.2f, y:%3.2f", ix, iy);
    kitMoveTo(2, 12);
    kitDrawText(state.coordinates);
}

// The stored point must match what is on screen, since drawing there again is what erases the old
// cross-hair. The same holds for crossTicks: hide the cross-hair before switching it, or the
// erasing pass draws a different figure and colour.
void moveCrosshair(Editor& editor, Point next) {
    StatusLineState& state = editor.statusLine;
    if (next.x == state.crosshair.x && next.y == state.crosshair.y) return;
    KitPort saved;
    kitSavePort(&saved);
    coverScreen();
    kitPenColour(editor.crossTicks ? crossTicksColour : crossLinesColour);
    kitRasterOp(kitOpXorTransparent);
    kitPenSize(0, 0);
    kitPenDash(0);
    // The cursor is off while the lines are drawn, so its own pixels are not mixed into the
    // exclusive-or.
    kitHideCursor();
    drawCrosshairMarks(editor, next);
    drawCrosshairMarks(editor, state.crosshair); // drawn again, so it vanishes
    state.crosshair = next;
    kitShowCursor();
    kitRestorePort(&saved);
}

// Returns only after all three tones have been waited out, 300 ticks in all. The closing zero
// silences the speaker, which would otherwise go on sounding the last tone.
void warningTune() {
    dosSpeakerTone(600);
    waitTicks(100);
    dosSpeakerTone(400);
    waitTicks(100);
    dosSpeakerTone(600);
    waitTicks(100);
    dosSpeakerTone(0);
}
