// Resizing the selected object from a corner mark: the opposite corner (a
// circle's centre, a point on a line's axis) stays put while the object's
// own rubber band follows the pointer. Texts are resized as boxes and then
// take their pitch and point size from the new rectangle.
#include "editor/resize.h"

#include "editor/page_geometry.h"
#include "editor/kept_port.h"
#include "editor/status_line.h"
#include "editor/tools.h"

void resizeObject(Editor& editor, int index, int16 corner) {
    if (index == noSelection || corner < 1 || corner > 4) return;
    KeptPort kept;
    FormObject& o = editor.form.objects[index];
    const Rect pixels = pixelRect(editor.view, o);
    const int16 midX = static_cast<int16>(pixels.left + (pixels.right - pixels.left) / 2);
    const int16 midY = static_cast<int16>(pixels.top + (pixels.bottom - pixels.top) / 2);
    // The corner opposite the grabbed one: 1 top left, 2 bottom left, 3 top
    // right, 4 bottom right.
    Point anchor = {corner <= 2 ? pixels.right : pixels.left,
                    corner == 1 || corner == 3 ? pixels.bottom : pixels.top};
    const bool isText = o.kind == ObjectKind::text;
    switch (o.kind) {
    case ObjectKind::circle:
        anchor = {midX, midY};
        break;
    case ObjectKind::line:
        if (o.right != o.left)
            anchor.y = midY;
        else
            anchor.x = midX;
        break;
    case ObjectKind::text: {
        const int16 font = o.fontIndex >= 0 && o.fontIndex < 3 ? o.fontIndex : int16{0};
        if (fontMetrics[font].pointSize == 0) {
            warningTune();
            showStatus(editor.statusLine, "Object is not resizable.");
            return;
        }
        o.kind = ObjectKind::box;
        break;
    }
    case ObjectKind::box:
        break;
    }
    trackShape(editor, toScreen(editor.view, anchor), index);
    if (!isText) return;
    FormObject& resized = editor.form.objects[index];
    resized.kind = ObjectKind::text;
    const size_t n = resized.text.size();
    const float width = resized.right - resized.left;
    // A text squeezed to no width keeps its pitch; the height still counts.
    if (width != 0) resized.charsPerInch = static_cast<float>(n) / width;
    resized.pointSize = static_cast<float>((resized.bottom - resized.top) / inchesPerPoint);
}
