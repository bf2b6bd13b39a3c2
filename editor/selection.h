// Selection, corner marks and hit-testing.
#pragma once

#include "editor/form_objects.h"

int16 cornerAt(const FormObject* object, int16 x, int16 y);
FormObject* selectAt(int16 x, int16 y);
void selectLast();
// Shows the marks of a selection the model has just chosen (after deleteSelected).
void markSelection();
void deselect();
