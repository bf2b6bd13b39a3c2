// Random forms for the redraw comparisons: every kind, line style, fill and
// text face, at random zooms and places of the view, with and without the grid
// and a selection. ROVAVO_RASTER_SEED=n repeats a run.
#pragma once

#include <random>

#include "editor/editor_state.h"

Editor randomEditor(std::mt19937& rng);
