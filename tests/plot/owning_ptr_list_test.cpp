// The owning pointer list deletes its items, first to last, when it goes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "plot/owning_ptr_list.h"

namespace tl {
namespace {

std::vector<std::string> g_deleted;

struct Item {
    explicit Item(std::string n) : name(std::move(n)) {}
    virtual ~Item() { g_deleted.push_back(name); }
    std::string name;
};

// An item whose Item part does not start its object.
struct Other {
    virtual ~Other() = default;
    int padding = 0;
};
struct Derived : Other, Item {
    explicit Derived(std::string n) : Item(std::move(n)) {}
    ~Derived() override { g_deleted.push_back("derived part of " + name); }
};

// A list that keeps a cursor of its own in the extra block.
class CursorList : public OwningPtrList<Item> {
public:
    void MakeCursor() { SetExtra(std::make_unique<PtrListIter>(*this)); }
    bool HasCursor() const { return Extra() != nullptr; }
};

class OwningPtrListTest : public ::testing::Test {
protected:
    void SetUp() override { g_deleted.clear(); }
};

TEST_F(OwningPtrListTest, DestroyingDeletesTheItemsInListOrder) {
    {
        OwningPtrList<Item> list;
        list.Append(new Item("b"));
        list.Prepend(new Item("a"));
        list.Append(new Derived("c"));
        static_cast<PtrList&>(list).Prepend(new Item("first"));  // through the base class
        EXPECT_EQ(list.Count(), 4);
        EXPECT_EQ(list.At(3)->name, "c");
    }
    EXPECT_EQ(g_deleted, (std::vector<std::string>{"first", "a", "b", "derived part of c", "c"}));
}

TEST_F(OwningPtrListTest, TakenItemsBelongToTheCaller) {
    std::unique_ptr<Item> taken;
    {
        OwningPtrList<Item> list;
        list.Append(new Item("a"));
        list.Append(new Item("b"));
        taken.reset(list.TakeFirst());
        list.Clear();
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(g_deleted, std::vector<std::string>{"b"});
    }
    EXPECT_EQ(taken->name, "a");
    EXPECT_EQ(g_deleted, std::vector<std::string>{"b"});
}

TEST_F(OwningPtrListTest, AnEmptyListFreesOnlyItsExtraBlock) {
    {
        CursorList list;
        EXPECT_FALSE(list.HasCursor());
        list.MakeCursor();
        EXPECT_TRUE(list.HasCursor());
    }
    EXPECT_TRUE(g_deleted.empty());
}

}  // namespace
}  // namespace tl
