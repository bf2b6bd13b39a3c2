// Moving and copying: the selected object's outline follows the pointer on
// the grid by exclusive-or, with its place in inches on the status line, until
// a left press drops it or a right press puts it back.
#include "editor/move_copy.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editor/page_frame.h"
#include "editor/page_geometry.h"
#include "editor/port_helpers.h"
#include "editor/rendering.h"
#include "editor/selection.h"
#include "editor/status_line.h"
#include "kit/kit.h"
#include "services/screen_regions.h"

namespace {

Rect pixelRect(const FormObject* o) {
    return {std::min(o->pixLeft, o->pixRight), std::min(o->pixTop, o->pixBottom),
            std::max(o->pixLeft, o->pixRight), std::max(o->pixTop, o->pixBottom)};
}

void showPlace(const char* label, float left, float top, float right, float bottom) {
    char line[96];
    std::snprintf(line, sizeof line, "%s: %3.2f, %3.2f, %3.2f, %3.2f", label, left, top, right,
                  bottom);
    showStatus(line);
}

// The outline by exclusive-or, so framing it again takes it away.
void frameOutline(const Rect& r) {
    kitHideCursor();
    kitFrameRect(&r);
    kitShowCursor();
}

// A line keeps only its own extent: the hit band comes off the dragged
// rectangle before the inches are taken, and goes back on after.
void dropAt(FormObject* o, Rect r) {
    if (o->kind == kindLine) {
        const int16 band = hitBand(o->lineStyle);
        if (o->right == o->left) {
            r.left = static_cast<int16>(r.left + band);
            r.right = static_cast<int16>(r.right - band);
        } else {
            r.top = static_cast<int16>(r.top + band);
            r.bottom = static_cast<int16>(r.bottom - band);
        }
        placeAtPixels(o, r);
        applyHitBand(o);
        return;
    }
    placeAtPixels(o, r);
}

} // namespace

int16 dragObject(FormObject* object, int16 mode, int16 x, int16 y) {
    if (!object) return 0;
    editorPort::KeptPort kept;
    Point p = toWindow(x, y);
    snapToGrid(&p.x, &p.y);
    kitCursorLimits(&pageWindow);
    kitCursorShape(kitCursorHand);
    showStatus("");
    moveCrosshair(0, 0);

    Rect r = pixelRect(object);
    const char* label = mode == dragMove ? "Moving" : "Copying";
    showPlace(label, object->left, object->top, object->right, object->bottom);

    kitShowCursor();
    coverRect(pageWindow);
    kitPenSize(1, 1);
    kitPenDash(0);
    kitPenColour(11);
    kitRasterOp(kitOpXorTransparent);
    frameOutline(r);

    bool dropped = false;
    for (;;) {
        Event e;
        const int16 got = kitGetEvent(0, &e);
        const bool press = got && (e.kind & evMousePress);
        if (press && e.buttons == 1) {
            dropped = true;
            break;
        }
        Point at = {e.x, e.y};
        kitPointToGlobal(&at);
        if (press && e.buttons == 2) break;
        Point q = toWindow(at.x, at.y);
        snapToGrid(&q.x, &q.y);
        if (q.x == p.x && q.y == p.y) continue;

        const Rect before = r;
        const int16 dx = static_cast<int16>(q.x - p.x), dy = static_cast<int16>(q.y - p.y);
        r = {static_cast<int16>(r.left + dx), static_cast<int16>(r.top + dy),
             static_cast<int16>(r.right + dx), static_cast<int16>(r.bottom + dy)};
        float l = r.left, t = r.top, rr = r.right, b = r.bottom;
        pixelsToInches(&l, &t, &rr, &b);
        showPlace(label, l, t, rr, b);
        kitHideCursor();
        frameOutline(before);
        frameOutline(r);
        kitShowCursor();
        const Point shown = toScreen(q);
        showCoordinates(shown.x, shown.y);
        p = q;
    }

    kitHideCursor();
    frameOutline(r);
    if (dropped) {
        dropAt(object, r);
        if (mode == dragMove) {
            showStatus("Object moved.");
        } else {
            showStatus("Object copied.");
            selectedObject = objectTail;
        }
    } else if (mode == dragMove) {
        kitPenColour(8);
        showStatus("Nothing moved.");
    } else {
        deleteSelected(); // the copy; the last object becomes the selection
        redrawPage(objectHead);
    }
    kitCursorLimits(&screenLook.regions.screenRect);
    kitRasterOp(kitOpReplaceTransparent);
    kitCursorShape(kitCursorArrow);
    return dropped ? 1 : 0;
}

FormObject* duplicateSelected() {
    const FormObject* source = selectedObject;
    if (!source) return nullptr;
    char* text = nullptr;
    if (source->text) {
        const size_t length = std::strlen(source->text);
        text = static_cast<char*>(std::malloc(length + 1));
        if (!text) return nullptr; // no copy rather than a text without its characters
        std::memcpy(text, source->text, length + 1);
    }
    // Everything but the text and the links, which the copy gets its own of.
    FormObject* copy = new FormObject(*source);
    copy->text = text;
    appendObject(copy);
    kitHideCursor();
    deselect();
    kitShowCursor();
    selectedObject = copy; // its marks come with the redraw after the drop
    return copy;
}

void copySelected() {
    FormObject* copy = duplicateSelected();
    if (!copy) return;
    editorPort::KeptPort kept;
    // The drag ends with the cursor hidden for its caller to show; a key or
    // menu command has no such caller, so the cursor comes back here.
    const int16 cursorLevel = kitCursorLevel();
    coverRect(pageWindow);
    kitMoveCursor(
        static_cast<int16>(copy->pixLeft + gridSpacing + (copy->pixRight - copy->pixLeft) / 2),
        static_cast<int16>(copy->pixTop + gridSpacing + (copy->pixBottom - copy->pixTop) / 2));
    kitTrackCursor(1);
    int16 x = 0, y = 0, buttons = 0;
    kitReadCursor(&x, &y, &buttons);
    // A cancelled copy has already redrawn the whole page; drawing the last
    // object once more would take its selection marks off again.
    if (dragObject(copy, dragCopy, static_cast<int16>(x - gridSpacing),
                   static_cast<int16>(y - gridSpacing)))
        redrawPage(objectTail);
    while (kitCursorLevel() < cursorLevel)
        kitShowCursor();
}
