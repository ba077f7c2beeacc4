#include "base/interruption.h"

TInterruptionCheck InterruptionCheck = nullptr;
