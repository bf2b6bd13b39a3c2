// The forms the benchmarks draw: n mixed objects in every line style and fill
// at random (but repeatable) places on the page.
#pragma once

#include "editor/form_objects.h"

// The same seed gives the same form.
void addBenchObjects(Form& form, int n, unsigned seed = 99);
