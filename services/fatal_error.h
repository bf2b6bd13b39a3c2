// The one way out when the graphics screen cannot go on.
#pragma once

#include "kit/kit_types.h"

[[noreturn]] void fatalError(int16 code, const char* fileName);
