// Resizing the selected object from one of its corner marks.
#pragma once

#include "editor/form_objects.h"

void resizeObject(FormObject* object, int16 corner);
