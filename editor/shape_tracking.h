// Drawing new objects and resizing them with a rubber band.
#pragma once

#include <string>

#include "editor/editor_state.h"

// Draws a new object with the current tool from a screen point (snapped to
// the grid).
void trackShape(Editor& editor, Point screen);
// Resizes the object (its index) with the rubber band of its kind from an
// anchor in window pixels, which may lie far off the screen.
void trackResize(Editor& editor, int index, WidePoint anchor);
// Corners in window pixels: a new object of that kind appended to the form,
// or the object `resized` updated. False when a text object got no text.
bool placeObject(Editor& editor, int resized, ObjectKind kind, WidePoint c1, WidePoint c2,
                 const std::string* text);
