// Short-hands of the distribution tests: reals from text, their value as a
// double, and the fixture that runs on the handheld arithmetic.
#pragma once

#include <gtest/gtest.h>

#include "numbers/bcd_backend.h"
#include "numbers/bcd_real.h"
#include "stat_fixture.h"
#include "stats/stat_dist_num.h"

namespace tl::test {

inline BcdReal N(const char* text) {
    return StatLit(text);
}
inline BcdReal Inf(bool negative = false) {
    BcdReal r{};
    if (negative)
        BcdMakeNegInf(r);
    else
        BcdMakePosInf(r);
    return r;
}
inline BcdReal Err(int code) {
    BcdReal r{};
    BcdMakeError(code, r);
    return r;
}
inline bool IsInf(const BcdReal& x, bool negative) {
    return BcdClassify(x) == (negative ? kBcdClassNegInf : kBcdClassPosInf);
}
inline bool Same(const BcdReal& a, const BcdReal& b) {
    BcdReal copy = a;
    return BcdCompare(copy, b) == kBcdEqual;
}

class StatDistTest : public StatTest {
protected:
    void SetUp() override {
        StatTest::SetUp();
        BcdSetBackend(kBcdBackendHandheld);
    }
};

}  // namespace tl::test
