/*
 * Puts a prefix before the ending's text; a fault also gets a full stop.
 */
#include "app/gui/recipe_endings.h"

#include "base/float_faults.h"

std::string EndedWithMessage(const std::string& message) { return "message: " + message; }

std::string EndedWithFault(const FloatFault& fault) { return std::string("fault: ") + fault.what() + "."; }
