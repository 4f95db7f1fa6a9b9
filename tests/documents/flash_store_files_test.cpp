// The handheld's flash-file functions on the desktop store: names and paths,
// limits, handles, renames, change notices and searches.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "base/host_flash.h"
#include "documents/flash_paths.h"
#include "documents/flash_store.h"
#include "support/host_fixture.h"

namespace tl {
namespace {

class FlashStoreFilesTest : public test::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        store.Reset();
        HostFlashSetCurrent(&store);
    }

    // Creates the file and writes bytes through a mode-2 handle.
    std::int32_t Put(const char* path, const std::vector<std::uint8_t>& bytes) {
        if (std::int32_t r = HostFlashCreateFile(path); r != 0 && r != kFlashErrExists) return r;
        const std::int32_t h = HostFlashOpen(path, kFlashOpenWrite);
        if (h <= 0) return h;
        const std::int32_t n =
            HostFlashWrite(h, bytes.data(), static_cast<std::int32_t>(bytes.size()));
        HostFlashClose(h);
        return n;
    }

    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (const auto& f : store.Folders()) names.push_back(f->name);
        return names;
    }

    CFlashStore store;
};

TEST(FlashNames, ValidNames) {
    const std::string longest(255, 'a');
    const std::string tooLong(256, 'a');
    const struct {
        const char* name;
        bool valid;
    } cases[] = {
        {"main.NFQ", true},
        {"doc", true},
        {".NFX", true},        // the dot is the fourth byte from the end
        {"ab.cd.NFQ", false},  // a dot elsewhere
        {"a.NF", false},
        {"a.NFQ.", false},
        {"a*b", false},
        {"a?b", false},
        {"a\\b", false},
        {"", false},
        {nullptr, false},
        {longest.c_str(), true},
        {tooLong.c_str(), false},
        {"\x81.abcdef", true},  // the dot is the second byte of a double-byte character
        {"\x7f*", true},
        {"ab\x90", true},  // a lead byte at the end
    };
    for (const auto& c : cases)
        EXPECT_EQ(HostFlashNameIsValid(c.name), c.valid) << (c.name ? c.name : "(null)");

    std::string folder, file;
    ASSERT_TRUE(HostFlashSplitPath("a.NFQ\\b.NFQ\\c", folder, file));
    EXPECT_EQ(folder, "a.NFQ");
    EXPECT_EQ(file, "b.NFQ\\c");
    EXPECT_FALSE(HostFlashSplitPath("a.nfq\\c", folder, file));  // the mark is case-sensitive
}

TEST_F(FlashStoreFilesTest, PathAndNameErrors) {
    EXPECT_EQ(HostFlashCreateFolder("ab.cd.NFQ"), kFlashErrBadPath);
    EXPECT_EQ(HostFlashCreateFolder("main.NFQ"), kFlashErrExists);
    EXPECT_EQ(HostFlashCreateFile("main\\note"), kFlashErrBadPath);  // no ".NFQ\"
    EXPECT_EQ(HostFlashCreateFile("main.NFQ\\a*b"), kFlashErrBadFileName);
    EXPECT_EQ(HostFlashCreateFile("other.NFQ\\note"), kFlashErrExists);  // no such folder
    EXPECT_EQ(HostFlashOpen("main\\note", kFlashOpenRead), kFlashErrBadPath);
    EXPECT_EQ(HostFlashOpen("main.NFQ\\x.y.z", kFlashOpenRead), kFlashErrBadFileName);
    EXPECT_EQ(HostFlashOpen("main.NFQ\\note", kFlashOpenRead), kFlashErrNotFound);
    EXPECT_EQ(HostFlashDelete("main.NFQ\\note"), kFlashErrBadPath);
    EXPECT_EQ(HostFlashDelete("none.NFQ"), kFlashErrBadPath);
    EXPECT_EQ(HostFlashGetInfo("main.NFQ\\note", nullptr, nullptr, nullptr), kFlashErrNotFound);
    EXPECT_EQ(HostFlashSetAttributes("main.NFQ", 1), kFlashErrNotFound);
    EXPECT_EQ(HostFlashClose(12345), kFlashErrBadPath);
    EXPECT_EQ(store.EntryCount(), 1u);
}

TEST_F(FlashStoreFilesTest, ReadWriteAndPositions) {
    ASSERT_EQ(Put("main.NFQ\\note.NFX", {1, 2, 3, 4, 5}), 5);
    std::uint32_t size = 0;
    int type = 0;
    std::uint16_t attributes = 7;
    ASSERT_EQ(HostFlashGetInfo("main.NFQ\\note.NFX", &size, &type, &attributes), 0);
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(attributes, 0);
    EXPECT_EQ(HostFlashFreeSpace(), kFlashCapacity - 5);

    // Mode 3 keeps the contents and writes in place.
    std::int32_t h = HostFlashOpen("main.NFQ\\note.NFX", kFlashOpenUpdate);
    ASSERT_GT(h, 0);
    EXPECT_EQ(HostFlashHandleType(h), 1);
    EXPECT_EQ(HostFlashHandleSize(h), 5);
    std::uint8_t buf[8] = {};
    EXPECT_EQ(HostFlashRead(h, buf, 2), 2);
    EXPECT_EQ(HostFlashWrite(h, "\x09\x09\x09\x09", 4), 4);  // grows by one byte
    EXPECT_EQ(HostFlashRead(h, buf, 1), kFlashErrBadPath);     // nothing left
    EXPECT_EQ(HostFlashClose(h), 0);
    EXPECT_EQ(HostFlashRead(h, buf, 1), kFlashErrBadPath);  // closed
    EXPECT_EQ(HostFlashClose(h), kFlashErrBadPath);

    h = HostFlashOpen("main.NFQ\\note.NFX", kFlashOpenRead);
    EXPECT_EQ(HostFlashRead(h, buf, 7), kFlashErrBadPath);  // only 6 there
    EXPECT_EQ(HostFlashRead(h, buf, 6), 6);
    EXPECT_EQ(std::vector<std::uint8_t>(buf, buf + 6),
              (std::vector<std::uint8_t>{1, 2, 9, 9, 9, 9}));
    HostFlashClose(h);

    // Mode 2 truncates.
    h = HostFlashOpen("main.NFQ\\note.NFX", kFlashOpenWrite);
    EXPECT_EQ(HostFlashHandleSize(h), 0);
    HostFlashClose(h);
}

TEST_F(FlashStoreFilesTest, OneHandlePerFileAndReadOnlyFiles) {
    ASSERT_EQ(Put("main.NFQ\\note", {1}), 1);
    const std::int32_t first = HostFlashOpen("main.NFQ\\note", kFlashOpenRead);
    ASSERT_GT(first, 0);
    EXPECT_EQ(HostFlashOpen("main.NFQ\\note", kFlashOpenRead), kFlashErrAlreadyOpen);
    EXPECT_EQ(HostFlashClose(first), 0);
    const std::int32_t again = HostFlashOpen("main.NFQ\\note", kFlashOpenRead);
    EXPECT_GT(again, 0);
    HostFlashClose(again);

    ASSERT_EQ(HostFlashSetAttributes("main.NFQ\\note", kFlashAttrNormal | kFlashAttrReadOnly), 0);
    for (int mode : {kFlashOpenWrite, kFlashOpenUpdate, kFlashOpenUpdateAlt})
        EXPECT_EQ(HostFlashOpen("main.NFQ\\note", mode), kFlashErrReadOnly) << mode;
    const std::int32_t h = HostFlashOpen("main.NFQ\\note", kFlashOpenRead);
    ASSERT_GT(h, 0);
    EXPECT_EQ(HostFlashWrite(h, "x", 1), kFlashErrReadOnly);
    HostFlashClose(h);
    std::uint16_t attributes = 0;
    HostFlashGetInfo("main.NFQ\\note", nullptr, nullptr, &attributes);
    EXPECT_EQ(attributes, 1);
}

TEST_F(FlashStoreFilesTest, FreeSpaceIsCheckedEvenInsideTheFile) {
    const std::vector<std::uint8_t> big(kFlashCapacity - 9, 0x5A);
    ASSERT_EQ(Put("main.NFQ\\big", big), static_cast<std::int32_t>(big.size()));
    EXPECT_EQ(HostFlashFreeSpace(), 9u);
    const std::int32_t h = HostFlashOpen("main.NFQ\\big", kFlashOpenUpdate);
    const std::uint8_t ten[10] = {};
    EXPECT_EQ(HostFlashWrite(h, ten, 10), kFlashErrNoSpace);
    EXPECT_EQ(HostFlashWrite(h, ten, 9), 9);
    HostFlashClose(h);
    EXPECT_EQ(HostFlashFreeSpace(), 9u);
}

TEST_F(FlashStoreFilesTest, EntryLimit) {
    // "main.NFQ" and 371 files: 372 entries, and one more may still be made.
    for (int i = 0; i < 371; ++i)
        ASSERT_EQ(HostFlashCreateFile(("main.NFQ\\f" + std::to_string(i)).c_str()), 0) << i;
    ASSERT_EQ(store.EntryCount(), 372u);
    EXPECT_EQ(HostFlashCreateFolder("more.NFQ"), 0);
    EXPECT_EQ(store.EntryCount(), 373u);
    EXPECT_EQ(HostFlashCreateFile("main.NFQ\\last"), kFlashErrNoSpace);
    EXPECT_EQ(HostFlashCreateFolder("last.NFQ"), kFlashErrNoSpace);
    EXPECT_EQ(store.EntryCount(), 373u);
}

TEST_F(FlashStoreFilesTest, NamesStayInOrderThroughCreatesAndRenames) {
    for (const char* f : {"zeta.NFQ", "Beta.NFQ", "alpha.NFQ"}) ASSERT_EQ(HostFlashCreateFolder(f), 0);
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"Beta.NFQ", "alpha.NFQ", "main.NFQ",
                                                       "zeta.NFQ"}));
    ASSERT_EQ(Put("main.NFQ\\a", {1}), 1);
    ASSERT_EQ(Put("main.NFQ\\b", {2, 2}), 2);
    EXPECT_EQ(HostFlashRename("main.NFQ\\a", "main.NFQ\\b"), kFlashErrExists);
    EXPECT_EQ(HostFlashRename("main.NFQ\\a", "main.NFQ\\a"), 0);
    EXPECT_EQ(HostFlashRename("main.NFQ\\a", "main.NFQ\\c*"), kFlashErrBadPath);
    EXPECT_EQ(HostFlashRename("main.NFQ\\a", "none.NFQ\\a"), kFlashErrBadPath);
    EXPECT_EQ(HostFlashRename("main.NFQ\\x", "main.NFQ\\y"), kFlashErrBadPath);
    EXPECT_EQ(HostFlashRename("main.NFQ\\a", "zeta.NFQ"), kFlashErrBadPath);  // file to folder
    ASSERT_EQ(HostFlashRename("main.NFQ\\a", "zeta.NFQ\\c"), 0);
    std::uint32_t size = 0;
    EXPECT_EQ(HostFlashGetInfo("zeta.NFQ\\c", &size, nullptr, nullptr), 0);
    EXPECT_EQ(size, 1u);

    EXPECT_EQ(HostFlashRename("zeta.NFQ", "main.NFQ"), kFlashErrExists);
    EXPECT_EQ(HostFlashRename("none.NFQ", "x.NFQ"), kFlashErrBadPath);
    EXPECT_EQ(HostFlashRename("zeta.NFQ", "a.b.NFQ"), kFlashErrBadPath);
    ASSERT_EQ(HostFlashRename("zeta.NFQ", "Gamma.NFQ"), 0);
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"Beta.NFQ", "Gamma.NFQ", "alpha.NFQ",
                                                       "main.NFQ"}));
    EXPECT_EQ(HostFlashGetInfo("Gamma.NFQ\\c", nullptr, nullptr, nullptr), 0);

    ASSERT_EQ(HostFlashDelete("Gamma.NFQ"), 0);
    EXPECT_EQ(HostFlashFreeSpace(), kFlashCapacity - 2);
}

TEST_F(FlashStoreFilesTest, ChangeNoticesAndTheChangedFlag) {
    std::vector<std::tuple<std::int32_t, std::string, std::string>> notices;
    store.SetChangeListener([&](std::int32_t code, const char* a, const char* b) {
        notices.emplace_back(code, a, b);
    });
    int saves = 0;
    store.SetWriteListener([&] { ++saves; });
    store.ClearFolders();
    EXPECT_EQ(store.IsChanged(), 0);

    ASSERT_EQ(HostFlashCreateFolder("d.NFQ"), 0);
    ASSERT_EQ(HostFlashCreateFile("d.NFQ\\f"), 0);
    ASSERT_EQ(HostFlashSetAttributes("d.NFQ\\f", 0), 0);
    ASSERT_EQ(HostFlashRename("d.NFQ\\f", "d.NFQ\\g"), 0);
    ASSERT_EQ(HostFlashRename("d.NFQ", "e.NFQ"), 0);
    ASSERT_EQ(HostFlashDelete("e.NFQ\\g"), 0);
    ASSERT_EQ(HostFlashDelete("e.NFQ"), 0);
    using N = std::tuple<std::int32_t, std::string, std::string>;
    EXPECT_EQ(notices, (std::vector<N>{{kFlashNoticeFolderCreated, "d.NFQ", ""},
                                       {kFlashNoticeFileCreated, "d.NFQ\\f", ""},
                                       {kFlashNoticeAttributes, "d.NFQ\\f", ""},
                                       {kFlashNoticeFileRenamed, "d.NFQ\\f", "d.NFQ\\g"},
                                       {kFlashNoticeFolderRenamed, "d.NFQ", "e.NFQ"},
                                       {kFlashNoticeFileDeleted, "e.NFQ\\g", ""},
                                       {kFlashNoticeFolderDeleted, "e.NFQ", ""}}));
    EXPECT_EQ(store.IsChanged(), 1);

    // An attribute change alone does not count; a closed handle that wrote
    // does, and a truncating one asks the document to save.
    store.ClearFolders();
    ASSERT_EQ(store.Folders().size(), 0u);
    ASSERT_EQ(HostFlashCreateFolder("d.NFQ"), 0);
    ASSERT_EQ(HostFlashCreateFile("d.NFQ\\f"), 0);
    store.Save(Path("x.vtl").c_str());
    ASSERT_EQ(store.IsChanged(), 0);
    HostFlashSetAttributes("d.NFQ\\f", 1);
    HostFlashSetAttributes("d.NFQ\\f", 0);
    EXPECT_EQ(store.IsChanged(), 0);
    std::int32_t h = HostFlashOpen("d.NFQ\\f", kFlashOpenUpdate);
    HostFlashWrite(h, "x", 1);
    HostFlashClose(h);
    EXPECT_EQ(store.IsChanged(), 1);
    EXPECT_EQ(saves, 0);
    h = HostFlashOpen("d.NFQ\\f", kFlashOpenWrite);
    HostFlashClose(h);
    EXPECT_EQ(saves, 1);
}

TEST_F(FlashStoreFilesTest, DeletingAnOpenFileEndsItsHandle) {
    ASSERT_EQ(Put("main.NFQ\\note", {1, 2}), 2);
    const std::int32_t h = HostFlashOpen("main.NFQ\\note", kFlashOpenUpdate);
    ASSERT_EQ(HostFlashDelete("main.NFQ\\note"), 0);
    std::uint8_t b = 0;
    EXPECT_EQ(HostFlashRead(h, &b, 1), kFlashErrBadPath);
    EXPECT_EQ(HostFlashWrite(h, &b, 1), kFlashErrBadPath);
    EXPECT_EQ(HostFlashClose(h), kFlashErrBadPath);

    ASSERT_EQ(Put("main.NFQ\\again", {1}), 1);
    const std::int32_t g = HostFlashOpen("main.NFQ\\again", kFlashOpenRead);
    ASSERT_EQ(HostFlashDelete("main.NFQ"), 0);
    EXPECT_EQ(HostFlashHandleSize(g), 0);
    EXPECT_EQ(HostFlashClose(g), kFlashErrBadPath);
}

TEST_F(FlashStoreFilesTest, Searches) {
    for (const char* f : {"b.NFQ", "a.NFQ", "notes"}) ASSERT_EQ(HostFlashCreateFolder(f), 0);
    ASSERT_EQ(Put("main.NFQ\\one.NFX", {1, 2, 3}), 3);
    ASSERT_EQ(Put("main.NFQ\\two.nfx", {1}), 1);
    ASSERT_EQ(Put("main.NFQ\\three.TXT", {1}), 1);
    ASSERT_EQ(HostFlashSetAttributes("main.NFQ\\two.nfx", 1), 0);

    auto all = [](const char* pattern, bool brief) {
        std::vector<std::tuple<std::string, std::uint32_t, int, int>> out;
        std::int32_t search = 0;
        char name[kFlashFindNameBytes];
        std::uint32_t size = 0;
        int type = 0;
        std::uint16_t attributes = 0;
        std::int32_t r =
            brief ? HostFlashFindFirstBrief(pattern, &search, name, &size, &type)
                  : HostFlashFindFirst(pattern, &search, name, &size, &type, &attributes);
        while (r == 0) {
            out.emplace_back(name, size, type, brief ? -1 : attributes);
            r = brief ? HostFlashFindNextBrief(search, name, &size, &type)
                      : HostFlashFindNext(search, name, &size, &type, &attributes);
        }
        EXPECT_EQ(r, kFlashErrBadPath);
        if (!out.empty()) {
            EXPECT_EQ(HostFlashFindClose(search), 0);
        }
        return out;
    };
    using M = std::tuple<std::string, std::uint32_t, int, int>;
    EXPECT_EQ(all("*.nfq", false), (std::vector<M>{{"a.NFQ", 0, 5, 0},
                                                   {"b.NFQ", 0, 5, 0},
                                                   {"main.NFQ", 0, 5, 0}}));
    EXPECT_EQ(all("main.NFQ\\*.NFX", false),
              (std::vector<M>{{"one.NFX", 3, 1, 0}, {"two.nfx", 1, 1, 1}}));
    EXPECT_EQ(all("main.NFQ\\t??.*", true), (std::vector<M>{{"two.nfx", 1, 1, -1}}));
    EXPECT_TRUE(all("none.NFQ\\*", false).empty());
    EXPECT_TRUE(all("x*", false).empty());

    std::int32_t search = 0;
    char name[kFlashFindNameBytes];
    std::uint32_t size = 0;
    int type = 0;
    EXPECT_EQ(HostFlashFindFirst("*", &search, name, &size, &type, nullptr), kFlashErrBadPath);
    EXPECT_EQ(HostFlashFindFirst("*", nullptr, name, &size, &type, nullptr), kFlashErrBadPath);
    EXPECT_EQ(HostFlashFindClose(0), kFlashErrBadPath);

    // A search goes on after the name it returned last, and from the start
    // when that one has gone.
    ASSERT_EQ(HostFlashFindFirstBrief("*", &search, name, &size, &type), 0);
    EXPECT_STREQ(name, "a.NFQ");
    ASSERT_EQ(HostFlashFindNextBrief(search, name, &size, &type), 0);
    EXPECT_STREQ(name, "b.NFQ");
    ASSERT_EQ(HostFlashDelete("b.NFQ"), 0);
    ASSERT_EQ(HostFlashFindNextBrief(search, name, &size, &type), 0);
    EXPECT_STREQ(name, "a.NFQ");
    EXPECT_EQ(HostFlashFindClose(search), 0);
    EXPECT_EQ(HostFlashFindNextBrief(search, name, &size, &type), kFlashErrBadPath);
}

TEST_F(FlashStoreFilesTest, TheRunningStoreServesTheFlashFunctionsUntilReset) {
    HostFlashResetCurrent();
    CFlashStore& running = HostGetFlashStore();
    EXPECT_EQ(&HostGetFlashStore(), &running);
    running.Reset();
    EXPECT_EQ(HostFlashCreateFile("main.NFQ\\doc"), 0);
    EXPECT_NE(running.Folders()[0]->FindFile("doc"), nullptr);
    HostResetState();
    EXPECT_EQ(McsGetStoreBlock(), nullptr);  // its image went with it
    EXPECT_EQ(HostFlashCreateFile("main.NFQ\\doc"), kFlashErrFailed);
}

}  // namespace
}  // namespace tl
