#pragma once
// Where a corner stands before it is projected lives with the geometry, which the axes' overlay shares.
#include "geometry/corner_placement.h"
