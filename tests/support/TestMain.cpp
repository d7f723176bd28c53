#include <gtest/gtest.h>

#include <QApplication>

// One QApplication for every test executable: widget tests need it, core tests do not mind it.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
