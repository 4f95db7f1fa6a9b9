// The z tests and z intervals, and the conventions every test and interval
// of the engine shares: each procedure takes its form code (1 the data form,
// the sample statistics from lists; 0 the value form) and its record, writes
// its outputs into the record and returns 0 or an error code. Outputs
// written before a failure stay.
#pragma once

#include <cstdint>

#include "numbers/bcd_types.h"
#include "numbers/bcd_value.h"
#include "stats/stat_list_ref.h"

namespace tl {

// The alternative of a test.
inline constexpr std::int32_t kTestTwoTailed = 0;   // not equal
inline constexpr std::int32_t kTestLowerTail = 1;   // <
inline constexpr std::int32_t kTestUpperTail = -1;  // >
using TestCondition = std::int32_t;

inline constexpr std::int16_t kStatValueForm = 0;
inline constexpr std::int16_t kStatDataForm = 1;

struct StatOneSampleZTestArgs {
    std::int32_t setup = 0;  // not read
    TestCondition condition = kTestTwoTailed;
    BcdReal mu0{};
    BcdReal sigma{};
    BcdReal xbarIn{};
    BcdReal nIn{};
    StatListRef list{};
    StatListRef freq{};
    std::uint16_t freqIsList = 0;
    BcdReal z{};
    BcdReal p{};
    BcdReal xbar{};
    BcdReal sx{};
    BcdReal n{};
};

struct StatTwoSampleZTestArgs {
    std::int32_t setup = 0;
    TestCondition condition = kTestTwoTailed;
    BcdReal sigma1{};
    BcdReal sigma2{};
    BcdReal xbar1In{};
    BcdReal xbar2In{};
    BcdReal n1In{};
    BcdReal n2In{};
    StatListRef list1{};
    StatListRef freq1{};
    StatListRef list2{};
    StatListRef freq2{};
    std::uint16_t freq1IsList = 0;
    std::uint16_t freq2IsList = 0;
    BcdReal z{};
    BcdReal p{};
    BcdReal xbar1{};
    BcdReal xbar2{};
    BcdReal sx1{};
    BcdReal sx2{};
    BcdReal n1{};
    BcdReal n2{};
};

struct StatOnePropZTestArgs {
    std::int32_t setup = 0;
    TestCondition condition = kTestTwoTailed;
    BcdReal p0{};
    BcdReal x{};
    BcdReal n{};
    BcdReal z{};
    BcdReal p{};
    BcdReal phat{};
};

struct StatTwoPropZTestArgs {
    std::int32_t setup = 0;
    TestCondition condition = kTestTwoTailed;
    BcdReal x1{};
    BcdReal x2{};
    BcdReal n1{};
    BcdReal n2{};
    BcdReal z{};
    BcdReal p{};
    BcdReal phat1{};
    BcdReal phat2{};
    BcdReal phat{};  // pooled
};

struct StatOneSampleZIntArgs {
    std::int32_t setup = 0;
    BcdReal level{};
    BcdReal sigma{};
    BcdReal xbarIn{};
    BcdReal nIn{};
    StatListRef list{};
    StatListRef freq{};
    std::uint16_t freqIsList = 0;
    BcdReal lower{};
    BcdReal upper{};
    BcdReal sx{};
    BcdReal xbar{};
    BcdReal n{};
};

struct StatTwoSampleZIntArgs {
    std::int32_t setup = 0;
    BcdReal level{};
    BcdReal sigma1{};
    BcdReal sigma2{};
    BcdReal xbar1In{};
    BcdReal xbar2In{};
    BcdReal n1In{};
    BcdReal n2In{};
    StatListRef list1{};
    StatListRef list2{};
    StatListRef freq1{};
    StatListRef freq2{};
    std::uint16_t freq1IsList = 0;
    std::uint16_t freq2IsList = 0;
    BcdReal lower{};
    BcdReal upper{};
    BcdReal sx1{};
    BcdReal sx2{};
    BcdReal xbar1{};
    BcdReal xbar2{};
    BcdReal n1{};
    BcdReal n2{};
};

struct StatOnePropZIntArgs {
    std::int32_t setup = 0;
    BcdReal level{};
    BcdReal x{};
    BcdReal n{};
    BcdReal lower{};
    BcdReal upper{};
    BcdReal phat{};
};

struct StatTwoPropZIntArgs {
    std::int32_t setup = 0;
    BcdReal level{};
    BcdReal x1{};
    BcdReal x2{};
    BcdReal n1{};
    BcdReal n2{};
    BcdReal lower{};
    BcdReal upper{};
    BcdReal phat1{};
    BcdReal phat2{};
};

// The huge bound H of the tests: 9.99E999 on the handheld arithmetic,
// 9.99E299 on any other back-end.
BcdReal StatTestHuge();
// An output stored and checked: Undefined and logical values become error
// 53, infinities error 15; the code is returned.
int StatStoreOutput(const BcdReal& value, BcdReal& field);
// The interval centre - k * spread to centre + k * spread stored in lower
// and upper: an end past the huge bound becomes an infinity, and so do both
// when k * spread itself would pass it.
int StatStoreInterval(const BcdValue& centre, const BcdValue& k, const BcdValue& spread,
                      BcdReal& lower, BcdReal& upper);
// A p value stored, checked, required to lie in 0 to 1 (53) and flushed to
// 0 below 1E-99.
int StatStorePValue(const BcdReal& value, BcdReal& field);

// L = the larger of a and b (a when equal), R = sqrt((S/L)^2 + 1) with S the
// other, so that L·R = sqrt(a^2 + b^2) without squaring the large term.
void StatHypotParts(const BcdValue& a, const BcdValue& b, BcdValue& l, BcdValue& r);

int StatOneSampleZTest(std::int16_t form, StatOneSampleZTestArgs& args);
int StatTwoSampleZTest(std::int16_t form, StatTwoSampleZTestArgs& args);
int StatOnePropZTest(std::int16_t form, StatOnePropZTestArgs& args);
int StatTwoPropZTest(std::int16_t form, StatTwoPropZTestArgs& args);
int StatOneSampleZInt(std::int16_t form, StatOneSampleZIntArgs& args);
int StatTwoSampleZInt(std::int16_t form, StatTwoSampleZIntArgs& args);
int StatOnePropZInt(std::int16_t form, StatOnePropZIntArgs& args);
int StatTwoPropZInt(std::int16_t form, StatTwoPropZIntArgs& args);

}  // namespace tl
