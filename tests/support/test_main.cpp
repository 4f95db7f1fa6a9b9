// The main of every test program: GoogleTest with the state listener.
#include <gtest/gtest.h>

#include "support/state_listener.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    tl::test::InstallStateListener();
    return RUN_ALL_TESTS();
}
