// Resizing the selected object from a corner mark: the opposite corner (a
// circle's centre, a point on a line's axis) stays put while the object's
// own rubber band follows the pointer. Texts are resized as boxes and then
// take their pitch and point size from the new rectangle.
#include "editor/resize.h"

#include "editor/page_geometry.h"
#include "editor/kept_port.h"
#include "editor/status_line.h"
#include "editor/shape_tracking.h"

void resizeObject(Editor& editor, int index, Corner corner) {
    if (index == noSelection || corner == Corner::none) return;
    KeptPort kept;
    FormObject& o = editor.form.objects[index];
    const FormObject before = o;
    // Zoomed far in, the far corner lies beyond what the screen's 16 bits hold.
    const WideRect pixels = widePixelRect(editor.view, o);
    const std::int64_t midX = pixels.left + (pixels.right - pixels.left) / 2;
    const std::int64_t midY = pixels.top + (pixels.bottom - pixels.top) / 2;
    // The corner opposite the grabbed one.
    const bool grabbedLeft = corner == Corner::topLeft || corner == Corner::bottomLeft;
    const bool grabbedTop = corner == Corner::topLeft || corner == Corner::topRight;
    WidePoint anchor = {grabbedLeft ? pixels.right : pixels.left,
                        grabbedTop ? pixels.bottom : pixels.top};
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
    trackResize(editor, index, anchor);
    designChanged(editor.form);
    FormObject& resized = editor.form.objects[index];
    if (isText) {
        resized.kind = ObjectKind::text;
        const size_t n = resized.text.size();
        const float width = resized.right - resized.left;
        // A text squeezed to no width keeps its pitch; the height still counts.
        if (width != 0) resized.charsPerInch = static_cast<float>(n) / width;
        resized.pointSize = static_cast<float>((resized.bottom - resized.top) / inchesPerPoint);
    }
    // A size past what a float holds (a text squeezed to a sliver has an
    // endless pitch) is not kept: the object stays as it was.
    if (!numbersFit(resized)) {
        resized = before;
        warningTune();
        showStatus(editor.statusLine, "Object cannot be resized so.");
    }
}
