// Placeholders of the raster core until each operation lands; remove an entry
// when its real definition exists.
#include "kit/kit.h"

void kitFrameOval(const Rect*) {}
void kitFillOval(const Rect*, int16) {}
void kitScrollRect(const Rect*, int16, int16) {}
