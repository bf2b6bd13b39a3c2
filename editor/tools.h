// The tool box, the line-style palette and drawing new objects with a rubber band.
#pragma once

#include "editor/editor_state.h"

void selectTool(Editor& editor, Tool tool);
void drawStylePalette(Editor& editor, LineStyle style);
// A press at a screen point in the palette picks the style under it.
void pickLineStyle(Editor& editor, Point screen);
// Draws a new object with the current tool from a screen point, or, given an
// object of the form (its index), resizes it from that anchor with the
// rubber band of its kind.
void trackShape(Editor& editor, Point screen, int resized = noSelection);
// Corners in window pixels: a new object of that kind appended to the form,
// or the object `resized` updated. False when a text object got no text.
bool placeObject(Editor& editor, int resized, ObjectKind kind, Point c1, Point c2,
                 const std::string* text);
