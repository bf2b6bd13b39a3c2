// The four colours of menus, boxes and bevel frames, chosen once at start-up
// by how many colours the display has.
#pragma once

#include "kit/kit_types.h"

struct ColourScheme {
    int16 fillColour = 9;
    int16 textColour = 15;
    int16 lightEdge = 13;
    int16 darkEdge = 12;
};

extern ColourScheme colours;

// Sets colours for a display whose highest colour index is maxColour.
void chooseColourScheme(int16 maxColour);
