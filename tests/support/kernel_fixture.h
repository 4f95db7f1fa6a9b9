// A fixture that starts and ends every test with the handheld at its state at
// program start (no kernel heap, no text buffer, no error level, default
// services).
#pragma once

#include <gtest/gtest.h>

#include "handheld/handheld.h"

namespace tl::test {

class KernelTest : public ::testing::Test {
protected:
    void SetUp() override { HandheldResetAll(); }
    void TearDown() override { HandheldResetAll(); }
};

}  // namespace tl::test
