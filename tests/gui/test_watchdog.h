#pragma once
// A test that hangs fails fast: each test of the windows has a time after which the watchdog says which test it
// was, what the windows were waiting on (the modal dialog that was open, if any) and where the GUI thread stood,
// then ends the process with a failure. VELMORA_TEST_WATCHDOG_SECONDS sets the time (20 s unless given).

#include <gtest/gtest.h>

// Installs the watchdog as a listener of every test; call once, from the GUI thread, after InitGoogleTest.
void InstallTestWatchdog();
