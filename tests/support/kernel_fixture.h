// A fixture that starts and ends every test with the algebra kernel, the
// number engine and the base library at their state at program start (no
// kernel heap, no text buffer, no error level, default services).
#pragma once

#include <gtest/gtest.h>

#include "algebra/kernel/cas_state.h"
#include "base/base_state.h"
#include "numbers/bcd_backend.h"

namespace tl::test {

class KernelTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }

private:
    static void ResetAll() {
        CasResetKernelState();
        BcdResetEngineState();
        BaseResetAll();
    }
};

}  // namespace tl::test
