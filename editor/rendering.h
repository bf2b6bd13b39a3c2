// Drawing the page window: background, grid dots, objects and selection marks.
#pragma once

#include "editor/form_objects.h"

void redrawPage(FormObject* from);
// Frees the whole form and shows the empty page window with its grid.
void clearAll();
void drawBoxObject(const Rect* port, float x1, float y1, float x2, float y2, int16 style,
                   int16 fill, int16 inches);
void drawCircleObject(const Rect* port, float x1, float y1, float x2, float y2, int16 style,
                      int16 fill, int16 inches);
void drawLineObject(const Rect* port, float x1, float y1, float x2, float y2, int16 style,
                    int16 inches);
void drawTextObject(const Rect* port, const char* text, float left, float top, float right,
                    float bottom, int16 emphasis);
void drawGrid(int16 spacing);
void drawSelectionMarks(const FormObject* object, int16 colour);
int16 markSize(int16 extent); // 2, 5 or 10 pixels
