// The procedures that compare variances: the two-sample F test, and the one-
// and two-way analysis of variance (the latter with type III sums of squares
// from effect-coded least-squares fits). They follow the record conventions
// of the z procedures (stat_z_procs.h); the analyses ignore the form code.
// Their work variables in "@APLWORK" never outlive a call.
#pragma once

#include <cstdint>

#include "numbers/bcd_types.h"
#include "stats/stat_list_ref.h"
#include "stats/stat_z_procs.h"

namespace tl {

struct StatTwoSampleFTestArgs {
    std::int32_t setup = 0;  // not read
    TestCondition condition = kTestTwoTailed;
    StatListRef list1{};
    StatListRef list2{};
    StatListRef freq1{};
    StatListRef freq2{};
    std::uint16_t freq1IsList = 0;
    std::uint16_t freq2IsList = 0;
    BcdReal sx1In{};  // value form
    BcdReal sx2In{};
    BcdReal n1In{};
    BcdReal n2In{};
    BcdReal f{};
    BcdReal p{};
    BcdReal sx1{};  // the sample outputs are written in the data form only
    BcdReal sx2{};
    BcdReal xbar1{};
    BcdReal xbar2{};
    BcdReal n1{};
    BcdReal n2{};
};

// One row of an analysis-of-variance table.
struct StatAnovaSource {
    BcdReal df{};
    BcdReal ss{};
    BcdReal ms{};
    BcdReal f{};
    BcdReal p{};
};

struct StatAnovaError {
    BcdReal df{};
    BcdReal ss{};
    BcdReal ms{};
};

struct StatOneWayANOVAArgs {
    std::int32_t setup = 0;
    StatListRef factor{};
    StatListRef data{};
    StatAnovaSource a{};
    StatAnovaError err{};
};

struct StatTwoWayANOVAArgs {
    std::int32_t setup = 0;
    StatListRef factorA{};
    StatListRef factorB{};
    StatListRef data{};
    std::int32_t noRepetition = 0;  // 1 when every cell holds one observation
    StatAnovaSource a{};
    StatAnovaSource b{};
    StatAnovaSource ab{};  // all 0 without repetition
    StatAnovaError err{};
};

int StatTwoSampleFTest(std::int16_t form, StatTwoSampleFTestArgs& args);
int StatOneWayANOVA(std::int16_t form, StatOneWayANOVAArgs& args);
int StatTwoWayANOVA(std::int16_t form, StatTwoWayANOVAArgs& args);

// F and p of one source of the two-way table against its error row, with
// 9.99E99 as the open end of the tail and the overflow bound: the code held
// by p (0 when it is a number).
int StatAnova2FTest(const BcdReal& ms, const BcdReal& df, const BcdReal& errMs,
                    const BcdReal& errDf, BcdReal& f, BcdReal& p);

}  // namespace tl
