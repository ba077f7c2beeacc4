/*
 * Defines the version string from a macro the build supplies.
 */
#include "app/panel/version.h"

const char* const VelmoraVersion = VELMORA_VERSION;
