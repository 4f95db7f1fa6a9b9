// Decimal reals from plain text, their value as a double, and a fixture that
// starts every test from the number engine's and the financial engine's
// start state.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "apps/financial/engine/fin_number.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_text.h"
#include "support/bcd_build.h"
#include "support/number_fixture.h"

namespace tl::test {

inline BcdReal Dec(const std::string& text) {
    BcdReal r{};
    EXPECT_EQ(BcdFromText(text, r), 1) << text;
    return r;
}

inline double ToDouble(const BcdReal& x) {
    if ((x.b[0] >> 4) != kBcdKindFinite) return std::nan("");
    if (x.exp == 0) return 0;
    return std::stod(Describe(x));
}

inline int ErrorCode(const BcdReal& x) {
    return BcdGetErrorCode(x);
}

class FinTest : public NumberTest {
protected:
    void SetUp() override {
        NumberTest::SetUp();
        FinResetEngineState();
    }
    void TearDown() override {
        FinResetEngineState();
        NumberTest::TearDown();
    }
};

}  // namespace tl::test
