// The fixed regions of the editing screen (screenLook.regions), set once at
// start-up.
#pragma once

#include "services/screen_look.h"

void setScreenRegions();
