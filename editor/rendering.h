// Drawing the page window: background, grid dots, objects and selection marks.
// The object routines draw in pixels of the port rectangle they are given, so
// the tool box icons and the Enter Text box use them too.
#pragma once

#include "editor/editor_state.h"

// Every object from `from` on, in drawing order, over what is there; from the
// first, the window is cleared and the grid drawn first. The selection's marks
// come last. From the first, only the parts of the window that differ from
// that picture are drawn (editor/page_picture.h); nothing when it is on
// screen already.
void redrawPage(Editor& editor, int from = 0);
// The same, drawing the whole window whatever it shows, as before the
// picture was kept: for comparisons.
void redrawWholePage(Editor& editor, int from = 0);
void drawBoxObject(const Rect& port, const Rect& corners, LineStyle style, FillKind fill);
// The port pixels that the box's fill replaces whatever lies below (pattern
// and background both written), half-open as a PixelBox; empty without a fill.
PixelBox boxFillCover(const Rect& corners, LineStyle style, FillKind fill);
void drawCircleObject(const Rect& port, const Rect& corners, LineStyle style, FillKind fill);
void drawLineObject(const Rect& port, const Rect& corners, LineStyle style);
void drawTextObject(const Rect& port, const std::string& text, const Rect& corners, bool emphasis);
// The character cell (kitTextSize) of a text of that many characters in its
// box of pixels: the box's width shared out, its height.
Point textCell(size_t characters, const Rect& corners);
// One object of the form at its inches in the view.
void drawFormObject(const View& view, const FormObject& object);
void drawGrid(Editor& editor);
// The corner marks of the object at its place in the view, in the raster
// operation in effect.
void drawSelectionMarks(const View& view, const FormObject& object, int16 colour);
int16 markSize(int16 extent); // 2, 5 or 10 pixels
