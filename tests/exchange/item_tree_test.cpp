// Items as counted trees: references, destruction, loading children once,
// taking children out, placeholders, refresh, display names and pasting.
#include <gtest/gtest.h>

#include "exchange/exchange_document.h"
#include "exchange/items/xch_events.h"
#include "exchange/xch_transfer_list.h"
#include "exchange/item_test_support.h"
#include "support/xch_test_glyphs.h"

namespace tl::test {
namespace {

using ItemTreeTest = DeviceFixture;

TEST_F(ItemTreeTest, ReferencesCountTheItemAndTheLastReleaseDestroysIt) {
    int destroyed = 0;
    auto* item = new FakeItem({}, "x");
    item->onDestroy = [&](const std::string&) { ++destroyed; };
    EXPECT_EQ(item->RefCount(), 0);

    CExchangeItemRef a;
    a.Attach(item);
    EXPECT_EQ(item->RefCount(), 1);
    CExchangeItemRef b = a;
    EXPECT_EQ(item->RefCount(), 2);
    b = a;  // the same item: no change
    EXPECT_EQ(item->RefCount(), 2);
    CExchangeItemRef c(std::move(b));
    EXPECT_EQ(b.Get(), nullptr);
    EXPECT_EQ(item->RefCount(), 2);
    a.Release();
    EXPECT_EQ(a.Get(), nullptr);
    EXPECT_EQ(item->RefCount(), 1);
    EXPECT_EQ(destroyed, 0);
    // Taking another item releases this one's last reference.
    c = CExchangeItemRef(new FakeItem({}, "y"));
    EXPECT_EQ(destroyed, 1);

    CExchangeItemRef none;
    none.Attach(nullptr);
    EXPECT_FALSE(none);
}

TEST_F(ItemTreeTest, ADestroyedFolderLeavesAReferencedChildAliveWithoutParent) {
    std::vector<std::string> destroyed;
    const auto note = [&](const std::string& name) { destroyed.push_back(name); };
    CExchangeItemRef folder(new FakeItem({}, "folder"));
    static_cast<FakeItem*>(folder.Get())->onDestroy = note;
    CExchangeItemRef kept(new FakeItem(folder, "kept"));
    static_cast<FakeItem*>(kept.Get())->onDestroy = note;
    folder->InsertChild(kept, 0, 0);
    folder->InsertChild(CExchangeItemRef(new FakeItem(folder, "dropped")), 0, 0);
    static_cast<FakeItem*>(folder->FindChild("dropped").Get())->onDestroy = note;
    EXPECT_EQ(kept->RefCount(), 2);
    EXPECT_EQ(kept->GetParent().Get(), folder.Get());

    folder.Release();
    EXPECT_EQ(destroyed, (std::vector<std::string>{"folder", "dropped"}));
    EXPECT_EQ(kept->RefCount(), 1);
    EXPECT_FALSE(kept->GetParent());
}

TEST_F(ItemTreeTest, PopulateAsksTheClientOnceAndLaterOnlyAnnouncesTheChildren) {
    EventRecorder events;
    events.Listen(root, {kXchEventAdded, kXchEventPresent});
    root->Populate();
    EXPECT_EQ(backend.enumerateCalls, 1);
    EXPECT_EQ(root->Loaded(), 1);
    EXPECT_EQ(events.seen, (Events{{0, "main"}, {0, "sub"}, {2, "main"}, {2, "sub"}}));

    events.seen.clear();
    root->Populate();
    EXPECT_EQ(backend.enumerateCalls, 1);
    EXPECT_EQ(events.seen, (Events{{2, "main"}, {2, "sub"}}));
    EXPECT_EQ(root->ChildCount(), 2);
}

TEST_F(ItemTreeTest, ListedChildrenGetTheirInformationAndKnownOnesAreUpdated) {
    const CExchangeItemRef abc = Variable("main", "abc");
    ASSERT_TRUE(abc);
    auto* item = static_cast<FakeItem*>(abc.Get());
    EXPECT_EQ(item->lastInfo.name, "abc");
    EXPECT_EQ(item->lastInfo.size, 2u);
    EXPECT_EQ(item->lastInfo.type, "3");

    const CExchangeItemRef main = root->FindChild("main");
    main->AddOrUpdateChild({"abc", 99, "4", 7});
    EXPECT_EQ(main->ChildCount(), 2);
    EXPECT_EQ(item->lastInfo.size, 99u);
    EXPECT_EQ(item->infoCount, 2);
    // A name the kind makes no item of adds nothing.
    main->AddOrUpdateChild({"nothing", 1, "3", 0});
    EXPECT_EQ(main->ChildCount(), 2);
}

TEST_F(ItemTreeTest, FindChildComparesStoredNamesExactlyAndLoadsNothing) {
    const CExchangeItemRef main = Folder("main");
    EXPECT_FALSE(main->FindChild("abc"));  // not loaded yet, and not loaded by it
    EXPECT_EQ(backend.enumerateCalls, 1);
    main->Populate();
    EXPECT_TRUE(main->FindChild("abc"));
    EXPECT_FALSE(main->FindChild("ABC"));
    EXPECT_FALSE(main->FindChild("ab"));
    EXPECT_FALSE(root->FindChild("Main"));
}

TEST_F(ItemTreeTest, RemoveChildRaisesEventOneForAChildAndNothingForAStranger) {
    const CExchangeItemRef main = Folder("main");
    const CExchangeItemRef abc = Variable("main", "abc");
    EventRecorder events;
    events.Listen(root, {kXchEventRemoved});

    const CExchangeItemRef stranger(new FakeItem({}, "abc"));
    EXPECT_EQ(main->RemoveChild(stranger).Get(), stranger.Get());
    EXPECT_TRUE(events.seen.empty());
    EXPECT_EQ(main->ChildCount(), 2);

    const int count = abc->RefCount();
    EXPECT_EQ(main->RemoveChild(abc).Get(), abc.Get());
    EXPECT_EQ(events.seen, (Events{{1, "abc"}}));
    EXPECT_FALSE(abc->GetParent());
    EXPECT_EQ(abc->RefCount(), count - 1);
    EXPECT_FALSE(main->FindChild("abc"));

    // Once outside the tree it raises nothing, and removing it again is a stranger's removal.
    events.seen.clear();
    abc->Notify(kXchEventChanged);
    main->RemoveChild(abc);
    abc->DetachFromParent();
    EXPECT_TRUE(events.seen.empty());
}

TEST_F(ItemTreeTest, AnItemOutsideAnyTreeRaisesNothing) {
    const CExchangeItemRef loose(new FakeItem({}, "loose"));
    const CExchangeItemRef child(new FakeItem(loose, "child"));
    loose->InsertChild(child, 1, 0);
    child->Notify(kXchEventChanged);
    loose->NotifyChildren(kXchEventPresent);
    EXPECT_FALSE(child->GetRoot());
}

TEST_F(ItemTreeTest, ForgetContentsTakesEveryChildOutButKeepsTheItemLoaded) {
    const CExchangeItemRef main = Folder("main");
    main->Populate();
    main->AddPlaceholder();
    const CExchangeItemRef abc = main->FindChild("abc");
    EventRecorder events;
    events.Listen(root, {kXchEventRemoved});

    main->ForgetContents();
    EXPECT_EQ(events.seen, (Events{{1, "abc"}, {1, "xyz"}, {1, "_placeholder"}}));
    EXPECT_EQ(main->ChildCount(), 0);
    EXPECT_FALSE(main->Placeholder());
    EXPECT_FALSE(abc->GetParent());
    EXPECT_EQ(abc->RefCount(), 1);
    EXPECT_EQ(main->Loaded(), 1);
}

TEST_F(ItemTreeTest, APlaceholderIsAHiddenKindZeroChildAnnouncedOnce) {
    const CExchangeItemRef sub = Folder("sub");
    EventRecorder events;
    events.Listen(root, {kXchEventAdded, kXchEventPresent});
    sub->AddPlaceholder();
    const CExchangeItemRef placeholder = sub->Placeholder();
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->GetName(), "_placeholder");
    EXPECT_EQ(placeholder->GetKind(), kXchKindRoot);
    EXPECT_EQ(placeholder->CanDrag(), 0);
    EXPECT_EQ(placeholder->CanCopy(), 0);
    EXPECT_EQ(placeholder->GetParent().Get(), sub.Get());
    sub->AddPlaceholder();
    EXPECT_EQ(sub->ChildCount(), 1);
    EXPECT_EQ(events.seen, (Events{{0, "_placeholder"}, {2, "_placeholder"}}));
}

TEST_F(ItemTreeTest, RefreshDropsThePlaceholderAndReloadsBetweenEventsEightAndSeven) {
    const CExchangeItemRef main = Folder("main");
    main->AddPlaceholder();
    EventRecorder events;
    events.Listen(root, {kXchEventRemoved, kXchEventAdded, kXchEventPresent, kXchEventChildrenChanged,
                         kXchEventBeforeRefresh});
    main->Refresh();
    EXPECT_EQ(events.seen, (Events{{8, "main"},
                                   {1, "_placeholder"},
                                   {0, "abc"},
                                   {0, "xyz"},
                                   {2, "abc"},
                                   {2, "xyz"},
                                   {7, "main"}}));
    EXPECT_FALSE(main->Placeholder());

    events.seen.clear();
    main->Reload();
    EXPECT_EQ(events.seen, (Events{{2, "abc"}, {2, "xyz"}, {7, "main"}}));
    EXPECT_EQ(backend.enumerateCalls, 2);  // the root's and main's
}

TEST_F(ItemTreeTest, RefreshSynchronisesTheDocumentsGlyphsOnceAtTheEnd) {
    CQExchangeDocument document;
    CGlyphCache& glyphs = *document.BasicGlyphs();
    // The document's own roots have names too.
    const int before = glyphs.EntryOf('a').refCount;
    const CExchangeItemRef device(new FakeDeviceRoot(&backend, document.BasicGlyphs(), &document));
    device->Populate();
    const CExchangeItemRef main = device->FindChild("main");
    EXPECT_EQ(glyphs.EntryOf('a').refCount, before + 2);  // "main" and its marked form
    ASSERT_NE(glyphs.EntryOf('a').bitmap, nullptr);
    // While the refresh runs, the new names are counted but not loaded.
    struct Peek final : CExchangeListener {
        Peek(const CExchangeItemRef& item, CGlyphCache& glyphs) : CExchangeListener(item, kXchEventChildrenChanged), glyphs(glyphs) {}
        void Fire(CExchangeItemRef) override {
            count = glyphs.EntryOf('z').refCount;
            loaded = glyphs.EntryOf('z').bitmap != nullptr;
        }
        CGlyphCache& glyphs;
        int count = -1;
        bool loaded = true;
    } peek(device, glyphs);
    main->Refresh();
    EXPECT_EQ(peek.count, 2);  // "xyz" and its marked form
    EXPECT_FALSE(peek.loaded);
    EXPECT_NE(glyphs.EntryOf('z').bitmap, nullptr);
    EXPECT_EQ(glyphs.BatchCount(), 0);
    EXPECT_FALSE(glyphs.Dirty());
}

TEST_F(ItemTreeTest, SetDisplayNameCountsTheNameAndItsMarkedForm) {
    TestGlyphLibrary library;
    library.With('A', 3).With('B', 4).With(0xEE7B, 5);
    CGlyphCache cache;
    cache.SetFontLibrary(&library);
    {
        const CExchangeItemRef item(new FakeItem({}, "stored", &cache));
        item->SetDisplayName("AB");
        EXPECT_EQ(item->GetDisplayName(), "AB");
        EXPECT_EQ(item->MarkedDisplayName(), "\xEE\x7B" "AB");
        EXPECT_EQ(cache.EntryOf('A').refCount, 2);
        EXPECT_EQ(cache.EntryOf(0xEE7B).refCount, 1);
        EXPECT_NE(cache.EntryOf('A').bitmap, nullptr);  // synchronised at once
        EXPECT_FALSE(cache.Dirty());

        // The same name again touches no count.
        item->SetDisplayName("AB");
        EXPECT_FALSE(cache.Dirty());
        EXPECT_EQ(cache.EntryOf('A').refCount, 2);

        item->SetDisplayName("B");
        EXPECT_EQ(cache.EntryOf('A').refCount, 0);
        EXPECT_EQ(cache.EntryOf('A').bitmap, nullptr);
        EXPECT_EQ(cache.EntryOf('B').refCount, 2);
    }
    // A destroyed item gives back both names' characters.
    EXPECT_EQ(cache.EntryOf('B').refCount, 0);
    EXPECT_EQ(cache.EntryOf(0xEE7B).refCount, 0);
    EXPECT_EQ(cache.EntryOf('B').bitmap, nullptr);

    // Without a cache the names are only stored.
    const CExchangeItemRef plain(new FakeItem({}, "plain"));
    plain->SetDisplayName("P");
    EXPECT_EQ(plain->GetDisplayName(), "P");
    EXPECT_EQ(plain->GetColumnText(0), "P");
    EXPECT_EQ(plain->GetColumnText(5), "");
}

class OneKindFactory final : public CChildFactory {
public:
    bool makes = true;
    void Create(CExchangeItemRef& out, CQExchangeDocument*, CExchangeItemRef parent, const std::string& name,
                CGlyphCache* glyphs) override {
        if (makes) out.Attach(new FakeItem(std::move(parent), name, glyphs));
    }
};

TEST_F(ItemTreeTest, AddChildMarksAnnouncesAndGivesAPlaceholderAsAsked) {
    root->Populate();
    struct Case {
        int expandable, announce, mark;
        Events events;
    };
    const Case cases[] = {
        {0, 0, 0, {}},
        {0, 1, 0, {{0, "n"}}},
        {0, 0, 1, {{1, "n"}}},
        {1, 1, 1, {{1, "n"}, {0, "n"}, {0, "_placeholder"}}},
    };
    for (const Case& c : cases) {
        EventRecorder events;
        events.Listen(root, {kXchEventAdded, kXchEventRemoved});
        OneKindFactory factory;
        const CExchangeItemRef sub = root->FindChild("sub");
        const int before = sub->ChildCount();
        const CExchangeItemRef child = sub->AddChild("n", nullptr, factory, c.expandable, c.announce, c.mark);
        ASSERT_TRUE(child);
        EXPECT_EQ(events.seen, c.events) << c.expandable << c.announce << c.mark;
        EXPECT_EQ(child->Marked(), c.mark);
        EXPECT_EQ(bool(child->Placeholder()), c.expandable == 1);
        EXPECT_EQ(sub->ChildCount(), before + 1);
        EXPECT_EQ(sub->Children().back().Get(), child.Get());
    }
    OneKindFactory none;
    none.makes = false;
    const CExchangeItemRef sub = root->FindChild("sub");
    const int before = sub->ChildCount();
    EXPECT_FALSE(sub->AddChild("n", nullptr, none, 1, 1, 0));
    EXPECT_EQ(sub->ChildCount(), before);
}

TEST_F(ItemTreeTest, InsertChildAdoptsAnItemUnlessOneOfItsNameIsThere) {
    const CExchangeItemRef main = Folder("main");
    main->Populate();
    const CExchangeItemRef sub = root->FindChild("sub");
    EventRecorder events;
    events.Listen(root, {kXchEventAdded});

    const CExchangeItemRef other(new FakeItem({}, "abc"));
    main->InsertChild(other, 1, 1);
    EXPECT_EQ(main->ChildCount(), 2);
    EXPECT_FALSE(other->GetParent());
    EXPECT_TRUE(events.seen.empty());

    sub->InsertChild(other, 1, 1);
    EXPECT_EQ(other->GetParent().Get(), sub.Get());
    EXPECT_EQ(sub->FindChild("abc").Get(), other.Get());
    EXPECT_EQ(events.seen, (Events{{0, "abc"}}));
    sub->InsertChild(other, 0, 0);  // already there: held once
    EXPECT_EQ(sub->ChildCount(), 1);
}

TEST_F(ItemTreeTest, AncestryAndAdoptionFollowTheParentLinks) {
    const CExchangeItemRef main = Folder("main");
    const CExchangeItemRef abc = Variable("main", "abc");
    const CExchangeItemRef sub = root->FindChild("sub");
    EXPECT_EQ(root->IsAncestorOf(abc), 1);
    EXPECT_EQ(main->IsAncestorOf(abc), 1);
    EXPECT_EQ(abc->IsAncestorOf(abc), 0);
    EXPECT_EQ(sub->IsAncestorOf(abc), 0);
    EXPECT_EQ(abc->IsAncestorOf(main), 0);
    EXPECT_EQ(main->IsAncestorOf({}), 0);

    EXPECT_EQ(sub->CanAdopt(abc), 1);
    EXPECT_EQ(main->CanAdopt(abc), 0);   // already its child
    EXPECT_EQ(main->CanAdopt(main), 0);  // itself
    EXPECT_EQ(abc->CanAdopt(main), 0);   // under itself
    EXPECT_EQ(abc->CanAdopt(root), 0);
    EXPECT_EQ(sub->CanAdopt({}), 0);
}

TEST_F(ItemTreeTest, PasteListRunsTheListAndOnSuccessReloadsWithEventSeven) {
    const CExchangeItemRef sub = Folder("sub");
    EventRecorder events;
    events.Listen(root, {kXchEventChildrenChanged});
    // The fake variable has no way to copy itself: the paste fails.
    CTransferList failing;
    failing.SetMode(kXchTransferCopy);
    failing.Add(Variable("main", "abc"));
    EXPECT_EQ(sub->PasteList(nullptr, failing), 0);
    EXPECT_TRUE(events.seen.empty());
    EXPECT_EQ(sub->Loaded(), 0);

    CTransferList empty;
    empty.SetMode(kXchTransferCopy);
    EXPECT_EQ(sub->PasteList(nullptr, empty), 1);
    EXPECT_EQ(events.seen, (Events{{7, "sub"}}));
    EXPECT_EQ(sub->Loaded(), 1);
}

}  // namespace
}  // namespace tl::test
