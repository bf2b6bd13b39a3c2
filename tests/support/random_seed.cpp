/*
 * Takes a decimal seed from the environment, or draws a random one.
 */
#include "tests/support/random_seed.h"

#include <cstdlib>
#include <random>

unsigned chooseSeed() {
    if (const char* env = std::getenv("ROVAVO_RASTER_SEED"))
        return static_cast<unsigned>(std::strtoul(env, nullptr, 10));
    return std::random_device{}();
}
