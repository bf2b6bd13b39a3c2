// Placeholder of the reset of editing state still to come.
#include "editor/form_objects.h"

void laterEditorReset() {}
