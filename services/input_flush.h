// Discarding pending input, so that a click made during a show cannot act late.
#pragma once

#include "kit/kit.h"

// Takes every queued event and drops it; returns the null event the last
// poll found.
Event flushEvents();
