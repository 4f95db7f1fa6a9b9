// A test fixture that starts every test from the number engine's state at
// program start: fallback back-end, number 0, no library, platform loader.
#pragma once

#include <gtest/gtest.h>

#include "numbers/bcd_backend.h"

namespace tl::test {

class NumberTest : public ::testing::Test {
protected:
    void SetUp() override { BcdResetEngineState(); }
    // Also on the way out, so a fake loader never outlives its installation.
    void TearDown() override { BcdResetEngineState(); }
};

}  // namespace tl::test
