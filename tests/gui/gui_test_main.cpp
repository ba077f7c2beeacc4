// One QApplication for all GUI tests, on the offscreen platform unless a display is asked for, each test watched
// so that one that hangs fails within seconds.

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

#include "test_watchdog.h"

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    InstallTestWatchdog();
    // Child processes for Exit start afresh, so the one QApplication of each process stays alone.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    return RUN_ALL_TESTS();
}
