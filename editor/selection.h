// Selection, corner marks and hit-testing.
#pragma once

#include "editor/editor_state.h"

// The object a right-button press at a window point selects: from the top of
// the drawing order down, starting below the present selection and going
// round once; noSelection when none is there.
int steppingHit(const Form& form, const View& view, Point window);
// The corner of the object's marks under a screen point: 1 top left, 2 bottom
// left, 3 top right, 4 bottom right; 0 for none.
int16 cornerAt(const View& view, const FormObject& object, Point screen);
// The object under a screen point in the stepping order (steppingHit), with
// its marks in place of the old ones and the status line saying what was
// found; the index found, or noSelection. The caller selects it.
int selectAt(Editor& editor, Point screen);
// The last object becomes the selection, its marks replacing the old ones.
void selectLast(Editor& editor);
// Shows the marks of a selection the model has just chosen (after deleteSelected).
void markSelection(const Editor& editor);
void deselect(Editor& editor);
