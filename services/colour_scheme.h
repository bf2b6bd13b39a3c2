// The colour scheme of menus, boxes and bevel frames, chosen once at start-up
// by how many colours the display has.
#pragma once

#include "services/services_state.h"

inline ColourScheme& colours = servicesState.colours;

// Sets colours for a display whose highest colour index is maxColour.
void chooseColourScheme(int16 maxColour);
