#include "support/TestWatchdog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

// The sanitizers' options of every test executable, however it is started (by ctest, by hand,
// or to list its tests at build time): Qt keeps some memory to the end on purpose, so leaks are
// not checked; undefined behaviour is reported with its stack.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1";
}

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
