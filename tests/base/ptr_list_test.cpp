#include "base/ptr_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace tl {
namespace {

int items[10];
void* I(int k) {
    return &items[k];
}

// The items from head to tail through the standard iterator loop.
std::vector<int> Walk(const PtrList& list) {
    std::vector<int> out;
    PtrListIter it(list);
    for (void* p = it.First(); p != nullptr; p = PtrListCursorNext(it)) {
        out.push_back(static_cast<int>(static_cast<int*>(p) - items));
    }
    return out;
}

TEST(PtrList, AppendPrependAndNullItems) {
    PtrList list;
    EXPECT_EQ(Walk(list), std::vector<int>{});
    list.Append(I(1));
    list.Append(I(2));
    list.Prepend(I(0));
    list.Append(nullptr);
    list.Prepend(nullptr);
    EXPECT_EQ(Walk(list), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.First(), I(0));
    EXPECT_EQ(list.Last(), I(2));
    PtrList one(I(5));
    EXPECT_EQ(Walk(one), std::vector<int>{5});
}

TEST(PtrList, RemoveFixesTheTail) {
    PtrList list;
    for (int k : {1, 2, 3}) list.Append(I(k));
    list.Remove(I(3));
    EXPECT_EQ(list.Last(), I(2));
    list.Append(I(4));
    EXPECT_EQ(Walk(list), (std::vector<int>{1, 2, 4}));
    list.Remove(I(9));
    EXPECT_EQ(list.Count(), 3);
    list.Remove(I(1));
    list.Remove(I(2));
    list.Remove(I(4));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.First(), nullptr);
    EXPECT_EQ(list.Last(), nullptr);
}

TEST(PtrList, InsertBeforeAndAfter) {
    PtrList list;
    list.InsertAfter(I(1), I(2));   // empty list: appended
    list.InsertBefore(I(2), I(1));  // before the head: new head
    list.InsertAfter(I(2), I(3));   // after the tail: new tail
    list.InsertBefore(I(3), I(9));
    EXPECT_EQ(Walk(list), (std::vector<int>{1, 2, 9, 3}));
    EXPECT_EQ(list.Last(), I(3));
    list.InsertAfter(I(7), I(4));      // absent position: appended
    list.InsertBefore(I(7), I(0));     // absent position: prepended
    list.InsertAfter(nullptr, I(5));   // null position: prepended
    list.InsertBefore(nullptr, I(6));  // null position: appended
    list.InsertAfter(I(1), nullptr);
    EXPECT_EQ(Walk(list), (std::vector<int>{5, 0, 1, 2, 9, 3, 4, 6}));
    list.InsertAfterNode(list.TailNode(), I(8));
    EXPECT_EQ(list.Last(), I(8));
    list.InsertAfterNode(list.HeadNode(), I(7));
    EXPECT_EQ(list.At(1), I(7));
}

TEST(PtrList, AtReplaceTakeAndPop) {
    PtrList list;
    for (int k : {1, 2, 3}) list.Append(I(k));
    EXPECT_EQ(list.At(0), I(1));
    EXPECT_EQ(list.At(2), I(3));
    EXPECT_EQ(list.At(3), nullptr);
    EXPECT_EQ(list.At(-4), I(1));
    EXPECT_EQ(list.ReplaceItem(I(2), I(5)), 1);
    EXPECT_EQ(list.ReplaceItem(I(2), I(6)), 0);
    EXPECT_EQ(list.ReplaceItem(I(5), nullptr), 0);
    EXPECT_EQ(list.Contains(I(5)), 1);
    EXPECT_EQ(list.Contains(I(2)), 0);
    EXPECT_EQ(list.TakeFirst(), I(1));
    EXPECT_EQ(list.PopFront(), I(5));
    EXPECT_EQ(list.TakeFirst(), I(3));
    EXPECT_EQ(list.TakeFirst(), nullptr);
    EXPECT_EQ(list.PopFront(), nullptr);
    for (int k : {1, 2}) list.Append(I(k));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(Walk(list), std::vector<int>{});
}

// Removing the current item is allowed once the next one has been fetched.
TEST(PtrList, IteratorSurvivesRemovalOfTheCurrentItem) {
    PtrList list;
    for (int k : {1, 2, 3, 4}) list.Append(I(k));
    PtrListIter it(list);
    std::vector<int> seen;
    void* next = nullptr;
    for (void* p = it.First(); p != nullptr; p = next) {
        next = PtrListCursorNext(it);
        int k = static_cast<int>(static_cast<int*>(p) - items);
        seen.push_back(k);
        if (k % 2 == 0) list.Remove(p);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Walk(list), (std::vector<int>{1, 3}));

    PtrList one(I(7));
    PtrListIter single(one);
    EXPECT_EQ(single.First(), I(7));
    EXPECT_EQ(PtrListCursorNext(single), nullptr);
}

}  // namespace
}  // namespace tl
