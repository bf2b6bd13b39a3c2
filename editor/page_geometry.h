// Page inches and window pixels, the orientation and the page's size, and the
// arithmetic of snapping to the pixel grid. Drawing is page_frame.h's.
#pragma once

#include "editor/form_objects.h"

void pixelsToInches(float* x1, float* y1, float* x2, float* y2);
void inchesToPixels(float left, float top, float right, float bottom, int16* x1, int16* y1,
                    int16* x2, int16* y2);
int16 roundPixel(float v);
// Snaps (x, y), window pixels, to the grid; 0 when there is no grid to snap
// to and nothing changed.
int16 snapPoint(int16* x, int16* y);
// The orientation (2 portrait, otherwise landscape) with its page and view;
// 0, with nothing changed, while the form holds objects.
int16 setOrientation(int16 value);
void refreshPixelRects();
void applyHitBand(FormObject* object); // widen a line's pixel rectangle by its band
int16 hitBand(int16 lineStyle);        // pixels the band adds on either side
// The object's inches from a rectangle of whole window pixels, and its pixel
// rectangle back from those inches (no hit band).
void placeAtPixels(FormObject* object, const Rect& pixels);
// The page window's size in pixels (right minus left, bottom minus top).
int16 windowWidth();
int16 windowHeight();
// Screen pixels to window pixels of the page window, and back.
Point toWindow(int16 x, int16 y);
Point toScreen(Point p);
