// Real arrays: capacity and count, the stored form with its refusals, and the
// sample-sequence evaluators.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/stream_errors.h"
#include "plot/plot_state.h"
#include "plot/real_array.h"
#include "plot/real_sequence.h"
#include "plot_fixture.h"
#include "support/stream_test_support.h"

namespace tl {
namespace {

using test::D;
using test::Num;

class RealArrayTest : public test::PlotTest {};

// The first count slots, then "|" and the capacity.
std::string Slots(const RealArray& a) {
    std::string s;
    for (std::int32_t i = 0; i < a.Count(); ++i) s += D(*a.At(i)) + " ";
    return s + "| " + std::to_string(a.Capacity());
}

RealArray Filled(std::int32_t capacity, std::vector<const char*> values) {
    RealArray a;
    a.Grow(capacity);
    for (const char* v : values) a.Append(Num(v));
    return a;
}

std::vector<std::uint8_t> Stored(const RealArray& a) {
    return test::WriteTwoPass([&](DataOutStream& out) { a.Write(out); }).bytes;
}

BcdValue* NoBlock(std::size_t) {
    return nullptr;
}

TEST_F(RealArrayTest, SetAndGetReachTheWholeCapacity) {
    RealArray a = Filled(10, {"1", "2"});
    *a.At(3) = Num("7");
    ASSERT_TRUE(a.Set(5, Num("9")));
    EXPECT_EQ(a.Count(), 6);
    BcdValue v;
    EXPECT_TRUE(a.Get(3, v));  // slots below the new count keep what they held
    EXPECT_EQ(D(v), D("7"));
    EXPECT_TRUE(a.Get(9, v));  // above count, below capacity
    EXPECT_FALSE(a.Set(10, Num("1")));
    EXPECT_FALSE(a.Set(-1, Num("1")));
    EXPECT_FALSE(a.Get(10, v));
    EXPECT_EQ(D(v), "Undefined");
    EXPECT_FALSE(a.GetOrZero(-1, v));
    EXPECT_EQ(D(v), "0");
    EXPECT_TRUE(a.Set(1, Num("4")));
    EXPECT_EQ(a.Count(), 6);  // never lowered
}

TEST_F(RealArrayTest, AppendStopsAtCapacityAndResizeKeepsTheFirstSlots) {
    RealArray a = Filled(3, {"1", "2", "3", "4"});
    EXPECT_EQ(Slots(a), D("1") + " " + D("2") + " " + D("3") + " | 3");
    a.Reverse();
    EXPECT_EQ(Slots(a), D("3") + " " + D("2") + " " + D("1") + " | 3");
    EXPECT_EQ(a.Resize(5), 1);
    EXPECT_EQ(Slots(a), D("3") + " " + D("2") + " " + D("1") + " | 5");
    EXPECT_EQ(a.Resize(2), 1);
    EXPECT_EQ(Slots(a), D("3") + " " + D("2") + " | 2");
    EXPECT_EQ(a.Shrink(7), 1);
    EXPECT_EQ(Slots(a), "| 0");
    EXPECT_EQ(a.At(0), nullptr);
    EXPECT_EQ(a.Resize(-4), 1);
    EXPECT_EQ(Slots(a), "| 0");
}

TEST_F(RealArrayTest, AFailedBlockLeavesGrowAndShrinkUnchanged) {
    RealArray a = Filled(4, {"1", "2", "3"});
    const std::string before = Slots(a);
    EXPECT_EQ(a.Grow(-1), 0);
    EXPECT_EQ(a.Grow(kRealArrayMaxCapacity), 0);  // more slots than a 32-bit size counts
    PlotGlobals().realArrayAlloc = NoBlock;
    EXPECT_EQ(a.Grow(1), 0);
    EXPECT_EQ(a.Shrink(1), 0);
    EXPECT_EQ(Slots(a), before);
    EXPECT_EQ(a.Shrink(4), 1);  // freeing needs no block
    EXPECT_EQ(Slots(a), "| 0");
}

TEST_F(RealArrayTest, AssignCopiesEverySlotAndEmptiesOnAFailedBlock) {
    RealArray source = Filled(4, {"1.5", "-2"});
    *source.At(3) = Num("8");
    RealArray copy(source);
    EXPECT_EQ(Slots(copy), Slots(source));
    EXPECT_EQ(D(*copy.At(3)), D("8"));  // beyond count too
    EXPECT_NE(copy.At(0), source.At(0));
    const RealArray& same = copy;
    copy = same;
    EXPECT_EQ(Slots(copy), Slots(source));

    RealArray target = Filled(2, {"5"});
    PlotGlobals().realArrayAlloc = NoBlock;
    EXPECT_EQ(target.Assign(source), 0);
    // No count without slots: reads stay in bounds.
    EXPECT_EQ(Slots(target), "| 0");
    BcdValue v;
    EXPECT_FALSE(target.Get(0, v));
}

TEST_F(RealArrayTest, WriteThenReadRestoresCapacityCountAndValues) {
    RealArray a = Filled(6, {"1.5", "-2", "1e-20"});
    const std::vector<std::uint8_t> bytes = Stored(a);
    ASSERT_EQ(bytes.size(), 8u + 3 * 12);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 8),
              (std::vector<std::uint8_t>{0, 0, 0, 6, 0, 0, 0, 3}));
    DataInStream in;
    test::ReaderOver(in, bytes);
    RealArray back = Filled(1, {"9"});
    back.Read(in);
    EXPECT_EQ(in.GetError(), 0);
    EXPECT_EQ(Slots(back), Slots(a));
    EXPECT_EQ(Stored(back), bytes);
}

TEST_F(RealArrayTest, ReadRefusesDamagedRecordsAndLeavesTheArrayEmpty) {
    const std::vector<std::uint8_t> one = {0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x10, 0x00};
    auto record = [&](std::uint32_t capacity, std::uint32_t count, int reals) {
        std::vector<std::uint8_t> b;
        for (std::uint32_t w : {capacity, count})
            for (int shift = 24; shift >= 0; shift -= 8)
                b.push_back(static_cast<std::uint8_t>(w >> shift));
        for (int i = 0; i < reals; ++i) b.insert(b.end(), one.begin(), one.end());
        return b;
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::int32_t error;
        std::string want;
    } cases[] = {
        {"capacity beyond any stored array", record(0xFFFFFFFF, 1, 1), kStreamErrUnknownData,
         "| 0"},
        {"one slot too many", record(kRealArrayMaxStoredCapacity + 1, 0, 0), kStreamErrUnknownData,
         "| 0"},
        {"reals missing", record(4, 3, 2), kStreamErrNoMemory, "| 0"},
        {"header cut short", {0, 0, 0, 4, 0}, kStreamErrNoMemory, "| 0"},
        {"count above capacity", record(2, 5, 5), kStreamErrUnknownData, "| 0"},
        {"the largest stored capacity", record(kRealArrayMaxStoredCapacity, 0, 0), 0,
         "| " + std::to_string(kRealArrayMaxStoredCapacity)},
    };
    for (const Case& c : cases) {
        DataInStream in;
        test::ReaderOver(in, c.bytes);
        RealArray a = Filled(3, {"7"});
        a.Read(in);
        EXPECT_EQ(in.GetError(), c.error) << c.what;
        EXPECT_EQ(Slots(a), c.want) << c.what;
    }
}

TEST_F(RealArrayTest, AHugeClaimAllocatesNothing) {
    int calls = 0;
    static int* counter = nullptr;
    counter = &calls;
    PlotGlobals().realArrayAlloc = [](std::size_t n) -> BcdValue* {
        ++*counter;
        return new BcdValue[n];
    };
    DataInStream in;
    test::ReaderOver(in, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0});
    RealArray a;
    a.Read(in);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(in.HasError());
}

TEST_F(RealArrayTest, LocateFindsTheGridIntervalWithABiasTowardsTheLowerOne) {
    const RealGridSequence grid(5, Num("0"), Num("0.5"));
    const struct {
        const char* t;
        std::int32_t i;
        const char* f;
        bool ok;
    } cases[] = {
        {"1.25", 2, "0.5", true}, {"2", 3, "1", true},     {"2.5", 4, "1", false},
        {"0", 0, "0", true},      {"5e-11", 0, "0", true}, {"-0.25", -1, "0.5", false},
        {"0.5", 0, "1", true},
    };
    for (const auto& c : cases) {
        const RealSequenceSpot spot = RealSequenceLocate(grid, Num(c.t));
        EXPECT_EQ(spot.ok, c.ok) << c.t;
        EXPECT_EQ(spot.i, c.i) << c.t;
        EXPECT_EQ(D(spot.f), D(c.f)) << c.t;
    }
    // A falling grid counts its intervals from the other side.
    const RealSequenceSpot down =
        RealSequenceLocate(RealGridSequence(5, Num("2"), Num("-0.5")), Num("1.25"));
    EXPECT_TRUE(down.ok);
    EXPECT_EQ(down.i, 2);
    EXPECT_EQ(D(down.f), D("0.5"));
    EXPECT_FALSE(RealSequenceLocate(RealGridSequence(1, Num("0"), Num("1")), Num("0")).ok);
    for (const char* far : {"+inf", "-inf", "Undefined", "1e300"})
        EXPECT_FALSE(RealSequenceLocate(grid, Num(far)).ok) << far;
    EXPECT_FALSE(RealSequenceLocate(RealGridSequence(5, Num("0"), Num("0")), Num("1")).ok);
    const RealRange range = RealSequenceRange(grid);
    EXPECT_EQ(D(range.lo) + D(range.hi), D("0") + D("2"));
}

TEST_F(RealArrayTest, InterpolationBetweenArraySamples) {
    const RealArraySequence samples(Filled(3, {"10", "20", "40"}));
    EXPECT_EQ(D(RealSequenceInterpolate(samples, 1, Num("0.25"))), D("25"));
    EXPECT_EQ(D(RealSequenceInterpolate(samples, 0, Num("0"))), D("10"));
    EXPECT_EQ(D(RealSequenceSampleAt(samples, 3)), "0");  // outside the array
    EXPECT_EQ(samples.SampleCount(), 3);
    const std::unique_ptr<RealSequence> copy(samples.Clone());
    EXPECT_EQ(D(copy->SampleAt(2)), D("40"));

    // A data curve's x at parameter t: locate on the grid, then interpolate.
    const RealGridSequence grid(3, Num("0"), Num("1"));
    const RealSequenceSpot spot = RealSequenceLocate(grid, Num("1.5"));
    ASSERT_TRUE(spot.ok);
    EXPECT_EQ(D(RealSequenceInterpolate(samples, spot.i, spot.f)), D("30"));
}

}  // namespace
}  // namespace tl
