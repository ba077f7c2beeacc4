/*
 * Defines the generator's shared state; from 0 the first step gives 1.
 */
#include "raster/random.h"

uint32_t RandomSeed = 0;
