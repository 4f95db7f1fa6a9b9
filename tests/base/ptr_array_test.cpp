#include "base/ptr_array.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tl {
namespace {

void* P(std::uintptr_t v) {
    return reinterpret_cast<void*>(v);
}

std::vector<std::uintptr_t> Entries(const PtrArray& a) {
    std::vector<std::uintptr_t> out;
    for (int i = 0; i < a.Count(); ++i) out.push_back(reinterpret_cast<std::uintptr_t>(a.At(i)));
    return out;
}

PtrArray& Fill(PtrArray& a, std::initializer_list<std::uintptr_t> values) {
    for (auto v : values) a.Add(P(v));
    return a;
}

TEST(PtrArray, SetAtPastTheEndGrowsWithZeroGap) {
    PtrArray a;
    a.SetAt(5, P(9));
    EXPECT_EQ(a.Count(), 6);
    EXPECT_EQ(a.Capacity(), 6);
    EXPECT_EQ(Entries(a), (std::vector<std::uintptr_t>{0, 0, 0, 0, 0, 9}));
    a.SetAt(-1, P(1));
    EXPECT_EQ(a.Count(), 6);
}

TEST(PtrArray, AutomaticGrowthIsAnEighthWithin4To1024) {
    struct Case {
        int count, capacity;
    };
    for (auto c :
         {Case{100, 112}, Case{8, 12}, Case{10000, 11024}, Case{40, 45}, Case{20000, 21024}}) {
        PtrArray a;
        ASSERT_TRUE(a.SetSize(c.count));
        ASSERT_EQ(a.Capacity(), c.count);
        a.Add(P(1));
        EXPECT_EQ(a.Capacity(), c.capacity) << c.count;
        EXPECT_EQ(a.Count(), c.count + 1);
        EXPECT_EQ(a.At(c.count), P(1));
    }
}

TEST(PtrArray, StoredStepAndLargeJumps) {
    PtrArray a;
    a.SetSize(10, 50);
    a.Add(P(1));
    EXPECT_EQ(a.Capacity(), 60);
    a.SetSize(200);  // beyond capacity + step: exactly the new count
    EXPECT_EQ(a.Capacity(), 200);
    EXPECT_EQ(a.GrowthStep(), 50);
    EXPECT_FALSE(a.SetSize(-1));
    EXPECT_EQ(a.Count(), 200);
}

TEST(PtrArray, ShrinkKeepsTheBufferAndRegrowthZeroes) {
    PtrArray a;
    Fill(a, {1, 2, 3, 4});
    int capacity = a.Capacity();
    a.SetSize(1);
    EXPECT_EQ(a.Capacity(), capacity);
    a.SetSize(3);
    EXPECT_EQ(Entries(a), (std::vector<std::uintptr_t>{1, 0, 0}));
    a.RemoveAll();
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(a.Capacity(), capacity);
    a.SetSize(0);
    EXPECT_EQ(a.Data(), nullptr);
    EXPECT_EQ(a.Capacity(), 0);
}

TEST(PtrArray, InsertAndErase) {
    PtrArray a;
    Fill(a, {1, 2, 3});
    a.InsertAt(1, P(7), 2);
    EXPECT_EQ(Entries(a), (std::vector<std::uintptr_t>{1, 7, 7, 2, 3}));
    a.InsertAt(7, P(8), 2);
    EXPECT_EQ(Entries(a), (std::vector<std::uintptr_t>{1, 7, 7, 2, 3, 0, 0, 8, 8}));
    a.EraseRange(1, 2);
    EXPECT_EQ(Entries(a), (std::vector<std::uintptr_t>{1, 2, 3, 0, 0, 8, 8}));
    a.EraseRange(5, 3);  // past the count: refused
    EXPECT_EQ(a.Count(), 7);
    a.EraseRange(5, 2);
    EXPECT_EQ(Entries(a), (std::vector<std::uintptr_t>{1, 2, 3, 0, 0}));

    PtrArray other;
    Fill(other, {5, 6});
    a.InsertArray(1, &other);
    EXPECT_EQ(Entries(a), (std::vector<std::uintptr_t>{1, 5, 6, 2, 3, 0, 0}));
    PtrArray empty;
    a.InsertArray(0, &empty);
    a.InsertArray(0, nullptr);
    EXPECT_EQ(a.Count(), 7);
}

TEST(PtrArray, AppendCopyAndFreeExtra) {
    PtrArray a, b;
    Fill(a, {1, 2});
    Fill(b, {3, 4, 5});
    EXPECT_EQ(a.AppendArray(b), 2);
    EXPECT_EQ(Entries(a), (std::vector<std::uintptr_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(a.AppendArray(a), 5);  // to itself: nothing
    EXPECT_EQ(a.Count(), 5);

    PtrArray c;
    c.CopyArray(b);
    EXPECT_EQ(Entries(c), Entries(b));
    c.CopyArray(c);
    EXPECT_EQ(Entries(c), Entries(b));

    a.FreeExtra();
    EXPECT_EQ(a.Capacity(), 5);
    EXPECT_EQ(Entries(a), (std::vector<std::uintptr_t>{1, 2, 3, 4, 5}));
    a.RemoveAll();
    a.FreeExtra();
    EXPECT_EQ(a.Data(), nullptr);
}

// Entry 0 is never searched: it is the reserved slot of object tables.
TEST(PtrArray, FindFromOneSkipsEntryZeroAndFindsTheFirstMatch) {
    PtrArray t;
    Fill(t, {9, 4, 9, 0, 0, 9});
    int index = -1;
    EXPECT_TRUE(t.FindFromOne(P(9), &index));
    EXPECT_EQ(index, 2);
    EXPECT_TRUE(t.FindFromOne(P(4), &index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(t.FindFromOne(P(7), &index));
    EXPECT_EQ(index, 1);  // untouched
    PtrArray onlyAtZero;
    EXPECT_FALSE(Fill(onlyAtZero, {9, 4}).FindFromOne(P(9), &index));
    PtrArray one;
    EXPECT_FALSE(Fill(one, {9}).FindFromOne(P(9), &index));
    EXPECT_FALSE(PtrArray().FindFromOne(P(9), &index));
    EXPECT_EQ(index, 1);
}

}  // namespace
}  // namespace tl
