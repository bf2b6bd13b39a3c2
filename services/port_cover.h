// Making the kit's current port cover an area, and clearing it.
#pragma once

#include "kit/kit_types.h"

// The current port over r with both edges included: its local (0, 0) at r's
// top left, (r.right - r.left + 1) x (r.bottom - r.top + 1) pixels.
void coverRect(const Rect& r);
// The current port over the whole screen.
void coverScreen();
// Fills the current port's whole rectangle with colour 0; the port's settings
// are kept. Always solid and in replace mode:
// the editor calls it in the middle of exclusive-or drawing, where a colour-0
// fill would otherwise change nothing.
void clearPort();
