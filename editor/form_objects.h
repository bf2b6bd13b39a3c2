// The form: the ordered, doubly linked list of objects placed on the page, and
// the editor's global state (tool, styles, grid, view).
#pragma once

#include "kit/kit_types.h"

constexpr int16 kindBox = 1;
constexpr int16 kindCircle = 2;
constexpr int16 kindLine = 3;
constexpr int16 kindTextObject = 4;

struct FormObject {
    float left = 0, top = 0, right = 0, bottom = 0;             // inches from the page's top left
    int16 pixLeft = 0, pixTop = 0, pixRight = 0, pixBottom = 0; // window pixels, current view
    int16 lineStyle = 0;
    int16 fillKind = 0;
    int16 kind = 0;
    char* text = nullptr; // owned, from malloc; texts only
    int16 fontIndex = 0;
    float charsPerInch = 0;
    float pointSize = 0;
    int16 emphasis = 0;
    FormObject* next = nullptr;
    FormObject* prev = nullptr;
};

struct FontMetric {
    char name[20];
    float charsPerInch;
    float pointSize;
};
extern FontMetric fontMetrics[3];

constexpr double inchesPerPoint = 0.01384;

struct InchRect {
    float left = 0, top = 0, right = 0, bottom = 0;
};

extern FormObject* objectHead;
extern FormObject* objectTail;
extern FormObject* selectedObject;
extern int16 currentTool;
extern int16 currentLineStyle;
extern int16 currentFill;
extern int16 currentFont;
extern float defaultCharsPerInch;
extern float defaultPointSize;
extern int16 currentEmphasis;
extern int16 gridSpacing;
extern int16 gridHidden;
extern int16 crossTicks;
extern int16 orientation;
extern Rect pageWindow;
extern InchRect viewRect;
extern InchRect pageRect;

void appendObject(FormObject* object);
// Drops the selected object; the last object, if any, becomes the selection.
// 0 when nothing was selected. Its marks are the caller's (markSelection).
int16 deleteSelected();
void bringToFront();
void freeAllObjects();
void editorReset(); // start values, empty list (objects freed)
