// Item events through the root: delivery order, listeners that come and go
// during a broadcast, listener lists of owners, and the root's selection.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "exchange/item_test_support.h"
#include "exchange/items/xch_events.h"

namespace tl::test {
namespace {

class ListenerTest : public DeviceFixture {
public:
    // A listener that records its calls and then runs an action.
    class Probe final : public CExchangeListener {
    public:
        Probe(ListenerTest& test, const CExchangeItemRef& item, int event, std::string name)
            : CExchangeListener(item, event), test_(test), name_(std::move(name)) {}
        void Fire(CExchangeItemRef item) override {
            test_.calls.push_back(name_ + ":" + item->GetName());
            if (action) {
                const auto run = action;  // the action may delete this probe
                run();
            }
        }
        std::function<void()> action;

    private:
        ListenerTest& test_;
        std::string name_;
    };

    Probe* Add(const std::string& name, int event = kXchEventChanged) {
        probes[name] = std::make_unique<Probe>(*this, root, event, name);
        return probes[name].get();
    }

    std::map<std::string, std::unique_ptr<Probe>> probes;
    std::vector<std::string> calls;
};

TEST_F(ListenerTest, AnEventReachesTheListenersOfItsNumberAtTheRootInOrder) {
    const CExchangeItemRef abc = Variable("main", "abc");
    Add("a");
    Add("b");
    Add("other", kXchEventOpen);
    Add("c");
    abc->Notify(kXchEventChanged);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:abc", "b:abc", "c:abc"}));
    auto* hidden = static_cast<FakeDeviceRoot*>(root.Get());
    EXPECT_EQ(hidden->ListenerCount(kXchEventChanged), 3);
    // Event numbers outside the table reach nobody.
    abc->Notify(kXchEventCount);
    abc->Notify(-1);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(ListenerTest, ListenersComingAndGoingDuringABroadcastAreHandledSafely) {
    struct Case {
        const char* what;
        std::function<void(ListenerTest&)> during;  // run by "b"
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {"b removes itself", [](ListenerTest& t) { t.probes.erase("b"); }, {"a", "b", "c", "d"}},
        {"b removes the next", [](ListenerTest& t) { t.probes.erase("c"); }, {"a", "b", "d"}},
        {"b removes the one before", [](ListenerTest& t) { t.probes.erase("a"); }, {"a", "b", "c", "d"}},
        {"b removes itself and the next",
         [](ListenerTest& t) {
             t.probes.erase("c");
             t.probes.erase("b");
         },
         {"a", "b", "d"}},
        {"b adds a listener", [](ListenerTest& t) { t.Add("e"); }, {"a", "b", "c", "d", "e"}},
        {"b removes the last and adds one",
         [](ListenerTest& t) {
             t.probes.erase("d");
             t.Add("e");
         },
         {"a", "b", "c", "e"}},
    };
    for (const Case& c : cases) {
        probes.clear();
        calls.clear();
        for (const char* name : {"a", "b", "c", "d"}) Add(name);
        probes["b"]->action = [this, &c] { c.during(*this); };
        root->Notify(kXchEventChanged);
        std::vector<std::string> names;
        for (const std::string& call : calls) names.push_back(call.substr(0, call.find(':')));
        EXPECT_EQ(names, c.calls) << c.what;
    }
}

TEST_F(ListenerTest, ANestedBroadcastAndARemovalInsideItKeepBothGoing) {
    const CExchangeItemRef main = Folder("main");
    Add("a");
    Add("b");
    Add("c");
    bool nested = false;
    probes["a"]->action = [&] {
        if (nested) return;
        nested = true;
        probes["b"]->action = [&] { probes.erase("c"); };
        main->Notify(kXchEventChanged);  // a, b (removes c)
    };
    root->Notify(kXchEventChanged);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:", "a:main", "b:main", "b:"}));
}

TEST_F(ListenerTest, ADestroyedListenerIsNoLongerCalledAndItsRootLivesWhileItListens) {
    Add("a");
    Add("b");
    probes.erase("a");
    root->Notify(kXchEventChanged);
    EXPECT_EQ(calls, std::vector<std::string>{"b:"});

    // A listener holds its root: the root goes with the last of them.
    struct CountedRoot final : FakeDeviceRoot {
        CountedRoot(FakeBackend* backend, int* destroyed) : FakeDeviceRoot(backend), destroyed(destroyed) {}
        ~CountedRoot() override { ++*destroyed; }
        int* destroyed;
    };
    int destroyed = 0;
    {
        CExchangeItemRef tree(new CountedRoot(&backend, &destroyed));
        Probe keep(*this, tree, kXchEventChanged, "keep");
        EXPECT_EQ(keep.Root().Get(), tree.Get());
        EXPECT_EQ(tree->RefCount(), 2);
        tree.Release();
        EXPECT_EQ(destroyed, 0);
        EXPECT_EQ(keep.Root()->RefCount(), 1);
    }
    EXPECT_EQ(destroyed, 1);
    // A listener made for an item outside any tree listens nowhere.
    Probe nowhere(*this, CExchangeItemRef(new FakeItem({}, "x")), kXchEventChanged, "nowhere");
    EXPECT_FALSE(nowhere.Root());
}

class Owner {
public:
    explicit Owner(int* count) : list(this), count_(count) {}
    void OnChanged(CExchangeItemRef item) {
        ++*count_;
        last = item->GetName();
    }
    CListenerList<Owner> list;
    std::string last;

private:
    int* count_;
};

TEST_F(ListenerTest, AnOwnersListenerListCallsItsMembersAndGoesWithIt) {
    const CExchangeItemRef abc = Variable("main", "abc");
    auto* hidden = static_cast<FakeDeviceRoot*>(root.Get());
    int count = 0;
    {
        Owner owner(&count);
        owner.list.Subscribe(abc, kXchEventChanged, &Owner::OnChanged);
        std::unique_ptr<CExchangeListener> kept = owner.list.MakeListener(abc, kXchEventRemoved, &Owner::OnChanged);
        EXPECT_EQ(owner.list.Size(), 1u);
        EXPECT_EQ(hidden->ListenerCount(kXchEventChanged), 1);
        abc->Notify(kXchEventChanged);
        EXPECT_EQ(count, 1);
        EXPECT_EQ(owner.last, "abc");
        abc->DetachFromParent();
        EXPECT_EQ(count, 2);
    }
    EXPECT_EQ(hidden->ListenerCount(kXchEventChanged), 0);
    EXPECT_EQ(hidden->ListenerCount(kXchEventRemoved), 0);
}

TEST_F(ListenerTest, TheRootsSelectionIsClearedWhenTheItemLeavesTheTree) {
    const CExchangeItemRef main = Folder("main");
    const CExchangeItemRef abc = Variable("main", "abc");
    abc->SetSelection(abc);
    EXPECT_EQ(root->GetSelection().Get(), abc.Get());
    EXPECT_EQ(main->GetSelection().Get(), abc.Get());
    EXPECT_EQ(abc->RefCount(), 2);  // the selection does not count

    // Taking out an item above the selection clears it too.
    root->RemoveChild(main);
    EXPECT_FALSE(root->GetSelection());

    root->SetSelection(root->FindChild("sub"));
    EXPECT_EQ(root->GetSelection()->GetName(), "sub");
    root->SetSelection(CExchangeItemRef(new FakeItem({}, "stranger")));
    EXPECT_FALSE(root->GetSelection());
}

}  // namespace
}  // namespace tl::test
