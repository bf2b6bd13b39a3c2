// Resizing the selected object from a corner mark: the opposite corner (a
// circle's centre, a point on a line's axis) stays put while the object's
// own rubber band follows the pointer. Texts are resized as boxes and then
// take their pitch and point size from the new rectangle.
#include "editor/resize.h"

#include <cstring>

#include "editor/page_geometry.h"
#include "editor/port_helpers.h"
#include "editor/status_line.h"
#include "editor/tools.h"

void resizeObject(FormObject* object, int16 corner) {
    if (!object || corner < 1 || corner > 4) return;
    editorPort::KeptPort kept;
    const FormObject& o = *object;
    const int16 midX = static_cast<int16>(o.pixLeft + (o.pixRight - o.pixLeft) / 2);
    const int16 midY = static_cast<int16>(o.pixTop + (o.pixBottom - o.pixTop) / 2);
    // The corner opposite the grabbed one: 1 top left, 2 bottom left, 3 top
    // right, 4 bottom right.
    Point anchor = {corner <= 2 ? o.pixRight : o.pixLeft,
                    corner == 1 || corner == 3 ? o.pixBottom : o.pixTop};
    const bool isText = o.kind == kindTextObject;
    switch (o.kind) {
    case kindCircle:
        anchor = {midX, midY};
        break;
    case kindLine:
        if (o.right != o.left)
            anchor.y = midY;
        else
            anchor.x = midX;
        break;
    case kindTextObject: {
        const int16 font = o.fontIndex >= 0 && o.fontIndex < 3 ? o.fontIndex : int16{0};
        if (fontMetrics[font].pointSize == 0) {
            warningTune();
            showStatus("Object is not resizable.");
            return;
        }
        object->kind = kindBox;
        break;
    }
    default:
        break;
    }
    const Point at = toScreen(anchor);
    trackShape(object, at.x, at.y);
    if (!isText) return;
    object->kind = kindTextObject;
    const size_t n = object->text ? std::strlen(object->text) : 0;
    const float width = object->right - object->left;
    // A text squeezed to no width keeps its pitch; the height still counts.
    if (width != 0) object->charsPerInch = static_cast<float>(n) / width;
    object->pointSize = static_cast<float>((object->bottom - object->top) / inchesPerPoint);
}
