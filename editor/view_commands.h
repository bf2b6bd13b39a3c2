// Zooming, whole page, centring the view and centring an object.
#pragma once

#include "editor/form_objects.h"

void zoomIn();
void zoomOut();
void showWholePage();
void centreViewAt(int16 x, int16 y);
void zoomToRect(int16 x, int16 y);
void centreObject(FormObject* object);
