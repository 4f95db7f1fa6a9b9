// The adaptive walker: how windows are built and moved, halved and doubled,
// where a walk ends (the high end, a step lost in 15 digits, the break key),
// and that an undone widening leaves every value with its parameter.
#include <deque>
#include <vector>

#include "numeric_fixture.h"
#include "plot/adaptive_stepper.h"
#include "plot/curve_finders.h"

namespace tl {
namespace {

using test::D;
using test::Formula;
using test::Named;
using test::Num;

class AdaptiveStepperTest : public test::NumericTest {};

// A function walker with scripted verdicts; after the script it answers
// `then`.
class ScriptedStepper : public FunctionStepper {
public:
    ScriptedStepper(const RealFunction& f, const char* lo, const char* hi, const char* step,
                    bool startFlag, std::deque<int> verdicts, int then)
        : FunctionStepper(f, Num(lo), Num(hi), Num(step), startFlag),
          verdicts_(std::move(verdicts)),
          then_(then) {}

    int CompareStep() override {
        ++compares;
        if (verdicts_.empty()) return then_;
        const int v = verdicts_.front();
        verdicts_.pop_front();
        return v;
    }

    int compares = 0;

private:
    std::deque<int> verdicts_;
    int then_;
};

struct Window {
    BcdValue t[3];
    BcdValue h;
};

template <class Stepper>
std::vector<Window> Walk(Stepper& s, int limit = 100000) {
    std::vector<Window> windows;
    while (s.Next() && limit-- > 0) windows.push_back({{s.T(0), s.T(1), s.T(2)}, s.Step()});
    return windows;
}

TEST_F(AdaptiveStepperTest, WindowsWithTheStartFlagShareOneSampleAndWithoutItSlide) {
    Formula f = Named("sq");
    FunctionStepper built(f, Num("0"), Num("1"), Num("0.25"), true);
    ASSERT_EQ(built.Next(), 1);
    EXPECT_EQ(D(built.T(0)), D("0"));
    EXPECT_EQ(D(built.T(2)), D("0.5"));
    EXPECT_EQ(D(built.Y(1)), D("0.0625"));
    EXPECT_EQ(built.State(), AdaptiveStepper::kBuildFromLast);
    ASSERT_EQ(built.Next(), 1);
    EXPECT_EQ(D(built.T(0)), D("0.5"));
    EXPECT_EQ(D(built.T(2)), D("1"));
    EXPECT_EQ(built.Next(), 0);

    // Without it the first window starts with a cleared sample at lo, and
    // each window moves on by one step.
    FunctionStepper sliding(f, Num("0"), Num("1"), Num("0.25"), false);
    ASSERT_EQ(sliding.Next(), 1);
    EXPECT_EQ(D(sliding.T(0)), D("0"));
    EXPECT_EQ(D(sliding.T(1)), D("0"));
    EXPECT_EQ(D(sliding.Y(0)), D("0"));
    EXPECT_EQ(D(sliding.T(2)), D("0.25"));
    ASSERT_EQ(sliding.Next(), 1);
    EXPECT_EQ(D(sliding.T(0)), D("0"));
    EXPECT_EQ(D(sliding.T(1)), D("0.25"));
    EXPECT_EQ(D(sliding.Y(2)), D("0.25"));
    EXPECT_EQ(sliding.State(), AdaptiveStepper::kWalking);
}

TEST_F(AdaptiveStepperTest, TheWalkEndsOnceT0PassesTheHighEndLessTheTolerance) {
    struct Case {
        const char *hi, *lastT0;
        int windows;
    };
    // Step 0.3 from 0: windows start at 0, 0.6, 1.2, ...
    const Case cases[] = {
        {"1", "0.6", 2},
        {"1.2", "0.6", 2},            // t0 = 1.2 is past 1.2 - 1e-10
        {"1.20000000005", "0.6", 2},  // and past an end within 1e-10 of it
        {"1.2000000002", "1.2", 3},
    };
    Formula f = Named("sq");
    for (const Case& c : cases) {
        FunctionStepper s(f, Num("0"), Num(c.hi), Num("0.3"), true);
        const auto windows = Walk(s);
        ASSERT_EQ(static_cast<int>(windows.size()), c.windows) << c.hi;
        const Window& last = windows.back();
        EXPECT_EQ(D(last.t[0]), D(c.lastT0)) << c.hi;
        // The last window reaches the end (less the tolerance), by at most
        // two steps.
        EXPECT_GE(last.t[2], Num(c.hi) - Num("1e-10")) << c.hi;
        EXPECT_LE(last.t[2], Num(c.hi) + last.h * 2) << c.hi;
        EXPECT_GT(s.T(0), Num(c.hi) - Num("1e-10")) << c.hi;
    }
}

TEST_F(AdaptiveStepperTest, AnEverywhereUndefinedFunctionStillWalksToTheEnd) {
    // The scanners' verdict on non-numbers is "keep": the walk goes on with
    // its first step.
    Formula none = Named("none");
    RootScanner s(none, Num("0"), Num("10"), Num("0.5"), true, Num("1e-6"), Num("0.01"),
                  Num("0.1"));
    const auto windows = Walk(s);
    EXPECT_EQ(windows.size(), 10u);
    for (const Window& w : windows) EXPECT_EQ(D(w.h), D("0.5"));
    EXPECT_EQ(D(s.T(0)), D("10"));
}

TEST_F(AdaptiveStepperTest, DoublingStopsAtTheLargestStepAndNeverCrossesTheHighEnd) {
    Formula f = Named("sq");
    ScriptedStepper s(f, "0", "10", "0.1", true, {}, 1);
    BcdValue before = s.Step();
    int grew = 0;
    while (s.Next()) {
        if (s.Step() > before) {
            ++grew;
            EXPECT_LT(s.T(1), Num("10")) << D(s.T(0)) << " step " << D(s.Step());
        }
        EXPECT_LE(s.Step(), Num("0.8")) << "largest step 0.5, reached by doubling 0.1";
        before = s.Step();
    }
    EXPECT_GT(grew, 0);
}

TEST_F(AdaptiveStepperTest, HalvingStopsAtTheSmallestStep) {
    Formula f = Named("sq");
    ScriptedStepper s(f, "0", "1", "0.5", true, {}, -1);
    const auto windows = Walk(s);
    for (const Window& w : windows) {
        EXPECT_EQ(D(w.h), D("0.00390625"));
    }
    // Seven halvings from 0.5 give 0.00390625, so (hi - lo) / (2 h) windows.
    EXPECT_EQ(windows.size(), 128u);
}

TEST_F(AdaptiveStepperTest, AnUndoneWideningLeavesEveryValueWithItsParameter) {
    Formula f = Named("sq");
    // Widen, then find the wider window too coarse: the widening is undone.
    ScriptedStepper s(f, "0", "10", "0.5", true, {1, -1}, 0);
    ASSERT_EQ(s.Next(), 1);
    EXPECT_EQ(D(s.Step()), D("0.5"));
    EXPECT_EQ(s.compares, 2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(D(s.T(i)), D(BcdValue::BcdValFromInt(i) * Num("0.5")));
        EXPECT_EQ(D(s.Y(i)), D(s.T(i) * s.T(i)));
    }
    // A halving followed by a verdict to widen keeps the halved window.
    ScriptedStepper h(f, "0", "10", "0.5", true, {-1, 1}, 0);
    ASSERT_EQ(h.Next(), 1);
    EXPECT_EQ(D(h.Step()), D("0.25"));
    EXPECT_EQ(D(h.Y(2)), D("0.25"));
}

TEST_F(AdaptiveStepperTest, ABreakEndsTheWalkAtTheNextWindow) {
    Formula f = Named("sq");
    host.QueueBreaks({0, 0, 1});
    FunctionStepper s(f, Num("0"), Num("100"), Num("0.5"), true);
    EXPECT_EQ(s.Next(), 1);
    EXPECT_EQ(s.Next(), 1);
    EXPECT_EQ(s.Next(), 0);
    EXPECT_EQ(host.PollCount(), 3u);
    EXPECT_EQ(D(s.T(0)), D("2"));
}

TEST_F(AdaptiveStepperTest, AStepThatCannotMoveT0EndsTheWalk) {
    Formula f = Named("sq");
    struct Case {
        const char *lo, *hi, *step;
    };
    const Case cases[] = {
        {"1e15", "2e15", "1"},  // 1e15 + 1 is 1e15 at 15 digits
        {"0", "1", "0"},       {"0", "1", "Undefined"}, {"0", "+inf", "1"},
        {"-inf", "0", "1"},    {"0", "Undefined", "1"},
    };
    for (const Case& c : cases) {
        FunctionStepper s(f, Num(c.lo), Num(c.hi), Num(c.step), true);
        int windows = 0;
        while (s.Next() && windows < 100) ++windows;
        EXPECT_LT(windows, 100) << c.lo << " " << c.hi << " " << c.step;
    }
}

}  // namespace
}  // namespace tl
