// The PC-side sources in a temporary folder: listing, default folder names,
// stores, renames that never overwrite, deletes; an exported-data file; and
// add-in files, packed (checked against files packed by an independent
// packer) or plain.
#include <sys/stat.h>

#include <fstream>

#include "backend_test_items.h"
#include "exchange/xtl_test_support.h"
#include "link/backends/pc_sources.h"
#include "link/operations/link_records.h"
#include "platform/szdd.h"
#include "support/xch_fake_ui.h"

namespace tl {
namespace {

using Lines = std::vector<std::string>;

using test::ListedItem;

std::vector<std::uint8_t> Fixture(const std::string& name) {
    return test::FileBytes(std::string(TL_TEST_DATA_DIR) + "/szdd/" + name);
}

class PcSourcesTest : public test::TempFolderFixture {
protected:
    void SetUp() override {
        TempFolderFixture::SetUp();
        ui = std::make_unique<test::FakeXchUi>();
    }
    void TearDown() override {
        ui.reset();
        TempFolderFixture::TearDown();
    }
    CExchangeItemRef At(const std::string& path, int kind = kXchKindPcFolder, CExchangeStore* holder = nullptr) {
        return CExchangeItemRef(new ListedItem({}, path.substr(path.rfind('/') + 1), kind, path, holder));
    }
    static std::vector<CItemInfo>& Entries(const CExchangeItemRef& item) { return ListedItem::Entries(item); }
    Lines Shown() const { return test::ShownTexts(*ui); }
    std::unique_ptr<test::FakeXchUi> ui;
};

TEST_F(PcSourcesTest, AFolderListsSubFoldersAndTheProgramsFilesOnly) {
    test::PutFile(Path("a.vtl"), {1, 2, 3});
    test::PutFile(Path("b.txt"), {1});
    test::PutFile(Path("c.MCS"), {1});
    std::filesystem::create_directory(Path("sub"));
    CPcFolderSource source;
    const CExchangeItemRef folder = At(dir);
    CExchangeRequest request(folder);
    source.Enumerate(request);
    auto entries = Entries(folder);
    ASSERT_EQ(entries.size(), 2u);
    std::sort(entries.begin(), entries.end(), [](const CItemInfo& x, const CItemInfo& y) { return x.name < y.name; });
    EXPECT_EQ(entries[0].name, "a.vtl");
    EXPECT_EQ(entries[0].type, "b");
    EXPECT_EQ(entries[0].size, 3u);
    EXPECT_EQ(entries[0].time, static_cast<std::uint32_t>('U'));
    EXPECT_EQ(entries[1].name, "sub");
    EXPECT_EQ(entries[1].type, "d");
}

TEST_F(PcSourcesTest, AReadOnlyFileIsListedLockedFromItsModeBits) {
    test::PutFile(Path("r.xtl"), {1});
    ASSERT_EQ(chmod(Path("r.xtl").c_str(), 0444), 0);
    CPcFolderSource source;
    const CExchangeItemRef folder = At(dir);
    CExchangeRequest request(folder);
    source.Enumerate(request);
    ASSERT_EQ(Entries(folder).size(), 1u);
    EXPECT_EQ(Entries(folder)[0].time, static_cast<std::uint32_t>('L'));
}

TEST_F(PcSourcesTest, EveryFileOfAFolderWithoutWriteBitsIsListedLocked) {
    const std::string sub = Path("sub");
    std::filesystem::create_directory(sub);
    test::PutFile(sub + "/a.vtl", {1, 2});
    test::PutFile(sub + "/b.xtl", {1});
    ASSERT_EQ(chmod(sub.c_str(), 0555), 0);
    CPcFolderSource source;
    const CExchangeItemRef folder = At(sub);
    CExchangeRequest request(folder);
    source.Enumerate(request);
    ASSERT_EQ(chmod(sub.c_str(), 0755), 0);
    ASSERT_EQ(Entries(folder).size(), 2u);
    for (const CItemInfo& entry : Entries(folder)) {
        EXPECT_EQ(entry.time, static_cast<std::uint32_t>('L')) << entry.name;
        EXPECT_EQ(entry.size, entry.name == "a.vtl" ? 2u : 1u) << entry.name;
    }
}

TEST_F(PcSourcesTest, TheDefaultFolderNameIsTheFirstFreeInTheTargetFolder) {
    CPcFolderSource source(dir);
    EXPECT_EQ(source.DefaultFolderName(), "New Folder");
    std::filesystem::create_directory(Path("New Folder"));
    std::filesystem::create_directory(Path("New Folder 1"));
    EXPECT_EQ(source.DefaultFolderName(), "New Folder 2");
}

TEST_F(PcSourcesTest, NamesThatWouldLeaveTheFolderAreRefused) {
    CPcFolderSource source;
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "a:b", "a*b", "a?b", "a\"b", "a<b", "a>b", "a|b"})
        EXPECT_EQ(source.IsValidFolderName(bad), 0) << bad;
    EXPECT_EQ(source.IsValidFolderName("New Folder"), 1);
    CExchangeRequest request(At(dir));
    EXPECT_EQ(source.Write(request, {}, {1, 2}, "../escape.xtl"), 0);
    EXPECT_EQ(source.CreateFolder(request, ".."), 0);
    EXPECT_FALSE(std::filesystem::exists(Path("../escape.xtl")));
}

TEST_F(PcSourcesTest, StoreWritesTheWholeFileIntoTheTargetFolder) {
    CPcFolderSource source;
    CExchangeRequest request(At(dir));
    ASSERT_EQ(source.Write(request, {}, {5, 6, 7}, "out.xtl"), 1);
    EXPECT_EQ(test::FileBytes(Path("out.xtl")), (std::vector<std::uint8_t>{5, 6, 7}));
    ASSERT_EQ(source.Write(request, {}, {}, "empty.xtl"), 1);
    EXPECT_TRUE(std::filesystem::exists(Path("empty.xtl")));
    EXPECT_EQ(Names(), (Lines{"empty.xtl", "out.xtl"}));  // no temporary left behind
}

TEST_F(PcSourcesTest, RenamingOntoAnExistingNameKeepsTheOldName) {
    test::PutFile(Path("x.xtl"), {1});
    test::PutFile(Path("y.xtl"), {2});
    CPcFolderSource source;
    EXPECT_EQ(source.Rename(At(Path("x.xtl"), kXchKindXtlFile), "y.xtl"), 0);
    EXPECT_EQ(Shown(), (Lines{"Invalid Name: File already exists"}));
    EXPECT_EQ(test::FileBytes(Path("x.xtl")), (std::vector<std::uint8_t>{1}));
    EXPECT_EQ(test::FileBytes(Path("y.xtl")), (std::vector<std::uint8_t>{2}));
    EXPECT_EQ(source.Rename(At(Path("x.xtl"), kXchKindXtlFile), "z.xtl"), 1);
    EXPECT_EQ(Names(), (Lines{"y.xtl", "z.xtl"}));
}

TEST_F(PcSourcesTest, FoldersAreMadeAndDeletedAndANonEmptyOneStays) {
    CPcFolderSource source;
    CExchangeRequest request(At(dir));
    ASSERT_EQ(source.CreateFolder(request, "made"), 1);
    test::PutFile(Path("made/keep.vtl"), {1});
    CExchangeRequest made(At(Path("made")));
    EXPECT_EQ(source.DeleteFolder(made), 0);
    EXPECT_EQ(Shown(), (Lines{"Error: Folder \"made\" is not empty (some files may not be shown in the Exchange "
                              "window)"}));
    CExchangeRequest file(At(Path("made/keep.vtl"), kXchKindFile));
    EXPECT_EQ(source.DeleteItem(file), 1);
    EXPECT_EQ(source.DeleteFolder(made), 1);
    EXPECT_TRUE(Names().empty());
}

TEST_F(PcSourcesTest, AnXtlFileOffersItsOneItemAndIsRenamedByItsFolder) {
    test::XtlParts parts;
    parts.folder = "main";
    parts.name = "abc";
    parts.header = test::VariableHeader("main", "abc", 4, 5);
    parts.data = {1, 2, 3, 4};
    test::PutFile(Path("abc.xtl"), test::EncodeXtl(parts));
    CXtlFileSource source(Path("abc.xtl"));
    EXPECT_EQ(source.Kind(), kXchStoreMainMemory);
    EXPECT_EQ(source.DefaultFolderName(), "main");
    const CExchangeItemRef file = At(Path("abc.xtl"), kXchKindXtlFile);
    CExchangeRequest request(file);
    source.Enumerate(request);
    ASSERT_EQ(Entries(file).size(), 1u);
    EXPECT_EQ(Entries(file)[0].name, "abc");
    EXPECT_EQ(Entries(file)[0].size, 4u);
    XchBytes header, data;
    EXPECT_EQ(source.ReadHeader(request, header, 1), 1);
    EXPECT_EQ(header, parts.header);
    EXPECT_EQ(source.ReadData(request, data), 1);
    std::uint8_t answer = 0xEE;
    EXPECT_EQ(source.CheckIncoming(request, header, "x", answer, 1), 0);
    CPcFolderSource folder;
    EXPECT_EQ(source.Rename(At(Path("abc.xtl"), kXchKindXtlFile, &folder), "new.xtl"), 1);
    EXPECT_EQ(Names(), (Lines{"new.xtl"}));
}

TEST_F(PcSourcesTest, AnXtlFileIsReadWhenFirstAskedAndOnceOnly) {
    test::XtlParts parts;
    parts.folder = "main";
    parts.name = "abc";
    parts.header = test::VariableHeader("main", "abc", 4, 5);
    parts.data = {1, 2, 3, 4};
    const XchBytes first = test::EncodeXtl(parts);
    parts.data = {9, 9, 9, 9};
    const XchBytes second = test::EncodeXtl(parts);
    XchBytes damaged = first;
    damaged.back() ^= 1;  // the check byte
    const std::string path = Path("abc.xtl");
    const CExchangeItemRef file = At(path, kXchKindXtlFile);
    CExchangeRequest request(file);
    XchBytes header, data;

    // Sound when the source was made, damaged when it is first asked.
    test::PutFile(path, first);
    CXtlFileSource spoiled(path);
    test::PutFile(path, damaged);
    EXPECT_EQ(spoiled.Kind(), 0u);
    EXPECT_EQ(spoiled.ReadHeader(request, header, 1), 0);
    EXPECT_EQ(spoiled.ReadData(request, data), 0);

    // Gone before it is asked.
    CXtlFileSource gone(path);
    std::filesystem::remove(path);
    EXPECT_EQ(gone.ReadHeader(request, header, 1), 0);

    // The header and the data come from one reading of the file, even when
    // it is replaced in between.
    test::PutFile(path, first);
    CXtlFileSource read(path);
    ASSERT_EQ(read.ReadHeader(request, header, 1), 1);
    test::PutFile(path, second);
    ASSERT_EQ(read.ReadData(request, data), 1);
    EXPECT_EQ(data, (XchBytes{1, 2, 3, 4}));
    // A source made after the change sees it.
    CXtlFileSource fresh(path);
    ASSERT_EQ(fresh.ReadData(request, data), 1);
    EXPECT_EQ(data, (XchBytes{9, 9, 9, 9}));
}

TEST_F(PcSourcesTest, AnEmptyAddInListsWithSizeZeroAndHasNoHeader) {
    test::PutFile(Path("empty.tla"), {});
    CAddInFileSource source(Path("empty.tla"), CAddInFileSource::Variant::kApplication);
    const CExchangeItemRef file = At(Path("empty.tla"), kXchKindAddinAppFile);
    CExchangeRequest request(file);
    source.Enumerate(request);
    ASSERT_EQ(Entries(file).size(), 1u);
    EXPECT_EQ(Entries(file)[0].size, 0u);
    XchBytes header, data;
    EXPECT_EQ(source.ReadHeader(request, header, 1), 0);
    EXPECT_EQ(source.ReadData(request, data), 0);
}

TEST_F(PcSourcesTest, PackedAndPlainAddInsGiveTheSameBytesAndHeader) {
    const auto plain = Fixture("window.plain");
    test::PutFile(Path("app.tla"), Fixture("window.tla"));
    test::PutFile(Path("raw.tla"), plain);
    CAddInFileSource packed(Path("app.tla"), CAddInFileSource::Variant::kApplication);
    CAddInFileSource raw(Path("raw.tla"), CAddInFileSource::Variant::kApplication);
    EXPECT_EQ(packed.Bytes(), plain);
    EXPECT_EQ(raw.Bytes(), plain);
    CExchangeRequest request(At(Path("app.tla"), kXchKindAddinAppFile));
    XchBytes header;
    ASSERT_EQ(packed.ReadHeader(request, header, 1), 1);
    LnkFlashHeader h;
    ASSERT_TRUE(LnkParseFlashHeader(header, h));
    EXPECT_EQ(h.size, plain.size());
    EXPECT_EQ(h.kind, 'p');
    EXPECT_EQ(h.path, "user_bin\\app.tla");
    EXPECT_EQ(packed.ItemSuffix(), ".tla");
    EXPECT_EQ(packed.DefaultFolderName(), "user_bin");
}

TEST_F(PcSourcesTest, ALanguageFileIsReadAsItStandsWithKindB) {
    test::PutFile(Path("de.lng"), Fixture("text.tla"));
    CAddInFileSource source(Path("de.lng"), CAddInFileSource::Variant::kLanguage);
    EXPECT_EQ(source.Bytes(), Fixture("text.tla"));  // never expanded
    CExchangeRequest request(At(Path("de.lng"), kXchKindAddinLanguageFile));
    XchBytes header;
    ASSERT_EQ(source.ReadHeader(request, header, 1), 1);
    EXPECT_EQ(header[4], 'b');
}

TEST(SzddTest, ExpandsEveryFilePackedByTheIndependentPacker) {
    for (const char* name : {"text", "window", "noise", "blanks"}) {
        const auto packed = Fixture(std::string(name) + ".tla");
        ASSERT_TRUE(SzddIsPacked(packed.data(), packed.size())) << name;
        std::vector<std::uint8_t> out;
        ASSERT_TRUE(SzddExpand(packed.data(), packed.size(), out)) << name;
        EXPECT_EQ(out, Fixture(std::string(name) + ".plain")) << name;
    }
}

TEST(SzddTest, ATruncatedPackedFileFailsAndStaysWithinItsSize) {
    auto packed = Fixture("window.tla");
    packed.resize(packed.size() / 2);
    std::vector<std::uint8_t> out;
    EXPECT_FALSE(SzddExpand(packed.data(), packed.size(), out));
    // A header that claims more than the data can give allocates no more.
    std::vector<std::uint8_t> liar = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33, 'A', 0, 0xFF, 0xFF, 0xFF, 0x7F, 0x01, 'x'};
    EXPECT_FALSE(SzddExpand(liar.data(), liar.size(), out));
    EXPECT_EQ(out, (std::vector<std::uint8_t>{'x'}));
}

}  // namespace
}  // namespace tl
