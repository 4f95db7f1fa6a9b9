// The desktop tests need one QApplication for the whole process.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "support/state_listener.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    tl::test::InstallStateListener();
    return RUN_ALL_TESTS();
}
