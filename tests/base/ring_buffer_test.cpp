#include "base/ring_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tl {
namespace {

void Put(RingBuffer& r, const std::string& s) {
    r.Append(reinterpret_cast<const std::uint8_t*>(s.data()), static_cast<int>(s.size()));
}

std::string Take(RingBuffer& r, int n) {
    std::string out(static_cast<std::size_t>(n), '\0');
    r.Take(reinterpret_cast<std::uint8_t*>(out.data()), n);
    return out;
}

TEST(RingBuffer, AppendAndTakeWrapAround) {
    RingBuffer r;
    ASSERT_TRUE(r.Init(8));
    Put(r, "abcde");
    EXPECT_EQ(r.Available(), 5);
    EXPECT_EQ(Take(r, 3), "abc");
    EXPECT_FALSE(r.Wrapped());
    EXPECT_EQ(r.Oldest(), r.Begin());
    Put(r, "fghij");  // runs past the end
    EXPECT_TRUE(r.Wrapped());
    EXPECT_EQ(r.WritePos(), r.Begin() + 2);
    EXPECT_EQ(r.Oldest(), r.WritePos());
    EXPECT_EQ(r.Available(), 7);
    EXPECT_EQ(Take(r, 7), "defghij");
    EXPECT_EQ(r.Available(), 0);
    r.Clear();
    EXPECT_EQ(r.ReadPos(), r.Begin());
    EXPECT_EQ(r.WritePos(), r.Begin());
    EXPECT_TRUE(r.Wrapped());
}

TEST(RingBuffer, PositionsWrapBothWays) {
    RingBuffer r;
    r.Init(8);
    Put(r, "abc");
    EXPECT_EQ(r.PosBack(1), r.Begin() + 2);
    EXPECT_EQ(r.PosBack(5), r.Begin() + 6);
    EXPECT_EQ(r.Advance(r.Begin() + 6, 3), r.Begin() + 1);
    EXPECT_EQ(r.Advance(r.Begin() + 1, -3), r.Begin() + 6);
    EXPECT_EQ(r.Advance(r.Begin(), 17), r.Begin() + 1);
    EXPECT_EQ(r.DistanceTo(r.Begin() + 1), 2);
    EXPECT_EQ(r.DistanceTo(r.Begin() + 6), 5);
    EXPECT_EQ(r.Offset(r.Begin() + 2), 2);
}

TEST(RingBuffer, CopyBackRepeatsAndCrossesTheEnd) {
    RingBuffer r;
    r.Init(8);
    Put(r, "xyzAB");
    EXPECT_EQ(Take(r, 3), "xyz");
    r.CopyBack(2, 5);  // overlapping: the pattern repeats, across the end
    EXPECT_EQ(r.Available(), 7);
    EXPECT_EQ(Take(r, 7), "ABABABA");
    RingBuffer s;
    s.Init(8);
    Put(s, "0123456");
    Take(s, 7);
    Put(s, "ab");  // 'a' at 7, 'b' at 0
    s.CopyBack(2, 2);
    EXPECT_EQ(Take(s, 4), "abab");
}

TEST(RingBuffer, ZeroCapacityHoldsNothing) {
    RingBuffer r;
    EXPECT_TRUE(r.Init(0));
    EXPECT_EQ(r.Begin(), nullptr);
    Put(r, "abc");
    r.CopyBack(1, 3);
    EXPECT_EQ(r.Available(), 0);
    EXPECT_TRUE(r.Init(4));
    EXPECT_EQ(r.Capacity(), 4);
}

}  // namespace
}  // namespace tl
