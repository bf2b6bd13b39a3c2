// The colour scheme by the display's highest colour index.
#include "services/colour_scheme.h"

void chooseColourScheme(int16 maxColour) {
    switch (maxColour) {
    case 1:
        screenLook.colours = {-1, 0, -1, 0};
        break;
    case 3:
        screenLook.colours = {3, 2, 3, 2};
        break;
    case 255:
        screenLook.colours = {9, -1, 11, 1};
        break;
    default:
        screenLook.colours = {9, 15, 13, 12};
        break;
    }
}
