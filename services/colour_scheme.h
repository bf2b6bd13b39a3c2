// The colour scheme of menus, boxes and bevel frames (screenLook.colours),
// chosen once at start-up by how many colours the display has.
#pragma once

#include "services/screen_look.h"

// Sets screenLook.colours for a display whose highest colour index is maxColour.
void chooseColourScheme(int16 maxColour);
