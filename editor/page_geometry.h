// Page inches and window pixels, the page frame with its rulers, the
// orientation cell and snapping to the pixel grid.
#pragma once

#include "editor/form_objects.h"

void pixelsToInches(float* x1, float* y1, float* x2, float* y2);
void inchesToPixels(float left, float top, float right, float bottom, int16* x1, int16* y1,
                    int16* x2, int16* y2);
int16 roundPixel(float v);
void snapToGrid(int16* x, int16* y);
void setOrientation(int16 value);
void drawPageFrame();
void refreshPixelRects();
void applyHitBand(FormObject* object); // widen a line's pixel rectangle by its band
// The object's inches from a rectangle of whole window pixels, and its pixel
// rectangle back from those inches (no hit band).
void placeAtPixels(FormObject* object, const Rect& pixels);
// Screen pixels to window pixels of the page window, and back.
Point toWindow(int16 x, int16 y);
Point toScreen(Point p);
