/*
 * Defines the program's version string from the VELMORA_VERSION macro.
 */
#include "app/engine/version.h"

const char* const VelmoraVersion = VELMORA_VERSION;
