// The seed of a randomised comparison: a new one each run, or the one in
// ROVAVO_RASTER_SEED=n to repeat a run (the tests print the seed they took).
#pragma once

unsigned chooseSeed();
