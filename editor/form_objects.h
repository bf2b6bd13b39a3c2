// The form: the ordered, doubly linked list of objects placed on the page, and
// the names of the editor's state (tool, styles, grid, view; editor_state.h).
#pragma once

#include "editor/editor_state.h"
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
extern const FontMetric fontMetrics[3];

constexpr double inchesPerPoint = 0.01384;

inline FormObject*& objectHead = editorState.objectHead;
inline FormObject*& objectTail = editorState.objectTail;
inline FormObject*& selectedObject = editorState.selectedObject;
inline int16& currentTool = editorState.currentTool;
inline int16& currentLineStyle = editorState.currentLineStyle;
inline int16& currentFill = editorState.currentFill;
inline int16& currentFont = editorState.currentFont;
inline float& defaultCharsPerInch = editorState.defaultCharsPerInch;
inline float& defaultPointSize = editorState.defaultPointSize;
inline int16& currentEmphasis = editorState.currentEmphasis;
inline int16& gridSpacing = editorState.gridSpacing;
inline int16& gridHidden = editorState.gridHidden;
inline int16& crossTicks = editorState.crossTicks;
inline int16& orientation = editorState.orientation;
inline Rect& pageWindow = editorState.pageWindow;
inline InchRect& viewRect = editorState.viewRect;
inline InchRect& pageRect = editorState.pageRect;

void appendObject(FormObject* object);
// Drops the selected object; the last object, if any, becomes the selection.
// 0 when nothing was selected. Its marks are the caller's (markSelection).
int16 deleteSelected();
void bringToFront();
void freeAllObjects();
