#include "apps/geometry/geo_animation.h"

#include <gtest/gtest.h>

#include <vector>

#include "apps/geometry/figures/geo_point.h"
#include "apps/geometry/geo_document.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/object_registry.h"
#include "base/stream_errors.h"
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

}  // namespace
}  // namespace tl
