#include "base/ref_counted.h"

#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "support/base_state_fixture.h"

namespace tl {
namespace {

// A counted box with a value; `alive` tracks how many exist.
class Box : public RefObject {
public:
    explicit Box(int v = 0) : value(v) { ++alive; }
    Box(const Box& o) : RefObject(o), value(o.value), child(o.child) { ++alive; }
    ~Box() override { --alive; }
    RefObject* Clone() const override { return new Box(*this); }

    int value;
    RefHandle child;
    static inline int alive = 0;
};

class RefHandleTest : public test::BaseStateTest {
protected:
    void SetUp() override {
        BaseStateTest::SetUp();
        Box::alive = 0;
    }
    void TearDown() override {
        BaseStateTest::TearDown();
        EXPECT_EQ(Box::alive, 0) << "a box leaked or was deleted twice";
    }
};

TEST_F(RefHandleTest, LastHolderDeletes) {
    auto* box = new Box;
    EXPECT_EQ(box->RefCount(), 0);
    {
        RefHandle h(box);
        EXPECT_EQ(box->RefCount(), 1);
        {
            RefHandle h2(h);
            EXPECT_EQ(box->RefCount(), 2);
        }
        EXPECT_EQ(box->RefCount(), 1);
        EXPECT_EQ(Box::alive, 1);
    }
    EXPECT_EQ(Box::alive, 0);
}

TEST_F(RefHandleTest, AssignSameObjectChangesNoCount) {
    auto* box = new Box;
    RefHandle a(box), b(box);
    const RefHandle& self = a;
    a = self;
    a.Assign(b);
    EXPECT_EQ(box->RefCount(), 2);
    RefHandle n1, n2;
    n1.Assign(n2);
    EXPECT_EQ(n1.Raw(), nullptr);
}

TEST_F(RefHandleTest, AssignReplacesAndLetsTheOldGo) {
    RefHandle a(new Box(1));
    RefHandle b(new Box(2));
    a = b;
    EXPECT_EQ(Box::alive, 1);
    EXPECT_EQ(static_cast<Box*>(a.Get())->value, 2);
    EXPECT_EQ(a.Get()->RefCount(), 2);
}

// The new object is raised before the old one goes, so taking over an object
// that only the old one holds is safe.
TEST_F(RefHandleTest, AssignFromAHandleOwnedByTheOldObject) {
    auto* parent = new Box(1);
    parent->child = RefHandle(new Box(2));
    RefHandle h(parent);
    h.Assign(parent->child);  // deletes parent, whose member held the child
    EXPECT_EQ(Box::alive, 1);
    EXPECT_EQ(static_cast<Box*>(h.Get())->value, 2);
    EXPECT_EQ(h.Get()->RefCount(), 1);
}

// An explicit release clears the handle, so its destruction does not count
// the same hold twice.
TEST_F(RefHandleTest, ReleaseThenDestructionCountsOnce) {
    auto* box = new Box;
    RefHandle keeper(box);
    {
        RefHandle h(box);
        h.Release();
        EXPECT_EQ(h.Raw(), nullptr);
        EXPECT_EQ(box->RefCount(), 1);
    }
    EXPECT_EQ(box->RefCount(), 1);
    EXPECT_EQ(Box::alive, 1);
}

TEST_F(RefHandleTest, EmptyHandleReadsAsTheSharedNullObject) {
    RefHandle::CreateNullObject();
    RefObject* null = RefHandle::NullObject();
    ASSERT_NE(null, nullptr);
    EXPECT_EQ(null->RefCount(), 1);
    RefHandle empty;
    EXPECT_EQ(empty.Get(), null);
    EXPECT_EQ(empty.IsSet(), 0);
    RefHandle onNull(null);
    EXPECT_EQ(onNull.IsSet(), 0);
    EXPECT_EQ(null->RefCount(), 2);
    RefHandle set(new Box);
    EXPECT_EQ(set.IsSet(), 1);
}

TEST_F(RefHandleTest, NullObjectComesFromTheInstalledFactory) {
    BaseGlobals().nullObjectFactory = []() -> RefObject* { return new Box(-1); };
    RefHandle::CreateNullObject();
    EXPECT_EQ(static_cast<Box*>(RefHandle().Get())->value, -1);
    RefHandle::CreateNullObject();  // releases the previous one first
    EXPECT_EQ(Box::alive, 1);
    RefHandle::ReleaseNullObject();
    EXPECT_EQ(RefHandle::NullObject(), nullptr);
    EXPECT_EQ(Box::alive, 0);
    BaseResetState();
    EXPECT_EQ(BaseGlobals().nullObjectFactory, nullptr);
}

TEST_F(RefHandleTest, ReplaceClonesEvenForTheSoleHolder) {
    auto* box = new Box(5);
    RefHandle h(box);
    h.Replace();
    EXPECT_NE(h.Get(), box);  // box is gone: only compare the pointer
    EXPECT_EQ(static_cast<Box*>(h.Get())->value, 5);
    EXPECT_EQ(h.Get()->RefCount(), 1);
    EXPECT_EQ(Box::alive, 1);

    RefHandle shared(h);
    RefObject* before = h.Get();
    h.Replace();
    EXPECT_EQ(before->RefCount(), 1);  // kept for the other holder
    EXPECT_EQ(Box::alive, 2);
    RefHandle none;
    none.Replace();
    EXPECT_EQ(none.Raw(), nullptr);
}

TEST_F(RefHandleTest, DetachedCopyLeavesTheSourceAlone) {
    auto* box = new Box(8);
    RefHandle src(box);
    RefHandle copy;
    src.DetachedCopy(copy);
    EXPECT_EQ(src.Get(), box);
    EXPECT_EQ(box->RefCount(), 1);
    EXPECT_NE(copy.Get(), box);
    EXPECT_EQ(copy.Get()->RefCount(), 1);
    EXPECT_EQ(static_cast<Box*>(copy.Get())->value, 8);
}

// The count sticks at its limit instead of wrapping: the object is pinned
// (never deleted through handles), never deleted early.
TEST_F(RefHandleTest, CountSaturatesInsteadOfWrapping) {
    auto* box = new Box;
    {
        std::vector<RefHandle> holders;
        holders.reserve(32800);
        for (int i = 0; i < 32767; ++i) holders.emplace_back(box);
        EXPECT_EQ(box->RefCount(), 32767);
        holders.emplace_back(box);
        holders.emplace_back(holders.front());
        EXPECT_EQ(box->RefCount(), 32767);
    }
    EXPECT_EQ(Box::alive, 1);
    EXPECT_EQ(box->RefCount(), 32767);
    delete box;
}

TEST(RefCount, RulesAtTheEdges) {
    std::int16_t c = 0;
    EXPECT_TRUE(RefCountLetGo(c));  // a fresh object let go is deleted
    c = 1;
    EXPECT_TRUE(RefCountLetGo(c));
    c = 3;
    EXPECT_FALSE(RefCountLetGo(c));
    EXPECT_EQ(c, 2);
    c = kRefCountMax;
    RefCountRaise(c);
    EXPECT_EQ(c, kRefCountMax);
    RefCountLower(c);
    EXPECT_FALSE(RefCountLetGo(c));
    EXPECT_EQ(c, kRefCountMax);
}

class Doc : public CountedObject {
public:
    Doc() { ++alive; }
    ~Doc() override { --alive; }
    static inline int alive = 0;
};

TEST(ObjRef, HoldsAndReleasesStoredObjects) {
    Doc::alive = 0;
    auto* doc = new Doc;
    {
        ObjRef a(doc);
        EXPECT_EQ(doc->RefCount(), 1);
        ObjRef b(a);
        EXPECT_EQ(doc->RefCount(), 2);
        b.Release();
        EXPECT_EQ(b.Get(), nullptr);
        EXPECT_EQ(doc->RefCount(), 1);
        const ObjRef& self = a;
        a = self;
        EXPECT_EQ(doc->RefCount(), 1);

        ObjRef c;
        CountedObject* attached = c.AttachObject(new Doc);
        EXPECT_EQ(attached, c.Get());
        EXPECT_EQ(attached->RefCount(), 1);
        EXPECT_EQ(Doc::alive, 2);
        c.Assign(a);
        EXPECT_EQ(Doc::alive, 1);
        EXPECT_EQ(doc->RefCount(), 2);
    }
    EXPECT_EQ(Doc::alive, 0);
}

}  // namespace
}  // namespace tl
