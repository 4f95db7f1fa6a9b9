// The Student t tests and intervals and the linear-regression t test. They
// follow the conventions of the z procedures (stat_z_procs.h): form code and
// record in, outputs written into the record, 0 or an error code out. The
// sample outputs (x-bar, sx, n) are written only in the data form.
#pragma once

#include <cstdint>

#include "numbers/bcd_types.h"
#include "stats/stat_list_ref.h"
#include "stats/stat_z_procs.h"

namespace tl {

struct StatOneSampleTTestArgs {
    std::int32_t setup = 0;  // not read
    TestCondition condition = kTestTwoTailed;
    BcdReal mu0{};
    BcdReal xbarIn{};
    BcdReal sxIn{};
    BcdReal nIn{};
    StatListRef list{};
    StatListRef freq{};
    std::uint16_t freqIsList = 0;
    BcdReal t{};
    BcdReal p{};
    BcdReal xbar{};
    BcdReal sx{};
    BcdReal n{};
};

struct StatTwoSampleTTestArgs {
    std::int32_t setup = 0;
    TestCondition condition = kTestTwoTailed;
    BcdReal xbar1In{};
    BcdReal xbar2In{};
    BcdReal sx1In{};
    BcdReal sx2In{};
    BcdReal n1In{};
    BcdReal n2In{};
    StatListRef list1{};
    StatListRef freq1{};
    StatListRef list2{};
    StatListRef freq2{};
    std::uint16_t freq1IsList = 0;
    std::uint16_t freq2IsList = 0;
    std::int32_t pooled = 0;  // 0 Welch, anything else pooled variances
    BcdReal t{};
    BcdReal p{};
    BcdReal df{};
    BcdReal xbar1{};
    BcdReal xbar2{};
    BcdReal sx1{};
    BcdReal sx2{};
    BcdReal n1{};
    BcdReal n2{};
    BcdReal sp{};  // 0 when not pooled
};

struct StatLinRegTTestArgs {
    std::int32_t setup = 0;
    TestCondition condition = kTestTwoTailed;
    StatListRef xList{};
    StatListRef yList{};
    StatListRef freq{};  // shared by both lists
    std::uint16_t freqIsList = 0;
    BcdReal t{};
    BcdReal p{};
    BcdReal df{};
    BcdReal a{};
    BcdReal b{};
    BcdReal se{};
    BcdReal r{};
    BcdReal r2{};
    BcdReal seb{};
};

struct StatOneSampleTIntArgs {
    std::int32_t setup = 0;
    BcdReal level{};
    BcdReal xbarIn{};
    BcdReal sxIn{};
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

struct StatTwoSampleTIntArgs {
    std::int32_t setup = 0;
    BcdReal level{};
    BcdReal xbar1In{};
    BcdReal xbar2In{};
    BcdReal sx1In{};
    BcdReal sx2In{};
    BcdReal n1In{};
    BcdReal n2In{};
    StatListRef list1{};
    StatListRef list2{};
    StatListRef freq1{};
    StatListRef freq2{};
    std::uint16_t freq1IsList = 0;
    std::uint16_t freq2IsList = 0;
    std::int32_t pooled = 0;
    BcdReal lower{};
    BcdReal upper{};
    BcdReal df{};
    BcdReal sx1{};
    BcdReal sx2{};
    BcdReal xbar1{};
    BcdReal xbar2{};
    BcdReal n1{};
    BcdReal n2{};
    BcdReal sp{};
};

int StatOneSampleTTest(std::int16_t form, StatOneSampleTTestArgs& args);
int StatTwoSampleTTest(std::int16_t form, StatTwoSampleTTestArgs& args);
// Always reads its lists; the form code is not used.
int StatLinRegTTest(std::int16_t form, StatLinRegTTestArgs& args);
int StatOneSampleTInt(std::int16_t form, StatOneSampleTIntArgs& args);
int StatTwoSampleTInt(std::int16_t form, StatTwoSampleTIntArgs& args);

}  // namespace tl
