// The palette colours the program draws in beside the colour scheme's, by
// what they are for. Start-up writes the registers of the editor's colours
// (shell/startup.cpp); the marks, outlines and bands are drawn by
// exclusive-or, so each vanishes when drawn again.
#pragma once

#include "kit/kit_types.h"

constexpr int16 black = 8;
constexpr int16 cyan = 11;
constexpr int16 yellow = 14;

// The dark ink: the lines between the screen's regions, the form's objects,
// the frames and text of boxes, fields and buttons, and the status line.
constexpr int16 inkColour = black;
constexpr int16 patternFillColour = cyan; // the pattern fills of boxes and circles

constexpr int16 markColour = cyan;         // selection marks and dragged outlines
constexpr int16 rubberBandColour = yellow; // new shapes' bands and the zoom rectangle
constexpr int16 crossTicksColour = yellow; // the cross-hair as ticks on the page's edges
constexpr int16 crossLinesColour = cyan;   // the cross-hair as lines across the window
constexpr int16 rulerLabelColour = cyan;
constexpr int16 chosenColour = yellow; // the chosen tool's button and line style

// Dimming ORs one pen into a pixel and then ANDs another: these keep the
// pixel as it was.
constexpr int16 keptUnderOr = 0;
constexpr int16 keptUnderAnd = -1; // all bits set, index 15
