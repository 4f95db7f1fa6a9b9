// Strip data holders and their images, the notebook folder block, the
// set-up snapshot and the repair of a restored "system" folder.
#include <gtest/gtest.h>

#include <cstring>

#include "algebra/matrix/stat_random.h"
#include "apps/notefolio/nfo_folder_block.h"
#include "apps/notefolio/nfo_setup_snapshot.h"
#include "apps/notefolio/nfo_state.h"
#include "apps/notefolio/nfo_strip_data.h"
#include "base/os_var_services.h"
#include "base/setup_state.h"
#include "nfo_fixture.h"

namespace tl {
namespace {

using test::Bytes;

class NfoStripDataTest : public test::NfoFixture {
protected:
    static std::unique_ptr<NfoStripData> Holder(std::uint32_t code) {
        return std::unique_ptr<NfoStripData>(NfoMakeStripData(code));
    }
    static Bytes WrittenHolder(NfoStripData& holder) {
        return test::WriteTwoPass([&](DataOutStream& out) { holder.WriteTo(out); }).bytes;
    }
    // Reads what follows the class code; the stream's error.
    static std::int32_t ReadHolder(NfoStripData& holder, const Bytes& body) {
        DataInStream in;
        test::ReaderOver(in, body);
        holder.ReadFrom(in);
        std::int32_t error = in.GetError();
        if (error == 0) {
            in.ReadByte();
            EXPECT_NE(in.GetError(), 0) << "the holder read everything";
        }
        return error;
    }
    // An image of a version-5 holder: size, type, legacy marker, data.
    static void Image(Bytes& b, std::uint8_t type, std::uint32_t size, std::uint8_t fill) {
        test::Word(b, size);
        b.push_back(type);
        b.push_back(0);
        b.insert(b.end(), size, fill);
    }
    static std::size_t Rev2Count() { return NfoFolderVarNames(kNfoImageFolder).size(); }
};

TEST_F(NfoStripDataTest, AnImageNeverCreatedWritesSizeZeroAndReadsBackWithoutVariable) {
    auto holder = Holder(237);
    const Bytes bytes = WrittenHolder(*holder);
    Bytes expected;
    test::Word(expected, 237);
    test::Half(expected, 4);
    test::Word(expected, 0);
    test::Word(expected, 0);
    EXPECT_EQ(bytes, expected);
    auto back = Holder(237);
    EXPECT_EQ(ReadHolder(*back, Bytes(bytes.begin() + 4, bytes.end())), 0);
    EXPECT_FALSE(back->Image().Exists());
    EXPECT_EQ(Rev2Count(), 0u);
}

TEST_F(NfoStripDataTest, AnImageCarriesItsVariableBytesAndGivesThemBackUnderAFreshName) {
    auto holder = Holder(232);
    ASSERT_EQ(holder->Activate(), 0);
    const std::string name = holder->Image().Name();
    ASSERT_EQ(name.size(), 6u);
    const Bytes data = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_EQ(McsStoreVar(kNfoImageFolder, name.c_str(), 4, 8, data.data()), 0);
    holder->Commit();
    const Bytes bytes = WrittenHolder(*holder);
    holder.reset();
    EXPECT_EQ(Rev2Count(), 0u) << "the last holder takes its variable along";

    auto back = Holder(232);
    ASSERT_EQ(ReadHolder(*back, Bytes(bytes.begin() + 4, bytes.end())), 0);
    ASSERT_TRUE(back->Image().Exists());
    EXPECT_EQ(Data(kNfoImageFolder, back->Image().Name().c_str()), data);
    EXPECT_EQ(back->Image().Type(), 4);
}

TEST_F(NfoStripDataTest, AHolderReadsTheSnapshotItDoesNotKeepAndDropsIt) {
    // Class 231 keeps no snapshot; this stream carries one.
    Bytes body;
    test::Half(body, 5);
    test::Word(body, 0);
    body.push_back(1);
    Image(body, 78, 8, 0x11);
    Image(body, 78, 16, 0x22);
    auto holder = Holder(231);
    EXPECT_EQ(ReadHolder(*holder, body), 0);
    EXPECT_TRUE(holder->Image().Exists());
    EXPECT_EQ(Rev2Count(), 1u) << "the snapshot's variable went with it";

    // A version-4 stream of class 230 has no flag byte.
    Bytes old;
    test::Half(old, 4);
    test::Word(old, 0);
    Image(old, 78, 8, 0x33);
    auto plain = Holder(230);
    EXPECT_EQ(ReadHolder(*plain, old), 0);
    EXPECT_TRUE(plain->Image().Exists());
}

TEST_F(NfoStripDataTest, AFinancialHolderWithoutSnapshotSetsTheSystemDataUpWhenOpened) {
    Bytes body;
    test::Half(body, 5);
    test::Word(body, 0);
    body.push_back(0);
    Image(body, 9, 8, 0x44);
    auto holder = Holder(236);
    ASSERT_EQ(ReadHolder(*holder, body), 0);
    auto* image = dynamic_cast<NfoImageWithSetup*>(&holder->Image());
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->Setup().Exists());
    EXPECT_FALSE(OsVarExists("@REV2", "InitSys"));
    EXPECT_EQ(holder->Activate(), 0);
    EXPECT_TRUE(OsVarExists("@REV2", "InitSys")) << "the system data were set up";
}

TEST_F(NfoStripDataTest, ANewerHolderVersionIsRefused) {
    Bytes body;
    test::Half(body, 6);
    test::Word(body, 0);
    auto holder = Holder(237);
    EXPECT_EQ(ReadHolder(*holder, body), 1511);
}

TEST_F(NfoStripDataTest, TwoStripsNeverShareAVariable) {
    auto first = Holder(237);
    auto second = Holder(237);
    ASSERT_EQ(first->Activate(), 0);
    ASSERT_EQ(McsStoreVar(kNfoImageFolder, first->Image().Name().c_str(), 6, 4, nullptr), 0);
    ASSERT_EQ(second->Activate(), 0);
    EXPECT_NE(first->Image().Name(), second->Image().Name());
    for (const std::string& name : {first->Image().Name(), second->Image().Name()}) {
        ASSERT_EQ(name.size(), 6u);
        for (char c : name) EXPECT_TRUE(c >= 'A' && c <= 'Z') << name;
    }
}

TEST_F(NfoStripDataTest, ChoosingANameGivesUpWhenEveryDrawnNameIsTaken) {
    StatResetRandomState();
    std::vector<std::string> drawn;
    for (int i = 0; i < kNfoMaxNameDraws; ++i) {
        NfoVarImage image(237, 6);
        ASSERT_EQ(image.ChooseName(), 0);
        drawn.push_back(image.Name());
    }
    StatResetRandomState();
    for (const std::string& name : drawn)
        if (!OsVarExists(kNfoImageFolder, name.c_str()))
            ASSERT_EQ(McsStoreVar(kNfoImageFolder, name.c_str(), 6, 4, nullptr), 0);
    NfoVarImage image(237, 6);
    EXPECT_EQ(image.ChooseName(), kNfoNameFull);
    EXPECT_TRUE(image.Name().empty()) << "nothing chosen";
    EXPECT_EQ(NfoFolderVarNames(kNfoImageFolder).size(), std::size_t(kNfoMaxNameDraws));
}

TEST_F(NfoStripDataTest, TheFactoryMakesTheNotebookClassesAndRegisteredOnesOnly) {
    for (std::uint32_t code : {201u, 202u, 212u, 203u, 223u, 224u, 225u, 229u, 230u, 231u, 232u,
                               235u, 236u, 237u, 239u, 240u}) {
        std::unique_ptr<StoredObject> made(NfoCreateStripData(code));
        EXPECT_NE(made, nullptr) << code;
    }
    for (std::uint32_t code : {0u, 206u, 228u, 503u, 504u, 506u, 213u, 233u})
        EXPECT_EQ(NfoCreateStripData(code), nullptr) << code;
    // Holders made for 224 write themselves as Notes data.
    EXPECT_EQ(Holder(224)->ClassId(), 237u);
    EXPECT_EQ(Holder(203)->ClassId(), 203u);

    ASSERT_TRUE(NfoRegisterObjectMaker(206, [] { return NfoCreateStripData(237); }));
    std::unique_ptr<StoredObject> geometry(NfoCreateStripData(206));
    EXPECT_NE(geometry, nullptr);
}

// The folder block of "Nofo" with the records given.
Bytes FolderBlock(const std::vector<Bytes>& records) {
    Bytes b;
    test::Text(b, "Nofo");
    test::Word(b, std::uint32_t(records.size()));
    for (const Bytes& r : records) test::Append(b, r);
    return b;
}

Bytes Record(const std::string& name, std::uint8_t type, std::uint32_t size, std::uint8_t fill) {
    Bytes b;
    test::Text(b, name);
    b.push_back(type);
    test::Word(b, size);
    b.insert(b.end(), size, fill);
    return b;
}

TEST_F(NfoStripDataTest, TheFolderBlockCarriesEveryVariableOfTheNotebookFolder) {
    ASSERT_EQ(NfoClearNotebookFolder(), 0);
    ASSERT_EQ(Store("Nofo", "alpha", 8, 0x5A, 4), 0);
    ASSERT_EQ(Store("Nofo", "beta", 4, 0x6B, 4), 0);
    const Bytes bytes = test::WriteTwoPass([](DataOutStream& out) {
                            NfoWriteNotebookFolder(out);
                        }).bytes;
    EXPECT_EQ(bytes, FolderBlock({Record("alpha", 4, 8, 0x5A), Record("beta", 4, 4, 0x6B)}));

    ASSERT_EQ(Store("Nofo", "stray", 4), 0);
    DataInStream in;
    test::ReaderOver(in, bytes);
    NfoReadNotebookFolder(in);
    EXPECT_EQ(in.GetError(), 0);
    EXPECT_EQ(NfoFolderVarNames("Nofo"), (std::vector<std::string>{"alpha", "beta"}));
    EXPECT_EQ(Data("Nofo", "alpha"), Bytes(8, 0x5A));
}

TEST_F(NfoStripDataTest, AFolderVariableThatNoLongerFitsIsSkippedAndTheNextStillReads) {
    const Bytes bytes = FolderBlock({Record("a", 4, 8, 1), Record("huge", 4, 0x7FFF0, 2),
                                     Record("c", 4, 4, 3)});
    DataInStream in;
    test::ReaderOver(in, bytes);
    NfoReadNotebookFolder(in);
    EXPECT_EQ(in.GetError(), 0);
    EXPECT_EQ(NfoFolderVarNames("Nofo"), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(Data("Nofo", "c"), Bytes(4, 3));
    const GuiMessage* notice = GuiGetMessageQueue()->Head();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->type, 3888);
}

TEST_F(NfoStripDataTest, TheFolderBlockRestoresOnlyIntoTheNotebookFolder) {
    ASSERT_EQ(Store("main", "keep", 4), 0);
    Bytes bytes;
    test::Text(bytes, "main");
    test::Word(bytes, 1);
    test::Append(bytes, Record("x", 4, 4, 9));
    DataInStream in;
    test::ReaderOver(in, bytes);
    NfoReadNotebookFolder(in);
    EXPECT_EQ(in.GetError(), 0);
    EXPECT_TRUE(OsVarExists("main", "keep"));
    EXPECT_TRUE(OsVarExists("Nofo", "x"));
}

TEST_F(NfoStripDataTest, AStoredCountLargerThanTheStreamIsAStreamError) {
    DataInStream in;
    test::ReaderOver(in, FolderBlock({Record("a", 4, 8, 1)}));
    Bytes lying = FolderBlock({});
    lying.resize(lying.size() - 4);
    test::Word(lying, 1);
    test::Text(lying, "big");
    lying.push_back(4);
    test::Word(lying, 0x3FFFFFFF);
    lying.insert(lying.end(), 16, 0);
    test::ReaderOver(in, lying);
    NfoReadNotebookFolder(in);
    EXPECT_NE(in.GetError(), 0);
    EXPECT_FALSE(OsVarExists("Nofo", "big"));
}

// ---- set-up snapshot ----

class NfoSnapshotTest : public test::NfoFixture {
protected:
    static Bytes Flags1() { return Data("system", "StupFLG1"); }
};

TEST_F(NfoSnapshotTest, ARecordOfVersion3IsWrittenAsVersion4) {
    NfoSetupSnapshot snapshot;
    snapshot.SetVersion(3);
    const Bytes bytes = test::WriteTwoPass([&](DataOutStream& out) { snapshot.Write(out); }).bytes;
    ASSERT_EQ(bytes.size(), 4u + 4u + 40u + 1u + 9u);
    EXPECT_EQ(std::uint32_t(bytes[4] << 24 | bytes[5] << 16 | bytes[6] << 8 | bytes[7]), 4u);
    EXPECT_EQ(bytes[48], 9);
}

TEST_F(NfoSnapshotTest, AnOlderFormRecordIsUpgradedAndHoldsTheUpgradedFlags) {
    OsSetSetupFlag(kFlagRegression, 1);
    Bytes bytes;
    test::Word(bytes, 0);
    bytes.insert(bytes.end(), 40, 0x55);
    NfoSetupSnapshot snapshot;
    DataInStream in;
    test::ReaderOver(in, bytes);
    snapshot.ReadOld(in);
    ASSERT_EQ(in.GetError(), 0);
    for (int flag : {32, 33, 34, 36, 37}) EXPECT_EQ(OsGetSetupFlag(flag), 0) << flag;
    EXPECT_EQ(OsGetSetupFlag(35), 129);
    const int fields[5] = {5, 2, 1, 3, 0};
    for (int field = 0; field < 5; ++field) EXPECT_EQ(OsGetFlags3839Field(field), fields[field]);
    EXPECT_EQ(OsGetSetupFlag(kFlagRegression), 0);
    EXPECT_EQ(OsGetSetupFlag(0), 0x55) << "other flags come from the record";
    EXPECT_EQ(Bytes(snapshot.Flags(), snapshot.Flags() + 40), Flags1());
}

TEST_F(NfoSnapshotTest, ARecordOfVersion2RunsOnlyTheLastUpgradeStep) {
    OsSetSetupFlag(kFlagRegression, 1);
    Bytes bytes;
    test::Word(bytes, 0);
    test::Word(bytes, 2);
    bytes.insert(bytes.end(), 40, 0x07);
    bytes.push_back(0);
    NfoSetupSnapshot snapshot;
    DataInStream in;
    test::ReaderOver(in, bytes);
    snapshot.Read(in);
    ASSERT_EQ(in.GetError(), 0);
    EXPECT_EQ(OsGetSetupFlag(kFlagQuartiles), 0);
    EXPECT_EQ(OsGetSetupFlag(kFlagRegression), 1);
    EXPECT_EQ(OsGetSetupFlag(33), 7);
}

TEST_F(NfoSnapshotTest, ApplyingTheStoredFlagsDoesNotRewriteThem) {
    NfoSetupSnapshot snapshot;
    ASSERT_EQ(snapshot.Capture(), 0);
    ASSERT_EQ(McsLockVar("system", "StupFLG1"), 0);
    EXPECT_EQ(snapshot.Apply(), 0) << "a locked variable that needs no write";
    snapshot.Flags()[3] ^= 1;
    EXPECT_EQ(snapshot.Apply(), 50) << "a failed write is the result";
    EXPECT_EQ(OsGetSetupFlagCache()[3], Flags1()[3]) << "the cache matches what is stored";
}

// ---- repair of the set-up variables ----

class NfoRepairTest : public test::NfoFixture {
protected:
    static void FillSystem() {
        for (const char* name : {"Sheet", "Modify", "Graph2D", "ViewWind", "Sheet3D", "Graph3D",
                                 "Sequence", "\xE4\x5D", "\xE4\x5E", "\xE4\x5F", "\xE4\x60",
                                 "\xE4\x61", "\xE4\x62"})
            if (!OsVarExists("system", name)) ASSERT_EQ(Store("system", name, 4), 0);
    }
};

TEST_F(NfoRepairTest, ASystemFolderLackingList4IsRepairedAndOneWithAllIsLeft) {
    FillSystem();
    EXPECT_FALSE(NfoRepairSystemVars());
    ASSERT_EQ(McsDeleteVar("system", "\xE4\x60"), 0);
    int moved = -1;
    EXPECT_TRUE(NfoRepairSystemVars(&moved));
    EXPECT_EQ(moved, 0);
    EXPECT_TRUE(OsVarExists("system", "Sheet"));
    EXPECT_TRUE(NfoFolderVarNames("@LOCAL1").empty());
}

TEST_F(NfoRepairTest, RestoringASnapshotWithoutList4MarksTheOlderFormat) {
    FillSystem();
    {
        NfoSystemImage complete;
        ASSERT_EQ(complete.Commit(), 0);
        EXPECT_EQ(complete.Activate(), 0);
        EXPECT_FALSE(NfoOlderFormatSeen());
    }
    ASSERT_EQ(McsDeleteVar("system", "\xE4\x60"), 0);
    NfoSystemImage lacking;
    ASSERT_EQ(lacking.Commit(), 0);
    EXPECT_EQ(lacking.Activate(), 0);
    EXPECT_TRUE(NfoOlderFormatSeen());
}

TEST_F(NfoRepairTest, AFailedMoveBackLeavesTheVariablesInTheLocalFolder) {
    FillSystem();
    ASSERT_EQ(McsDeleteVar("system", "\xE4\x60"), 0);
    OsSetupGlobals().registerAppData = [] { return McsLockVar("@LOCAL1", "Sheet"); };
    int moved = 0;
    EXPECT_TRUE(NfoRepairSystemVars(&moved));
    EXPECT_NE(moved, 0);
    EXPECT_TRUE(OsVarExists("@LOCAL1", "Sheet")) << "not deleted with the local folder";
}

}  // namespace
}  // namespace tl
