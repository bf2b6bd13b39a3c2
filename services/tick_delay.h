// The delay measured in timer ticks (18.2 a second).
#pragma once

#include "kit/kit_types.h"

// Lasts between n and n + 1 tick periods; queued events stay queued.
void waitTicks(int16 n);
