// The tool box, the line-style palette and drawing new objects with a rubber band.
#pragma once

#include "editor/form_objects.h"

void selectTool(int16 tool);
void drawStylePalette(int16 style);
void pickLineStyle(int16 x, int16 y);
void trackShape(FormObject* object, int16 x, int16 y);
// Corners in window pixels; returns the created or updated object, or null.
FormObject* placeObject(FormObject* object, int16 kind, Point c1, Point c2, char* text);
