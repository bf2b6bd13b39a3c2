// Where an object may ink in a view's window, and where its selection marks
// lie: generous bounds in window pixels, so that a redraw of part of the
// window knows which objects reach into it.
#pragma once

#include "editor/page_picture.h"

// Everything an object draws lies inside; the whole window (and more) for
// corners so far out that the drawing's arithmetic could wrap.
PixelBox inkExtent(const View& view, const FormObject& object);
// The four corner marks of the object when it is selected.
PixelBox marksExtent(const View& view, const FormObject& object);
