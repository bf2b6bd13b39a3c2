// Zooming, whole page, centring the view and centring an object. Each command
// computes the new view from the old one and shows it.
#pragma once

#include "editor/editor_state.h"

// The views the commands move to, or the same view when a command cannot
// change it (a view must keep some width and height in inches).
View zoomedIn(const View& view);
View zoomedOut(const View& view);
View centredAt(const View& view, Point screen);

void zoomIn(Editor& editor);
void zoomOut(Editor& editor);
void showWholePage(Editor& editor);
void centreViewAt(Editor& editor, Point screen);
// Zooms to the rectangle dragged from a screen point.
void zoomToRect(Editor& editor, Point screen);
// The object (its index) centred across the page; its inches change.
void centreObject(Editor& editor, int index);
