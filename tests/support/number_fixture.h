// A test fixture that starts every test from the number engine's state at
// program start: fallback back-end, number 0, no library, platform loader,
// default text hooks.
#pragma once

#include <gtest/gtest.h>

#include "numbers/bcd_backend.h"

namespace tl::test {

class NumberTest : public ::testing::Test {
protected:
    void SetUp() override { BcdResetEngineState(); }
    // Also on the way out, which unloads a library a fake loader supplied: keep
    // such a loader in a member of the fixture so that it is still alive here.
    void TearDown() override { BcdResetEngineState(); }
};

}  // namespace tl::test
