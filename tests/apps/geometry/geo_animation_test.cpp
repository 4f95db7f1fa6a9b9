#include "apps/geometry/geo_animation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "apps/geometry/figures/geo_point.h"
#include "apps/geometry/figures/geo_point_list_figure.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/geo_figure_store.h"
#include "apps/geometry/geo_animation_edits.h"
#include "apps/geometry/geo_document.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/object_registry.h"
#include "base/stream_errors.h"
#include "algebra/kernel/cas_modes.h"
#include "numbers/bcd_value_hooks.h"
#include "os/os_app_fixture.h"
#include "support/stream_test_support.h"

namespace tl {
namespace {

using Bytes = std::vector<std::uint8_t>;

BcdValue N(int n) { return BcdValue::BcdValFromInt(n); }

Bytes RecordOf(GeoAnimation& animation) {
    return test::WriteTwoPass([&](DataOutStream& out) { animation.Write(out); }).bytes;
}

std::int32_t ReadInto(GeoAnimation& animation, Bytes bytes) {
    DataInStream in;
    test::ReaderOver(in, std::move(bytes));
    ObjectRegistry registry;
    registry.Add(new GeoFigureCreator);
    in.SetFactory(&registry);
    in.SwapMode(5);
    animation.Read(in);
    in.SetFactory(nullptr);
    return in.GetError();
}

void PutU32(Bytes& b, std::size_t at, std::uint32_t x) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(x >> (24 - 8 * i));
}

// Steps, the animated list, then only the traces that were not removed.
TEST(GeoAnimation, RecordKeepsTheSurvivingTracesOnly) {
    GeoAnimation animation;
    auto* driven = new GeoPoint(N(1), N(1));
    auto* traced = new GeoPoint(N(2), N(2));
    auto* curve = new GeoPoint(N(3), N(3));
    auto* gone = new GeoPoint(N(4), N(4));
    animation.Append(driven);
    GeoTraceEntry kept;
    kept.figure.Assign(traced);
    kept.curve.Assign(curve);
    GeoTraceEntry removed;
    removed.figure.Assign(gone);
    removed.state = GeoTraceEntry::kRemoved;
    animation.Traces().push_back(std::move(removed));
    animation.Traces().push_back(std::move(kept));
    const Bytes bytes = RecordOf(animation);
    ASSERT_GT(bytes.size(), 9u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 9), (Bytes{0, 0, 0, 20, 3, 0, 0, 0, 1}));

    GeoAnimation read;
    ASSERT_EQ(ReadInto(read, bytes), 0);
    EXPECT_EQ(read.Steps(), 20);
    EXPECT_EQ(read.Count(), 1);
    ASSERT_EQ(read.Traces().size(), 1u);
    EXPECT_NE(read.Traces()[0].curve.Get(), nullptr);
    EXPECT_TRUE(read.Changed());
    EXPECT_EQ(RecordOf(read), bytes);
}

TEST(GeoAnimation, StepsOutsideTwoToAHundredAndTooManyTracesAreDamagedData) {
    GeoAnimation animation;
    animation.Traces().emplace_back();
    animation.Traces()[0].figure.Assign(new GeoPoint(N(0), N(0)));
    const Bytes bytes = RecordOf(animation);
    const std::size_t countAt = 4 + 5;  // steps, the empty list
    const struct {
        std::uint32_t steps;
        std::uint32_t traces;
        std::int32_t error;
    } rows[] = {
        {2, 1, 0},
        {100, 1, 0},
        {1, 1, kStreamErrUnknownData},
        {0, 1, kStreamErrUnknownData},
        {101, 1, kStreamErrUnknownData},
        {0xFFFFFFFF, 1, kStreamErrUnknownData},
        {20, 0x7FFFFFFF, kStreamErrUnknownData},
        {20, 0xFFFFFFFF, kStreamErrUnknownData},
    };
    for (const auto& row : rows) {
        Bytes b = bytes;
        PutU32(b, 0, row.steps);
        PutU32(b, countAt, row.traces);
        GeoAnimation read;
        EXPECT_EQ(ReadInto(read, b), row.error) << row.steps << " " << row.traces;
        if (row.error == 0) {
            EXPECT_EQ(read.Steps(), static_cast<std::int32_t>(row.steps));
        } else {
            EXPECT_EQ(read.Steps(), GeoAnimation::kDefaultSteps);
            EXPECT_TRUE(read.Traces().empty());
        }
    }
}

// A point driven over the parameter range 0 to 4 of a stand-in curve.
struct Driven {
    GeoAnimation animation;
    GeoPoint* point = new GeoPoint(N(0), N(0));
    GeoPoint* curve = new GeoPoint(N(9), N(9));
    GeoDependent53* relation = new GeoDependent53(point, curve, N(0), N(0), N(4));

    OsRefHandle heldPoint;
    OsRefHandle heldCurve;

    explicit Driven(std::int32_t mode, std::int32_t steps) {
        heldPoint.Assign(point);
        heldCurve.Assign(curve);
        animation.Append(relation);
        animation.SetPlayMode(mode);
        EXPECT_TRUE(animation.SetSteps(steps));
        animation.Reset();
    }
    ~Driven() { animation.ClearAll(); }
    std::int32_t At() const { return relation->Initial().BcdValToIntSaturated(); }
    // The parameter at the start, then after each tick while the run goes on.
    std::vector<int> Run(int ticks) {
        std::vector<int> seen{At()};
        for (int i = 0; i < ticks; ++i) {
            if (!animation.Tick()) break;
            seen.push_back(At());
        }
        return seen;
    }
};

TEST(GeoAnimation, PlayModesGiveTheirParameterSequences) {
    const struct {
        std::int32_t mode;
        std::int32_t steps;
        int ticks;
        std::vector<int> seen;
    } cases[] = {
        {0, 2, 5, {0, 4}},  // t1 at the first tick, stopped at the second
        {0, 5, 9, {0, 1, 2, 3, 4}},
        {1, 3, 7, {0, 2, 4, 0, 2, 4, 0, 2}},
        // t1 twice at the upper turn, t0 once at the lower, never beyond t1
        {2, 5, 12, {0, 1, 2, 3, 4, 4, 3, 2, 1, 0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        Driven d(c.mode, c.steps);
        EXPECT_EQ(d.Run(c.ticks), c.seen) << "mode " << c.mode << " steps " << c.steps;
    }
}

TEST(GeoAnimation, StepsOutsideTwoToAHundredAreRefusedWhateverTheirSource) {
    Driven d(0, 5);
    for (const std::int32_t n : {1, 0, -3, 101}) EXPECT_FALSE(d.animation.SetSteps(n)) << n;
    EXPECT_EQ(d.animation.Steps(), 5);
    EXPECT_EQ(d.relation->Increment().BcdValToIntSaturated(), 1);
    EXPECT_TRUE(d.animation.SetSteps(100));
    EXPECT_EQ(d.animation.Steps(), 100);
    // A new count stops a run at its next step.
    EXPECT_FALSE(d.animation.Tick());
    EXPECT_TRUE(d.animation.Tick());
}

TEST(GeoAnimation, ShowStepMirrorsWhileRunningBackwards) {
    Driven d(2, 5);
    d.Run(6);  // now going back, at 3
    ASSERT_EQ(d.animation.Direction(), -1);
    d.animation.ShowStep(1);
    EXPECT_EQ(d.At(), 4);
    d.animation.ShowStep(4);
    EXPECT_EQ(d.At(), 1);
}

TEST(GeoAnimation, TraceIsRecordedInTheFirstPassOnlyAndAddingOneStopsTheRun) {
    GeoFigureStore store;
    Driven d(1, 4);
    d.animation.AddTrace(d.point, &store);
    ASSERT_EQ(d.animation.Traces().size(), 1u);
    d.animation.Start(store);
    auto* curve = static_cast<GeoPointListFigure*>(d.animation.Traces()[0].curve.Get());
    EXPECT_TRUE(curve->Recording());
    EXPECT_EQ(curve->Count(), 0);
    for (int i = 0; i < 11; ++i) ASSERT_TRUE(d.animation.Tick());
    EXPECT_EQ(curve->Count(), 4);
    EXPECT_FALSE(curve->Recording());

    d.animation.AddTrace(d.curve, &store);
    EXPECT_FALSE(d.animation.Tick());
    // Started again, every trace begins empty.
    d.animation.Start(store);
    EXPECT_EQ(curve->Count(), 0);
    d.animation.Tick();
    EXPECT_EQ(curve->Count(), 1);
}

TEST(GeoAnimation, RemovedTracesLeaveTheCountsAndTheStoredPairs) {
    GeoFigureStore store;
    Driven d(0, 5);
    auto* other = new GeoPoint(N(1), N(2));
    store.Insert(other);
    d.animation.AddTrace(other, &store);
    d.animation.AddTrace(other, &store);
    EXPECT_TRUE(d.animation.CheckCounts());
    d.animation.ClearChanged();
    EXPECT_FALSE(d.animation.CheckCounts());
    d.animation.RemoveTrace(0, store);
    EXPECT_TRUE(d.animation.CheckCounts());
    const Bytes bytes = RecordOf(d.animation);
    // steps, the list (version, one relation ...), and one trace pair at the end
    GeoAnimation read;
    ASSERT_EQ(ReadInto(read, bytes), 0);
    EXPECT_EQ(read.Count(), 1);
    EXPECT_EQ(read.Traces().size(), 1u);
    read.ClearAll();
    d.animation.SwapTraceStates();
    EXPECT_EQ(d.animation.Traces()[0].state, GeoTraceEntry::kNew);
    EXPECT_EQ(d.animation.Traces()[1].state, GeoTraceEntry::kRemoved);
    d.animation.PurgeRemovedTraces();
    EXPECT_EQ(d.animation.Traces().size(), 1u);
}

BcdReal IntegerText(const MbString& text) {
    return BcdValue::BcdValFromInt(static_cast<std::int32_t>(std::atol(text.Text()))).Real();
}

// The setup flags hold the angle units; the texts are read as integers.
class GeoAnimationEdits : public OsAppFixture {
protected:
    GeoAnimationEdits() { BcdSetValueHooks(BcdValueHooks{&IntegerText}); }
    ~GeoAnimationEdits() override { BcdResetValueHooks(); }
};

// The edit window's steps field takes 2 to 100 only; a range that is refused
// leaves the stored one, and both mark the animation changed so that the
// window shows the stored values again.
TEST_F(GeoAnimationEdits, StepsAndRangesOutsideTheirLimitsKeepTheStoredValues) {
    const int angle = CasGetAngleMode();
    Driven d(0, 5);
    const std::vector<GeoAnimationRangeTexts> same{{MbString("0"), MbString("4")}};
    const struct {
        const char* steps;
        std::int32_t kept;
        bool changed;
    } cases[] = {{"1", 5, true}, {"101", 5, true}, {"100", 100, false}, {"7x", 7, false}};
    for (const auto& c : cases) {
        d.animation.ClearChanged();
        const MbString shown = GeoApplyAnimationEdits(d.animation, MbString(c.steps), same);
        EXPECT_EQ(d.animation.Steps(), c.kept) << c.steps;
        EXPECT_EQ(d.animation.Changed(), c.changed) << c.steps;
        EXPECT_STREQ(shown.Text(), std::to_string(std::atoi(c.steps)).c_str());
    }
    d.animation.ClearChanged();
    GeoApplyAnimationEdits(d.animation, MbString("7"), {{MbString("-2"), MbString("2000000")}});
    EXPECT_TRUE(d.animation.Changed());
    EXPECT_EQ(d.relation->Start().BcdValToIntSaturated(), 0);
    EXPECT_EQ(d.relation->End().BcdValToIntSaturated(), 4);
    d.animation.ClearChanged();
    GeoApplyAnimationEdits(d.animation, MbString("7"), {{MbString("-2"), MbString("10")}});
    EXPECT_FALSE(d.animation.Changed());
    EXPECT_EQ(d.relation->Start().BcdValToIntSaturated(), -2);
    EXPECT_EQ(d.relation->End().BcdValToIntSaturated(), 10);
    EXPECT_EQ(CasGetAngleMode(), angle) << "the algebra's angle unit is given back";
}

}  // namespace
}  // namespace tl
