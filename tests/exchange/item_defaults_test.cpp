// What the base item answers, what it asks its parent, its root and the
// back-ends, the answers of an item outside any tree, and the back-end makers.
#include <gtest/gtest.h>

#include "desktop/desktop.h"
#include "exchange/item_test_support.h"
#include "exchange/items/xch_backend.h"
#include "exchange/xch_state.h"

namespace tl::test {
namespace {

using ItemDefaultsTest = DeviceFixture;

TEST_F(ItemDefaultsTest, ABaseItemAnswersTheDefaultsOfItsOperations) {
    const CExchangeItemRef item(new FakeItem({}, "x"));
    item->SetDisplayName("shown");
    EXPECT_EQ(item->IsActiveDocumentRoot(), 0);
    EXPECT_EQ(item->IsImageItem(), 0);
    EXPECT_EQ(item->HiddenInTree(), 0);
    EXPECT_FALSE(item->CreateChild("a"));
    EXPECT_EQ(item->IsAliasOf(root), 0);
    EXPECT_EQ(item->GetColumnText(0), item->GetDisplayName());
    EXPECT_EQ(item->GetColumnText(1), "");
    EXPECT_EQ(item->GetSelectedImage(), item->GetImage());
    EXPECT_EQ(item->IsPresent(), 1);
    EXPECT_EQ(item->Disconnect(), 1);
    EXPECT_EQ(item->IsConnected(), 1);
    EXPECT_EQ(item->IsAvailable(), 1);
    EXPECT_EQ(item->CanOpen(), 1);
    EXPECT_EQ(item->CanDrag(), 1);
    EXPECT_EQ(item->CanCopy(), 1);
    EXPECT_EQ(item->CanPaste(root), 1);
    EXPECT_EQ(item->CopyTo(nullptr, root), 0);
    EXPECT_EQ(item->MoveTo(nullptr, root), 0);
    EXPECT_EQ(item->CanCreateFolder(), 0);
    EXPECT_EQ(item->GetDefaultFolderName(), "");
    EXPECT_EQ(item->GetFolderNameLimit(), 0);
    EXPECT_EQ(item->IsValidFolderName("ok"), 0);
    EXPECT_EQ(item->GetFolderSuffix(), "");
    EXPECT_EQ(item->ValidateName("any"), 1);
    EXPECT_EQ(item->GetMaxNameLength(), 2147483647);
    EXPECT_EQ(item->Delete(), 0);
    EXPECT_EQ(item->GetListViewClass(), XchListView::kNone);
    EXPECT_EQ(item->IsVersionCompatible(), 1);
    EXPECT_EQ(item->IsOlderVersion(), 0);
    EXPECT_EQ(item->Rename("y"), 1);
    EXPECT_EQ(item->GetName(), "y");
}

TEST_F(ItemDefaultsTest, AnItemWithoutParentOrClientIsRefusedWithoutTouchingAnything) {
    const CExchangeItemRef item(new FakeItem({}, "x"));
    EXPECT_EQ(item->CanMoveChildren(), 0);
    EXPECT_EQ(item->CanMove(), 0);
    EXPECT_EQ(item->CanDelete(), 0);
    EXPECT_EQ(item->CanDeleteChildren(), 0);
    EXPECT_EQ(item->CanRename(), 0);
    EXPECT_EQ(item->CanRenameChildren(), 0);
    EXPECT_EQ(item->IsReadOnly(), 1);
    EXPECT_FALSE(item->GetRoot());
    EXPECT_FALSE(item->GetSelection());
    EXPECT_FALSE(item->GetDevice());
    EXPECT_FALSE(item->GetChildDevice());
    EXPECT_EQ(item->GetSession(), nullptr);
    EXPECT_EQ(item->GetChildSession(), nullptr);
    EXPECT_EQ(item->GetStore(), nullptr);
    EXPECT_EQ(item->GetChildClient(), nullptr);
    EXPECT_EQ(item->GetStoreKind(), 0u);
    EXPECT_EQ(item->GetMenuSet(), nullptr);

    std::vector<std::uint8_t> bytes{9};
    EXPECT_EQ(item->ReadHeader(nullptr, bytes, 0), 0);
    EXPECT_EQ(item->ReadData(nullptr, bytes), 0);
    std::uint8_t condition = 0xFF;
    EXPECT_EQ(item->CheckIncoming(nullptr, {}, "a", condition, 0), 0);
    EXPECT_EQ(condition, 0);
    EXPECT_EQ(item->WriteChild(nullptr, {1}, {2}, "a"), 0);
    EXPECT_EQ(bytes, std::vector<std::uint8_t>{9});
    // Nothing to list from: it stays unloaded and asks again later.
    item->Populate();
    EXPECT_EQ(item->Loaded(), 0);
    item->MarkModified();
    item->SessionModeOn();
    item->SessionModeOff();
    item->SetSelection(root);
    item->AddListener(3, nullptr);
    item->RemoveListener(3, nullptr);
    EXPECT_EQ(backend.enumerateCalls, 0);
}

// A folder whose own answers its descendants inherit.
class AnsweringFolder final : public FakeItem {
public:
    using FakeItem::FakeItem;
    int CanMoveChildren() override { return 1; }
    int CanDeleteChildren() override { return 1; }
    int CanRenameChildren() override { return 0; }
    int IsReadOnly() override { return 0; }
    CMenuSet* GetMenuSet() override { return reinterpret_cast<CMenuSet*>(this); }
    void MarkModified() override { ++modified; }
    void SessionModeOn() override { ++modeOn; }
    int modified = 0;
    int modeOn = 0;
};

TEST_F(ItemDefaultsTest, QueriesGoUpToTheNearestAncestorThatAnswers) {
    const CExchangeItemRef folder(new AnsweringFolder({}, "folder"));
    const CExchangeItemRef middle(new FakeItem(folder, "middle"));
    const CExchangeItemRef leaf(new FakeItem(middle, "leaf"));
    for (const CExchangeItemRef& item : {middle, leaf}) {
        EXPECT_EQ(item->CanMove(), 1);
        EXPECT_EQ(item->CanMoveChildren(), 1);
        EXPECT_EQ(item->CanDelete(), 1);
        EXPECT_EQ(item->CanRename(), 0);
        EXPECT_EQ(item->IsReadOnly(), 0);
        EXPECT_EQ(item->GetMenuSet(), reinterpret_cast<CMenuSet*>(folder.Get()));
    }
    leaf->MarkModified();
    leaf->SessionModeOn();
    auto* answering = static_cast<AnsweringFolder*>(folder.Get());
    EXPECT_EQ(answering->modified, 1);
    EXPECT_EQ(answering->modeOn, 1);
}

TEST_F(ItemDefaultsTest, ClientOperationsReachTheBackEndOfTheirDevice) {
    const CExchangeItemRef main = Folder("main");
    const CExchangeItemRef abc = Variable("main", "abc");
    std::vector<std::uint8_t> header, data;
    EXPECT_EQ(abc->ReadHeader(nullptr, header, 0), 1);
    EXPECT_EQ(abc->ReadData(nullptr, data), 1);
    EXPECT_EQ(header, (std::vector<std::uint8_t>{0x01, 0x02}));
    EXPECT_EQ(data, (std::vector<std::uint8_t>{0x00, 0x2A}));
    EXPECT_EQ(backend.headerReads, std::vector<std::string>{"main\\abc"});

    std::uint8_t condition = 0xFF;
    EXPECT_EQ(main->CheckIncoming(nullptr, header, "abc", condition, 0), 1);
    EXPECT_EQ(condition, kXchConditionExists);
    EXPECT_EQ(main->CheckIncoming(nullptr, header, "new", condition, 0), 1);
    EXPECT_EQ(condition, 0);
    backend.SetMemoryError("main", 2);
    EXPECT_EQ(main->CheckIncoming(nullptr, header, "new", condition, 0), 0);
    EXPECT_EQ(condition, 2);

    EXPECT_EQ(main->WriteChild(nullptr, {7}, {8, 9}, "new"), 1);
    ASSERT_EQ(backend.writes.size(), 1u);
    EXPECT_EQ(backend.writes[0].destination, "main");
    EXPECT_EQ(backend.Find("main\\new")->data, (std::vector<std::uint8_t>{8, 9}));

    // Store, session and device are found on the way up.
    EXPECT_EQ(abc->GetParentClient(), &backend);
    EXPECT_EQ(abc->GetStore(), static_cast<CExchangeStore*>(&backend));
    EXPECT_EQ(abc->GetStoreKind(), kXchStoreMainMemory);
    EXPECT_EQ(abc->GetSession(), static_cast<CExchangeSession*>(&backend));
    EXPECT_EQ(abc->GetDevice().Get(), root.Get());
    EXPECT_EQ(abc->GetRoot().Get(), root.Get());
}

class CopyingItem final : public FakeItem {
public:
    using FakeItem::FakeItem;
    int CopyTo(CProgressDialog*, CExchangeItemRef destination) override {
        copiedTo = destination.Get();
        return 1;
    }
    int MoveTo(CProgressDialog*, CExchangeItemRef destination) override {
        movedTo = destination.Get();
        return 0;
    }
    CExchangeItem* copiedTo = nullptr;
    CExchangeItem* movedTo = nullptr;
};

TEST_F(ItemDefaultsTest, CopyIntoAndMoveIntoHandTheSourceItsDestination) {
    const CExchangeItemRef sub = Folder("sub");
    const CExchangeItemRef source(new CopyingItem({}, "s"));
    auto* copying = static_cast<CopyingItem*>(source.Get());
    EXPECT_EQ(sub->CopyInto(nullptr, source), 1);
    EXPECT_EQ(copying->copiedTo, sub.Get());
    EXPECT_EQ(sub->MoveInto(nullptr, source), 0);
    EXPECT_EQ(copying->movedTo, sub.Get());
    EXPECT_EQ(sub->CopyInto(nullptr, {}), 0);
}

TEST_F(ItemDefaultsTest, TheOtherNamesAreTheSameOperations) {
    const CExchangeItemRef main = Folder("main");
    const CExchangeItemRef abc = Variable("main", "abc");
    EXPECT_EQ(abc->KindNumber(), kXchKindFile);
    EXPECT_EQ(main->KindNumber(), kXchKindHandheldFolder);
    EXPECT_EQ(abc->PathText(), "main\\abc");
    EXPECT_EQ(abc->Name(), "abc");
    EXPECT_EQ(abc->Parent().Get(), main.Get());
    EXPECT_EQ(abc->HoldingStore(), abc->GetParentStore());
    backend.AddVariable("main\\new");
    main->AddEntry(XchListEntry{"new", 1, "3", 0});
    EXPECT_TRUE(main->FindChild("new"));
    XchItemContext context(abc);
    EXPECT_EQ(context.job, nullptr);
    EXPECT_EQ(context.item.Get(), abc.Get());
}

TEST_F(ItemDefaultsTest, BackEndMakersMakeNoneUntilRegistered) {
    EXPECT_EQ(XchMakePcFolderBackend(), nullptr);
    EXPECT_EQ(XchMakeXtlFileBackend("a.xtl"), nullptr);
    EXPECT_EQ(XchMakeAddinAppFileBackend("a.tla"), nullptr);
    EXPECT_EQ(XchMakeAddinLanguageFileBackend("a.lng"), nullptr);
    EXPECT_EQ(XchMakeVirtualHandheldFileBackend("a.vtl"), nullptr);
    EXPECT_EQ(XchMakeOpenDocumentBackend(), nullptr);
    EXPECT_EQ(XchMakeDeviceBackend("usb:1"), nullptr);

    std::vector<std::string> asked;
    XchBackends().virtualHandheldFile = [&](const std::string& path) {
        asked.push_back(path);
        return std::make_unique<FakeBackend>();
    };
    XchBackends().device = [&](const std::string& device) {
        asked.push_back(device);
        return std::make_unique<FakeBackend>();
    };
    EXPECT_NE(XchMakeVirtualHandheldFileBackend("a.vtl"), nullptr);
    EXPECT_NE(XchMakeDeviceBackend("usb:1"), nullptr);
    EXPECT_EQ(XchMakeXtlFileBackend("a.xtl"), nullptr);
    EXPECT_EQ(asked, (std::vector<std::string>{"a.vtl", "usb:1"}));

    DesktopResetAll();
    EXPECT_EQ(XchMakeDeviceBackend("usb:1"), nullptr);
}

}  // namespace
}  // namespace tl::test
