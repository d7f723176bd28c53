#include "support/TestWatchdog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

// One QApplication for every test executable: widget tests need it, core tests do not mind it.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's profile goes to a folder of this run, never the user's, and runs that go on
    // at the same time never share one.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    tarvix::test::TestWatchdog::Install();
    return RUN_ALL_TESTS();
}
