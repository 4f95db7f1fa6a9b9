// A fixture that starts and ends every test with the base library's
// process-wide state (shared null object, hooks) at its defaults.
#pragma once

#include <gtest/gtest.h>

#include "base/base_state.h"

namespace tl::test {

class BaseStateTest : public ::testing::Test {
protected:
    void SetUp() override { BaseResetState(); }
    void TearDown() override { BaseResetState(); }
};

}  // namespace tl::test
