// Moving and copying: the selected object's outline follows the pointer on
// the grid by exclusive-or, with its place in inches on the status line, until
// a left press drops it or a right press puts it back.
#include "editor/move_copy.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "editor/page_frame.h"
#include "editor/page_geometry.h"
#include "editor/kept_port.h"
#include "editor/rendering.h"
#include "editor/selection.h"
#include "editor/status_line.h"
#include "kit/kit.h"
#include "services/points_and_lines.h"
#include "services/port_cover.h"
#include "services/tick_delay.h"
#include "services/bell.h"
#include "services/screen_look.h"
#include "services/palette_colours.h"

namespace {

// Zoomed far in, an object reaches beyond what 16 bits hold: the drag keeps
// the whole of it, so that the drop gives its inches back with the width kept.
WideRect orderedPixelRect(const View& view, const FormObject& o) {
    const WideRect p = widePixelRect(view, o);
    return {std::min(p.left, p.right), std::min(p.top, p.bottom), std::max(p.left, p.right),
            std::max(p.top, p.bottom)};
}

void showPlace(StatusLineState& statusLine, const char* label, const InchRect& r) {
    const float left = r.left, top = r.top, right = r.right, bottom = r.bottom;
    char line[96];
    std::snprintf(line, sizeof line, "%s: %3.2f, %3.2f, %3.2f, %3.2f", label, left, top, right,
                  bottom);
    showStatus(statusLine, line);
}

// The outline by exclusive-or, so framing it again takes it away; what the
// screen cannot hold is drawn at its edge.
void frameOutline(const WideRect& r) {
    const Rect shown = narrowed(r);
    kitHideCursor();
    kitFrameRect(&shown);
    kitShowCursor();
}

// A line keeps only its own extent: the hit band comes off the dragged
// rectangle before the inches are taken, and goes back on after.
void dropAt(const View& view, FormObject& o, WideRect r) {
    if (o.kind == ObjectKind::line) {
        const int16 band = hitBand(o.lineStyle);
        if (o.right == o.left) {
            r.left += band;
            r.right -= band;
        } else {
            r.top += band;
            r.bottom -= band;
        }
    }
    placeAtPixels(view, o, r);
}

} // namespace

bool dragObject(Editor& editor, int object, DragMode mode, Point screen) {
    if (object == noSelection) return false;
    const View& view = editor.view;
    KeptPort kept;
    Point p = toWindow(view, screen);
    snapToGrid(editor, &p.x, &p.y);
    kitCursorLimits(&view.window);
    kitCursorShape(kitCursorHand);
    showStatus(editor.statusLine, "");
    moveCrosshair(editor, {0, 0});

    WideRect r = orderedPixelRect(view, editor.form.objects[object]);
    const char* label = mode == DragMode::move ? "Moving" : "Copying";
    showPlace(editor.statusLine, label, inchesOf(editor.form.objects[object]));

    kitShowCursor();
    coverRect(view.window);
    kitPenSize(1, 1);
    kitPenDash(0);
    kitPenColour(markColour);
    kitRasterOp(kitOpXorTransparent);
    frameOutline(r);

    bool dropped = false;
    for (;;) {
        Event e;
        const int16 got = kitGetEvent(0, &e);
        const bool press = got && (e.kind & evMousePress);
        if (press && onlyButton(e.buttons, MouseButton::left)) {
            dropped = true;
            break;
        }
        Point at = {e.x, e.y};
        kitPointToGlobal(&at);
        if (press && onlyButton(e.buttons, MouseButton::right)) break;
        Point q = toWindow(view, at);
        snapToGrid(editor, &q.x, &q.y);
        if (q.x == p.x && q.y == p.y) continue;

        const WideRect before = r;
        const int dx = q.x - p.x, dy = q.y - p.y;
        r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
        showPlace(editor.statusLine, label,
                  pixelsToInches(view, static_cast<float>(r.left), static_cast<float>(r.top),
                                 static_cast<float>(r.right), static_cast<float>(r.bottom)));
        kitHideCursor();
        frameOutline(before);
        frameOutline(r);
        kitShowCursor();
        showCoordinates(editor, toScreen(view, q));
        p = q;
    }

    kitHideCursor();
    frameOutline(r);
    bool refused = false;
    if (dropped) {
        // A place past what a float holds is not taken: as a right press.
        FormObject placed = editor.form.objects[object];
        dropAt(view, placed, r);
        if (!numbersFit(placed)) {
            dropped = false;
            refused = true;
        } else {
            editor.form.objects[object] = std::move(placed);
        }
    }
    if (dropped) {
        designChanged(editor.form);
        if (mode == DragMode::move) {
            showStatus(editor.statusLine, "Object moved.");
        } else {
            showStatus(editor.statusLine, "Object copied.");
            editor.form.selected = editor.form.lastIndex();
        }
    } else if (mode == DragMode::move) {
        kitPenColour(inkColour);
        showStatus(editor.statusLine, "Nothing moved.");
    } else {
        deleteSelected(editor.form); // the copy; the last object becomes the selection
        redrawPage(editor);
    }
    if (refused) {
        warningTune();
        showStatus(editor.statusLine, "Object cannot go there.");
    }
    kitCursorLimits(&screenLook.regions.screenRect);
    kitRasterOp(kitOpReplaceTransparent);
    kitCursorShape(kitCursorArrow);
    return dropped;
}

bool duplicateSelected(Editor& editor) {
    const FormObject* source = editor.form.selection();
    if (!source) return false;
    FormObject copy = *source;
    appendObject(editor.form, std::move(copy));
    kitHideCursor();
    deselect(editor);
    kitShowCursor();
    editor.form.selected = editor.form.lastIndex(); // its marks come with the redraw after the drop
    return true;
}

void copySelected(Editor& editor) {
    if (!duplicateSelected(editor)) return;
    KeptPort kept;
    // The drag ends with the cursor hidden for its caller to show; a key or
    // menu command has no such caller, so the cursor comes back here.
    const int16 cursorLevel = kitCursorLevel();
    const View& view = editor.view;
    const int16 spacing = editor.grid.spacing;
    coverRect(view.window);
    const Rect pixels = pixelRect(view, editor.form.objects.back());
    kitMoveCursor(static_cast<int16>(pixels.left + spacing + (pixels.right - pixels.left) / 2),
                  static_cast<int16>(pixels.top + spacing + (pixels.bottom - pixels.top) / 2));
    kitTrackCursor(1);
    int16 x = 0, y = 0, buttons = 0;
    kitReadCursor(&x, &y, &buttons);
    // A cancelled copy has already redrawn the whole page; drawing the last
    // object once more would take its selection marks off again.
    if (dragObject(editor, editor.form.lastIndex(), DragMode::copy,
                   {static_cast<int16>(x - spacing), static_cast<int16>(y - spacing)}))
        redrawPage(editor, editor.form.lastIndex());
    while (kitCursorLevel() < cursorLevel)
        kitShowCursor();
}
