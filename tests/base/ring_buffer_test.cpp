#include "base/ring_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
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

// The ring moves bytes in pieces; here it is held against moving them one at a
// time, as the format defines, over random appends, takes and copies back
// (overlapping, across the end, longer than the ring, from any distance).
struct ByteRing {
    std::vector<std::uint8_t> bytes;
    int write = 0, read = 0;
    bool wrapped = false;

    explicit ByteRing(int capacity) : bytes(static_cast<std::size_t>(capacity)) {}
    int Cap() const { return static_cast<int>(bytes.size()); }
    int Wrap(long long i) const { return static_cast<int>(((i % Cap()) + Cap()) % Cap()); }
    void Put(std::uint8_t b) {
        bytes[static_cast<std::size_t>(write)] = b;
        if (++write == Cap()) {
            write = 0;
            wrapped = true;
        }
    }
    void Append(const std::uint8_t* p, int n) {
        for (int i = 0; i < n; ++i) Put(p[i]);
    }
    void Take(std::uint8_t* out, int n) {
        for (int i = 0; i < n; ++i, read = Wrap(read + 1))
            out[i] = bytes[static_cast<std::size_t>(read)];
    }
    void CopyBack(int d, int n) {
        int from = Wrap(static_cast<long long>(write) - d);
        for (int i = 0; i < n; ++i, from = Wrap(from + 1))
            Put(bytes[static_cast<std::size_t>(from)]);
    }
};

TEST(RingBuffer, MovesBytesAsOneAtATimeDoes) {
    std::mt19937 rng(3);
    for (int capacity : {1, 7, 64, 1024}) {
        RingBuffer ring;
        ring.Init(capacity);
        ByteRing model(capacity);
        for (int step = 0; step < 5000; ++step) {
            const int n = static_cast<int>(rng() % (capacity + 70));
            switch (rng() % 4) {
                case 0: {
                    std::vector<std::uint8_t> in(static_cast<std::size_t>(n));
                    for (auto& b : in) b = static_cast<std::uint8_t>(rng());
                    ring.Append(in.data(), n);
                    model.Append(in.data(), n);
                    break;
                }
                case 1: {
                    std::vector<std::uint8_t> got(static_cast<std::size_t>(n)), want(got.size());
                    ring.Take(got.data(), n);
                    model.Take(want.data(), n);
                    ASSERT_EQ(got, want) << "capacity " << capacity << " step " << step;
                    break;
                }
                default: {
                    const int d = static_cast<int>(rng() % (2 * capacity + 3)) - 1;
                    ring.CopyBack(d, n);
                    model.CopyBack(d, n);
                    break;
                }
            }
            ASSERT_EQ(ring.WritePos() - ring.Begin(), model.write);
            ASSERT_EQ(ring.ReadPos() - ring.Begin(), model.read);
            ASSERT_EQ(ring.Wrapped(), model.wrapped);
            ASSERT_EQ(ring.Oldest(), model.wrapped ? ring.WritePos() : ring.Begin());
            ASSERT_TRUE(std::equal(model.bytes.begin(), model.bytes.end(), ring.Begin()))
                << "capacity " << capacity << " step " << step;
        }
    }
}

}  // namespace
}  // namespace tl
