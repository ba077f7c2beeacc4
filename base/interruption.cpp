/*
 * Defines each thread's check, null until that thread installs one.
 */
#include "base/interruption.h"

constinit thread_local TInterruptionCheck InterruptionCheck = nullptr;
