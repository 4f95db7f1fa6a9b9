// The virtual-handheld back-end on a copy of a .vtl document (and an old
// .mcs image): listings, headers and data, the answers of the store check,
// stores, renames, moves and deletes with their messages, flash files, and
// committing to a writable, a read-only and an unwritable document.
#include <sys/stat.h>

#include "backend_test_items.h"
#include "base/mcs_vars.h"
#include "desktop/desktop.h"
#include "exchange/xch_state.h"
#include "documents/flash_store.h"
#include "documents/host_state.h"
#include "documents/mcs_block_scope.h"
#include "documents/mcs_image.h"
#include "link/backends/virtual_handheld_client.h"
#include "link/operations/link_records.h"
#include "support/host_fixture.h"
#include "support/xch_fake_ui.h"

namespace tl {
namespace {

using Lines = std::vector<std::string>;

using test::ListedItem;

const XchBytes kTwelve = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

class VirtualHandheldTest : public test::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        DesktopResetAll();
        ui = std::make_unique<test::FakeXchUi>();
        vtl = Path("copy.vtl");
        CFlashStore store;
        store.Reset();
        int index = 0;
        ASSERT_EQ(McsCreateFolder("work", &index), 0);
        ASSERT_EQ(McsStoreVar("work", "a", 5, 12, kTwelve.data()), 0);
        ASSERT_EQ(McsStoreVar("work", "locked", 5, 12, kTwelve.data()), 0);
        ASSERT_EQ(McsLockVar("work", "locked"), 0);
        ASSERT_EQ(McsStoreVar("work", "guard", 5, 12, kTwelve.data()), 0);
        ASSERT_EQ(McsSetProtect("work", "guard"), 0);
        ASSERT_EQ(McsStoreVar("work", "busy", 5, 12, kTwelve.data()), 0);
        ASSERT_EQ(McsSetInUse("work", "busy"), 0);
        ASSERT_EQ(store.Save(vtl.c_str()), 1);
        device = Item({}, "copy.vtl", kXchKindStorageArea, vtl);
    }
    void TearDown() override {
        while (!kept.empty()) kept.pop_back();
        device = {};
        ui.reset();
        DesktopResetAll();
        HostFixture::TearDown();
    }
    CExchangeItemRef Item(CExchangeItemRef parent, const std::string& name, int kind, const std::string& path) {
        kept.emplace_back(new ListedItem(std::move(parent), name, kind, path));
        return kept.back();
    }
    CExchangeItemRef Folder(const std::string& name) { return Item(device, name, kXchKindHandheldFolder, name); }
    CExchangeItemRef Var(const std::string& folder, const std::string& name) {
        return Item(Folder(folder), name, kXchKindFile, folder + "\\" + name);
    }
    static Lines Names(const CExchangeItemRef& item) {
        Lines names;
        for (const auto& e : ListedItem::Entries(item)) names.push_back(e.name);
        return names;
    }
    Lines Shown() const { return test::ShownTexts(*ui); }

    std::unique_ptr<test::FakeXchUi> ui;
    std::string vtl;
    std::vector<CExchangeItemRef> kept;
    CExchangeItemRef device;
};

TEST_F(VirtualHandheldTest, ListsFoldersAndVariablesOfTheDocument) {
    CVirtualHandheldClient client(vtl);
    EXPECT_EQ(client.MajorVersion(), 3);
    EXPECT_EQ(client.IsReadOnly(), 0);
    CExchangeRequest root(device);
    client.Enumerate(root);
    const Lines folders = Names(device);
    EXPECT_NE(std::find(folders.begin(), folders.end(), "work"), folders.end());
    EXPECT_NE(std::find(folders.begin(), folders.end(), "system"), folders.end());
    const CExchangeItemRef work = Folder("work");
    CExchangeRequest in(work);
    client.Enumerate(in);
    EXPECT_EQ(Names(work), (Lines{"a", "busy", "guard", "locked"}));
    EXPECT_EQ(client.DateText(ListedItem::Entries(work)[3].time), "Locked");
}

TEST_F(VirtualHandheldTest, CheckStoreAnswersEachConditionOfTheTarget) {
    CVirtualHandheldClient client(vtl);
    struct Case {
        const char* folder;
        const char* name;
        int result;
        std::uint8_t answer;
    };
    const Case cases[] = {
        {"work", "new", 1, 0}, {"work", "a", 1, 1},     {"work", "locked", 1, 3}, {"nowhere", "a", 0, 4},
        {"work", "guard", 1, 5}, {"work", "busy", 1, 9}, {"system", "summary", 1, 0},
    };
    for (const Case& c : cases) {
        CExchangeRequest target(Folder(c.folder));
        std::uint8_t answer = 0xEE;
        EXPECT_EQ(client.CheckIncoming(target, LnkMakeVarHeader({"x", c.name, 12, 5, 'U'}), c.name, answer, 1),
                  c.result)
            << c.name;
        EXPECT_EQ(answer, c.answer) << c.folder << "/" << c.name;
    }
    // A folder whose record count is at its limit takes no new variable.
    int index = 0;
    ASSERT_EQ(McsCreateFolder("full", &index), 0);
    McsAddr entry = 0;
    ASSERT_EQ(McsFindFolder("full", &entry, &index), 0);
    McsFolderEntry e = McsReadFolderEntry(entry);
    e.count = 0xFFFF;
    McsWriteFolderEntry(entry, e);
    {
        CExchangeRequest full(Folder("full"));
        std::uint8_t answer = 0xEE;
        EXPECT_EQ(client.CheckIncoming(full, LnkMakeVarHeader({"full", "x", 4, 5, 'U'}), "x", answer, 1), 0);
        EXPECT_EQ(answer, 2);
    }
    // More than the free memory.
    CExchangeRequest target(Folder("work"));
    std::uint8_t answer = 0;
    EXPECT_EQ(client.CheckIncoming(target, LnkMakeVarHeader({"work", "huge", 0x80000, 5, 'U'}), "huge", answer, 1), 0);
    EXPECT_EQ(answer, 1);
}

TEST_F(VirtualHandheldTest, StoredVariablesReadBackAndALockedHeaderLocksThem) {
    CVirtualHandheldClient client(vtl);
    CExchangeRequest target(Folder("work"));
    const XchBytes data = {9, 8, 7, 6, 5, 4, 3, 2};
    ASSERT_EQ(client.Write(target, LnkMakeVarHeader({"work", "b", 8, 5, 'L'}), data, "b"), 1);
    CExchangeRequest read(Var("work", "b"));
    XchBytes header, back;
    ASSERT_EQ(client.ReadHeader(read, header, 1), 1);
    LnkVarHeader h;
    ASSERT_TRUE(LnkParseVarHeader(header, h));
    EXPECT_EQ(h.lock, 'L');
    EXPECT_EQ(h.size, 8u);
    ASSERT_EQ(client.ReadData(read, back), 1);
    EXPECT_EQ(back, data);
    // Protected and in-use variables are read with their flags kept.
    CExchangeRequest guarded(Var("work", "guard"));
    ASSERT_EQ(client.ReadData(guarded, back), 1);
    std::uint8_t flags = 0;
    client.Store();
    ASSERT_EQ(McsGetVarFlags("work", "guard", &flags), 0);
    EXPECT_TRUE(flags & kMcsFlagProtected);
}

TEST_F(VirtualHandheldTest, AFailedStoreKeepsTheOldVariable) {
    CVirtualHandheldClient client(vtl);
    CExchangeRequest target(Folder("work"));
    const XchBytes tooBig(0x80000, 1);
    EXPECT_EQ(client.Write(target, LnkMakeVarHeader({"work", "a", 0x80000, 5, 'U'}), tooBig, "a"), 0);
    CExchangeRequest read(Var("work", "a"));
    XchBytes back;
    ASSERT_EQ(client.ReadData(read, back), 1);
    EXPECT_EQ(back, kTwelve);
    // Data shorter or longer than its header says is refused before anything
    // changes.
    EXPECT_EQ(client.Write(target, LnkMakeVarHeader({"work", "a", 14, 5, 'U'}), {1, 2, 3, 4}, "a"), 0);
    EXPECT_EQ(client.Write(target, LnkMakeVarHeader({"work", "a", 8, 5, 'U'}), kTwelve, "a"), 0);
    EXPECT_EQ(client.Write(target, LnkMakeVarHeader({"work", "new", 8, 5, 'U'}), kTwelve, "new"), 0);
    ASSERT_EQ(client.ReadData(read, back), 1);
    EXPECT_EQ(back, kTwelve);
    XchBytes header;
    CExchangeRequest fresh(Var("work", "new"));
    EXPECT_EQ(client.ReadHeader(fresh, header, 1), 0);
}

TEST_F(VirtualHandheldTest, AFlashFileThatCannotBeStoredWholeLeavesTheOldOne) {
    CVirtualHandheldClient client(vtl);
    CExchangeRequest target(Item(device, "main.NFQ", kXchKindHandheldFolder, "main.NFQ"));
    LnkFlashHeader h;
    h.size = 3;
    ASSERT_EQ(client.StoreFlash(target, LnkMakeFlashHeader(h), {7, 8, 9}, "note"), 1);
    CExchangeRequest read(Item(target.item, "note", kXchKindFile, "main.NFQ\\note"));
    XchBytes data;
    // Data of another length than its header says.
    EXPECT_EQ(client.StoreFlash(target, LnkMakeFlashHeader(h), {1, 2, 3, 4}, "note"), 0);
    EXPECT_EQ(client.StoreFlash(target, LnkMakeFlashHeader(h), {1, 2}, "other"), 0);
    // More than the flash has room for: the old file stays, and a new one
    // that does not fit is not left behind empty.
    CFlashStore& store = client.Store();
    const XchBytes filler(store.FreeSpace() - 10, 0x5A);
    h.size = static_cast<std::uint32_t>(filler.size());
    ASSERT_EQ(client.StoreFlash(target, LnkMakeFlashHeader(h), filler, "filler"), 1);
    const XchBytes big(100, 1);
    h.size = 100;
    EXPECT_EQ(client.StoreFlash(target, LnkMakeFlashHeader(h), big, "note"), 0);
    EXPECT_EQ(client.StoreFlash(target, LnkMakeFlashHeader(h), big, "fresh"), 0);
    ASSERT_EQ(client.GetFlashData(read, data), 1);
    EXPECT_EQ(data, (XchBytes{7, 8, 9}));
    CExchangeRequest list(target.item);
    client.ListFlashFolder(list);
    EXPECT_EQ(Names(target.item), (Lines{"filler", "note"}));
}

TEST_F(VirtualHandheldTest, StoresIntoSystemMarkTheVersionForRefreshInAndOutOfBatches) {
    CVirtualHandheldClient client(vtl);
    CExchangeRequest system(Folder("system"));
    client.ModeOn();
    ASSERT_EQ(client.Write(system, LnkMakeVarHeader({"system", "one", 4, 5, 'U'}), {1, 2, 3, 4}, "one"), 1);
    EXPECT_TRUE(client.SystemChanged());
    ASSERT_EQ(client.Write(system, LnkMakeVarHeader({"system", "two", 4, 5, 'U'}), {1, 2, 3, 4}, "two"), 1);
    EXPECT_TRUE(client.SystemChanged());
    client.ModeOff();
    EXPECT_EQ(client.Commit(), 1);
    EXPECT_FALSE(client.SystemChanged());
}

TEST_F(VirtualHandheldTest, DeletesShowWhyTheyWereRefused) {
    CVirtualHandheldClient client(vtl);
    CExchangeRequest folder(Folder("work"));
    EXPECT_EQ(client.DeleteFolder(folder), 0);
    CExchangeRequest guarded(Var("work", "guard"));
    EXPECT_EQ(client.DeleteItem(guarded), 0);
    CExchangeRequest busy(Var("work", "busy"));
    EXPECT_EQ(client.DeleteItem(busy), 0);
    CExchangeRequest locked(Var("work", "locked"));
    EXPECT_EQ(client.DeleteItem(locked), 0);
    EXPECT_EQ(Shown(), (Lines{"Error: Folder work is not empty", "Error: Variable guard is in use",
                              "Error: Variable busy is in use", "Error: Variable locked is locked"}));
    CExchangeRequest plain(Var("work", "a"));
    EXPECT_EQ(client.DeleteItem(plain), 1);
    XchBytes header;
    EXPECT_EQ(client.ReadHeader(plain, header, 1), 0);
}

TEST_F(VirtualHandheldTest, RenameMoveAndNewFolders) {
    CVirtualHandheldClient client(vtl);
    CExchangeRequest at(device);
    EXPECT_EQ(client.CreateFolder(at, "dest"), 1);
    EXPECT_EQ(client.CreateFolder(at, "dest"), 1);  // there already
    EXPECT_EQ(client.Rename(Var("work", "a"), "renamed"), 1);
    CExchangeRequest moving(Var("work", "renamed"));
    EXPECT_EQ(client.MoveItem(moving, Folder("dest")), 1);
    const CExchangeItemRef dest = Folder("dest");
    CExchangeRequest in(dest);
    client.Enumerate(in);
    EXPECT_EQ(Names(dest), (Lines{"renamed"}));
}

TEST_F(VirtualHandheldTest, FlashFilesStoreListReadAndCheck) {
    CVirtualHandheldClient client(vtl);
    const CExchangeItemRef main = Item(device, "main.NFQ", kXchKindHandheldFolder, "main.NFQ");
    CExchangeRequest target(main);
    LnkFlashHeader h;
    h.size = 3;
    h.access = 'R';
    std::uint8_t answer = 0xEE;
    ASSERT_EQ(client.CheckStoreFlash(target, LnkMakeFlashHeader(h), "note", answer, 1), 1);
    EXPECT_EQ(answer, 0);
    ASSERT_EQ(client.StoreFlash(target, LnkMakeFlashHeader(h), {7, 8, 9}, "note"), 1);
    ASSERT_EQ(client.CheckStoreFlash(target, LnkMakeFlashHeader(h), "note", answer, 1), 1);
    EXPECT_EQ(answer, 3);  // read-only
    CExchangeRequest list(main);
    client.ListFlashFolder(list);
    EXPECT_EQ(Names(main), (Lines{"note"}));
    CExchangeRequest top(device);
    client.ListFlashFolder(top);
    EXPECT_EQ(Names(device), (Lines{"main.NFQ"}));
    CExchangeRequest read(Item(main, "note", kXchKindFile, "main.NFQ\\note"));
    XchBytes header, data;
    ASSERT_EQ(client.GetFlashHeader(read, header, 1), 1);
    LnkFlashHeader back;
    ASSERT_TRUE(LnkParseFlashHeader(header, back));
    EXPECT_EQ(back.path, "main.NFQ\\note");
    EXPECT_EQ(back.access, 'R');
    ASSERT_EQ(client.GetFlashData(read, data), 1);
    EXPECT_EQ(data, (XchBytes{7, 8, 9}));
    EXPECT_EQ(client.CreateFlashFolder(target, "Docs.NFQ"), 1);
    CExchangeRequest docs(Item(device, "Docs.NFQ", kXchKindHandheldFolder, "Docs.NFQ"));
    EXPECT_EQ(client.DeleteFlashFolder(docs), 1);
}

TEST_F(VirtualHandheldTest, ChangesReachTheFileOnlyThroughCommit) {
    {
        CVirtualHandheldClient client(vtl);
        CExchangeRequest target(Folder("work"));
        ASSERT_EQ(client.Write(target, LnkMakeVarHeader({"work", "c", 4, 5, 'U'}), {1, 2, 3, 4}, "c"), 1);
        EXPECT_EQ(client.Commit(), 1);
    }
    CVirtualHandheldClient again(vtl);
    XchBytes header;
    CExchangeRequest read(Var("work", "c"));
    EXPECT_EQ(again.ReadHeader(read, header, 1), 1);
}

TEST_F(VirtualHandheldTest, AReadOnlyDocumentKeepsChangesUntilCommitDiscardsThem) {
    const std::vector<std::uint8_t> before = ReadBytes(vtl);
    ASSERT_EQ(chmod(vtl.c_str(), 0444), 0);
    CVirtualHandheldClient client(vtl);
    EXPECT_EQ(client.IsReadOnly(), 1);
    CExchangeRequest target(Folder("work"));
    ASSERT_EQ(client.Write(target, LnkMakeVarHeader({"work", "c", 4, 5, 'U'}), {1, 2, 3, 4}, "c"), 1);
    CExchangeRequest read(Var("work", "c"));
    XchBytes header;
    EXPECT_EQ(client.ReadHeader(read, header, 1), 1);
    EXPECT_EQ(client.Commit(), 1);
    EXPECT_EQ(client.IsReadOnly(), 1);
    EXPECT_EQ(client.ReadHeader(read, header, 1), 0);
    EXPECT_EQ(ReadBytes(vtl), before);
}

TEST_F(VirtualHandheldTest, TheReadOnlyStateIsTheFilesWhenFirstAskedAndCommitReadsItAgain) {
    CVirtualHandheldClient client(vtl);
    ASSERT_EQ(chmod(vtl.c_str(), 0444), 0);
    EXPECT_EQ(client.IsReadOnly(), 1);
    ASSERT_EQ(chmod(vtl.c_str(), 0644), 0);
    EXPECT_EQ(client.IsReadOnly(), 1);
    EXPECT_EQ(client.Commit(), 1);
    EXPECT_EQ(client.IsReadOnly(), 0);
}

TEST_F(VirtualHandheldTest, AFailedSaveKeepsTheChangesAndReportsFailure) {
    CVirtualHandheldClient client(vtl);
    CExchangeRequest target(Folder("work"));
    ASSERT_EQ(client.Write(target, LnkMakeVarHeader({"work", "c", 4, 5, 'U'}), {1, 2, 3, 4}, "c"), 1);
    client.SetDocumentPath(Path("gone/copy.vtl"));
    EXPECT_EQ(client.Commit(), 0);
    EXPECT_EQ(Shown(), (Lines{"Error: Unable to save changes to " + Path("gone/copy.vtl")}));
    CExchangeRequest read(Var("work", "c"));
    XchBytes header;
    EXPECT_EQ(client.ReadHeader(read, header, 1), 1);
}

TEST_F(VirtualHandheldTest, AnMcsImageIsOs2AndNeverWritten) {
    auto block = std::make_unique<McsStore>();
    McsFormatStore(*block);
    {
        McsBlockScope scope(block.get());
        ASSERT_EQ(McsStoreVar("main", "old", 5, 12, kTwelve.data()), 0);
    }
    std::vector<std::uint8_t> file(kMcsImageMagic, kMcsImageMagic + 16);
    for (std::uint32_t w : {1u, block->Base()})
        for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(w >> (8 * i)));
    file.insert(file.end(), block->Bytes(), block->Bytes() + kMcsBlockSize);
    const std::string mcs = Path("old.MCS");
    WriteBytes(mcs, file);

    CVirtualHandheldClient client(mcs);
    EXPECT_EQ(client.MajorVersion(), 2);
    CExchangeRequest read(Var("main", "old"));
    XchBytes data;
    ASSERT_EQ(client.ReadData(read, data), 1);
    EXPECT_EQ(data, kTwelve);
    CExchangeRequest target(Folder("main"));
    ASSERT_EQ(client.Write(target, LnkMakeVarHeader({"main", "new", 4, 5, 'U'}), {1, 2, 3, 4}, "new"), 1);
    client.Commit();
    EXPECT_EQ(ReadBytes(mcs), file);
}

TEST_F(VirtualHandheldTest, ClosingAFileClientGivesTheEmulatorItsOwnImageBack) {
    CFlashStore& own = HostGetFlashStore();
    own.Reset();
    McsStore* image = own.Image();
    {
        CVirtualHandheldClient client(vtl);
        client.Store();
        EXPECT_NE(McsGetStoreBlock(), image);
    }
    EXPECT_EQ(McsGetStoreBlock(), image);
}

}  // namespace
}  // namespace tl
