// Discarding pending input, so that a click made during a show cannot act late.
#pragma once

void flushEvents();
