// Selection, corner marks and hit-testing.
#pragma once

#include "editor/editor_state.h"

// The object a right-button press at a window point selects: from the top of
// the drawing order down, starting below the present selection and going
// round once; noSelection when none is there.
int steppingHit(const Form& form, const View& view, Point window);
// A corner mark of an object.
enum class Corner : int16 { none = 0, topLeft = 1, bottomLeft = 2, topRight = 3, bottomRight = 4 };

// The corner of the object's marks under a screen point.
Corner cornerAt(const View& view, const FormObject& object, Point screen);
// The object under a screen point in the stepping order (steppingHit), with
// its marks in place of the old ones and the status line saying what was
// found; the index found, or noSelection. The caller selects it.
int selectAt(Editor& editor, Point screen);
// The last object becomes the selection, its marks replacing the old ones.
void selectLast(Editor& editor);
// Shows the marks of a selection the model has just chosen (after deleteSelected).
void markSelection(const Editor& editor);
void deselect(Editor& editor);
