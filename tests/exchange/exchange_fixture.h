// Every Exchange test starts and ends with the subsystem's state at start.
#pragma once

#include <gtest/gtest.h>

#include "desktop/desktop.h"
#include "exchange/xch_state.h"

namespace tl::test {

class ExchangeFixture : public ::testing::Test {
protected:
    void SetUp() override { DesktopResetAll(); }
    void TearDown() override { DesktopResetAll(); }
};

}  // namespace tl::test
