// Placeholders until each editor operation lands; remove an entry when its
// real definition exists.
#include "editor/form_objects.h"
#include "editor/menu_commands.h"
#include "editor/move_copy.h"
#include "editor/page_geometry.h"
#include "editor/rendering.h"
#include "editor/resize.h"
#include "editor/selection.h"
#include "editor/status_line.h"
#include "editor/text_entry.h"
#include "editor/tools.h"
#include "editor/view_commands.h"

// Gives the editor's routines bodies that do nothing and its shared variables their starting
// values, so that callers link and run without effect. Routines with a result return zero or null,
// apart from markSize, so a caller that takes a pointer must be ready for null. The variables
// agree on one start: a whole portrait page, no objects and a visible grid.
FontMetric fontMetrics[3] = {{"a", 0.0f, -1.0f}, {"b", 8.1f, 12.0f}, {"c", 0.0f, 0.0f}};
FormObject *objectHead, *objectTail, *selectedObject;
// The ones match the box tool, the thin line and the solid fill of the enumerations; being plain
// integers, they do not follow a renumbering there.
int16 currentTool = 1, currentLineStyle = 1, currentFill = 1, currentFont = 0;
float defaultCharsPerInch = 3.0f, defaultPointSize = 20.0f;
int16 currentEmphasis, gridSpacing = 10, gridHidden, crossTicks = 1, orientation = 2;
// The window is 564 pixels wide (634 - 70) and 410 high (450 - 40). Over 8.5 by 11 inches that is
// about 66.4 pixels an inch across and 37.3 down, so each axis needs its own scale.
Rect pageWindow = {70, 40, 634, 450};
InchRect viewRect = {0, 0, 8.5f, 11}, pageRect = {0, 0, 8.5f, 11};
void appendObject(FormObject*) {}
void deleteSelected() {}
void bringToFront() {}
void freeAllObjects() {}
void clearAll() {}
void editorReset() {}
void pixelsToInches(float*, float*, float*, float*) {}
// The four results stay unwritten: a caller reads back whatever its variables held before.
void inchesToPixels(float, float, float, float, int16*, int16*, int16*, int16*) {}
int16 roundPixel(float) { return 0; }
void snapToGrid(int16*, int16*) {}
void setOrientation(int16) {}
void drawPageFrame() {}
void refreshPixelRects() {}
void applyHitBand(FormObject*) {}
void redrawPage(FormObject*) {}
void drawBoxObject(const Rect*, float, float, float, float, int16, int16, int16) {}
void drawCircleObject(const Rect*, float, float, float, float, int16, int16, int16) {}
void drawLineObject(const Rect*, float, float, float, float, int16, int16) {}
void drawTextObject(const Rect*, const char*, float, float, float, float, int16) {}
void drawGrid(int16) {}
void drawSelectionMarks(const FormObject*, int16) {}
int16 markSize(int16) { return 2; }
void selectTool(int16) {}
void drawStylePalette(int16) {}
void pickLineStyle(int16, int16) {}
void trackShape(FormObject*, int16, int16) {}
FormObject* placeObject(FormObject*, int16, Point, Point, char*) { return nullptr; }
int16 cornerAt(const FormObject*, int16, int16) { return 0; }
FormObject* selectAt(int16, int16) { return nullptr; }
void selectLast() {}
void deselect() {}
void dragObject(FormObject*, int16, int16, int16) {}
void duplicateSelected() {}
void copySelected() {}
void resizeObject(FormObject*, int16) {}
char* enterText(int16, int16) { return nullptr; }
char* editLine(const Rect*, int16, int16) { return nullptr; }
// The text form of gridSpacing's 10; the two must agree at the start.
char gridAnswer[80] = "10";
char fontPattern[256];
char dataPattern[256];
void editCommand() {}
void viewCommand() {}
void textCommand() {}
void databaseCommand() {}
void showStatus(const char*) {}
void showCoordinates(float, float) {}
void moveCrosshair(int16, int16) {}
void warningTune() {}
void zoomIn() {}
void zoomOut() {}
void showWholePage() {}
void centreViewAt(int16, int16) {}
void zoomToRect(int16, int16) {}
void centreObject(FormObject*) {}
