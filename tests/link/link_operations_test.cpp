// The data operations of a real handheld over the link, against the
// simulated handheld with contents of its own: listings, headers and data
// both ways, stores, new folders, device commands and batches, the cancel
// guard and the bounds of what the handheld sends.
#include <algorithm>

#include "exchange/xch_state.h"
#include "link/operations/link_client.h"
#include "link/operations/link_records.h"
#include "backend_test_items.h"
#include "session_fixture.h"
#include "support/link_handheld.h"
#include "support/xch_fake_ui.h"

namespace tl {
namespace {

using Lines = std::vector<std::string>;
using test::PeerPacket;

using test::ListedItem;

class LinkOperationsTest : public test::SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();  // the desktop's state reset, the clock and transport put in
        ui = std::make_unique<test::FakeXchUi>();
        handheld = std::make_unique<test::SimHandheld>(*peer);
        device = Item(CExchangeItemRef(), "TLQ12", kXchKindRealHandheld, "");
        client = std::make_unique<CLinkClient>();  // takes the fixture's clock and transport
    }
    void TearDown() override {
        client.reset();
        while (!kept.empty()) kept.pop_back();
        device = {};
        ui.reset();
        SessionFixture::TearDown();
    }
    void Connect() {
        ASSERT_TRUE(client->Connect());
        mark_ = peer->Received().size();
    }
    CExchangeItemRef Item(CExchangeItemRef parent, const std::string& name, int kind, const std::string& path) {
        // A child does not hold its parent: the fixture keeps every item.
        kept.emplace_back(new ListedItem(std::move(parent), name, kind, path));
        return kept.back();
    }
    CExchangeItemRef Folder(const std::string& name) {
        return Item(device, name, kXchKindHandheldFolder, name);
    }
    CExchangeItemRef Var(const std::string& folder, const std::string& name) {
        return Item(Folder(folder), name, kXchKindFile, folder + "\\" + name);
    }
    static std::vector<CItemInfo>& Entries(const CExchangeItemRef& item) { return ListedItem::Entries(item); }
    Lines Commands() const {
        Lines out;
        for (const std::string& line : test::Trace(*peer, mark_))
            if (line.rfind("cmd", 0) == 0 || line.rfind("block", 0) == 0 || line.rfind("cancel", 0) == 0)
                out.push_back(line.substr(0, line.size() - 3));
        return out;
    }
    std::vector<std::size_t> BlockSizes() const {
        std::vector<std::size_t> sizes;
        const auto units = peer->Received();
        for (std::size_t i = mark_; i < units.size(); ++i)
            if (units[i].kind == test::PeerUnit::kBlock) sizes.push_back(units[i].data.size());
        return sizes;
    }
    Lines Shown() const { return test::ShownTexts(*ui); }
    XchBytes Bytes(std::size_t n) {
        XchBytes b(n);
        for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 7 + 1);
        return b;
    }

    std::unique_ptr<test::FakeXchUi> ui;
    std::unique_ptr<test::SimHandheld> handheld;
    std::unique_ptr<CLinkClient> client;
    std::vector<CExchangeItemRef> kept;
    CExchangeItemRef device;
    std::size_t mark_ = 0;
};

TEST_F(LinkOperationsTest, ListsFoldersWithAplworkAndTheVariablesOfAFolder) {
    handheld->memory["main"]["a"] = {4, 'U', Bytes(12)};
    handheld->memory["main"]["long"] = {5, 'L', Bytes(30)};
    handheld->memory["system"];
    Connect();
    auto store = client->MainMemoryStore();
    CExchangeRequest root(device);
    store->Enumerate(root);
    Lines names;
    for (const auto& e : Entries(device)) names.push_back(e.name + "/" + e.type + "/" + std::to_string(e.size));
    EXPECT_EQ(names, (Lines{"main/Folder/2", "system/Folder/0", "@APLWORK/Folder/0"}));

    const CExchangeItemRef main = Folder("main");
    CExchangeRequest in(main);
    store->Enumerate(in);
    ASSERT_EQ(Entries(main).size(), 2u);
    EXPECT_EQ(Entries(main)[1].name, "long");
    EXPECT_EQ(store->TypeText(Entries(main)[1].type), "String");
    EXPECT_EQ(store->SizeText(Entries(main)[1].size), "50 bytes");
    EXPECT_EQ(store->DateText(Entries(main)[1].time), "Locked");
    EXPECT_EQ(Commands(), (Lines{"cmd 000A", "cmd 000A"}));  // no cancel after a complete list
}

TEST_F(LinkOperationsTest, AFlashFileInMainIsListedByTheNameAfterTheFolder) {
    handheld->flash["main.NFQ"] = {'D', {}};
    handheld->flash["main.NFQ\\note"] = {'b', Bytes(700)};
    Connect();
    auto store = client->FlashStore();
    const CExchangeItemRef main = Item(device, "main.NFQ", kXchKindHandheldFolder, "main.NFQ");
    CExchangeRequest in(main);
    store->Enumerate(in);
    ASSERT_EQ(Entries(main).size(), 1u);
    EXPECT_EQ(Entries(main)[0].name, "note");
    EXPECT_EQ(store->TypeText(Entries(main)[0].type), "Notefolio");
    EXPECT_EQ(store->SizeText(Entries(main)[0].size), "2 K");  // two sectors
}

TEST_F(LinkOperationsTest, AVariableOf1025BytesTravelsInBlocksOf512BothWays) {
    handheld->memory["main"];
    Connect();
    const XchBytes data = Bytes(1025);
    const XchBytes header = LnkMakeVarHeader({"main", "big", 1025, 5, 'L'});
    CExchangeRequest target(Folder("main"));
    ASSERT_EQ(client->Write(target, header, data, "big"), 1);
    EXPECT_EQ(Commands(), (Lines{"cmd 0005", "cmd 0000", "block", "block", "block", "cmd 0001"}));
    EXPECT_EQ(BlockSizes(), (std::vector<std::size_t>{512, 512, 1}));
    EXPECT_EQ(handheld->memory["main"]["big"].data, data);
    EXPECT_EQ(handheld->memory["main"]["big"].lock, 'L');

    CExchangeRequest read(Var("main", "big"));
    XchBytes back;
    ASSERT_EQ(client->ReadData(read, back), 1);
    EXPECT_EQ(back, data);
    EXPECT_EQ(handheld->statuses, (std::vector<int>{0, 0}));
}

TEST_F(LinkOperationsTest, ATransferStepsTheProgressOncePerBlock) {
    handheld->memory["main"]["big"] = {5, 'U', Bytes(1025)};
    Connect();
    int result = -1;
    test::WorkDialog dialog([&](test::WorkDialog& job) {
        CExchangeRequest read(&job, Var("main", "big"));
        XchBytes data;
        result = client->ReadData(read, data);
    });
    dialog.Run();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(ui->progress.ranges, (std::vector<std::pair<int, int>>{{0, 3}}));
    EXPECT_EQ(ui->progress.steps, 3);
    EXPECT_GT(host.pumps, 0);  // window messages go on between blocks
}

TEST_F(LinkOperationsTest, SummaryInSystemIsNeverReadAndSendsNothing) {
    Connect();
    CExchangeRequest read(Var("system", "summary"));
    XchBytes header, data;
    EXPECT_EQ(client->ReadHeader(read, header, 1), 1);
    EXPECT_EQ(client->ReadData(read, data), 1);
    EXPECT_TRUE(header.empty());
    EXPECT_TRUE(data.empty());
    EXPECT_TRUE(Commands().empty());
}

TEST_F(LinkOperationsTest, CheckOnlyHeaderStopsAndAnswersTheHandheldsCancel) {
    handheld->memory["main"]["x"] = {4, 'U', Bytes(12)};
    Connect();
    CExchangeRequest read(Var("main", "x"));
    XchBytes header;
    ASSERT_EQ(client->ReadHeader(read, header, 1), 1);
    LnkVarHeader h;
    ASSERT_TRUE(LnkParseVarHeader(header, h));
    EXPECT_EQ(h.size, 12u);
    EXPECT_EQ(handheld->statuses, (std::vector<int>{0, 0xFFFF}));
    EXPECT_EQ(Commands(), (Lines{"cmd 0006", "cmd 0010", "cmd 0010"}));  // no cancel of the program's
}

TEST_F(LinkOperationsTest, AHeaderForAnotherNameIsRefusedWithStop) {
    handheld->memory["main"]["wanted"] = {4, 'U', Bytes(12)};
    handheld->headerNameOverride = "other";
    Connect();
    CExchangeRequest read(Var("main", "wanted"));
    XchBytes header;
    EXPECT_EQ(client->ReadHeader(read, header, 0), 0);
    EXPECT_EQ(handheld->statuses, (std::vector<int>{0, 0xFFFF}));
    ASSERT_FALSE(Commands().empty());
    EXPECT_EQ(Commands().back(), "cancel 1");
}

TEST_F(LinkOperationsTest, DataOfAnotherLengthThanTheHeaderIsRefusedBeforeConversion) {
    handheld->memory["main"]["r"] = {5, 'U', Bytes(5)};
    handheld->headerSizeOverride = 12;
    Connect();
    CExchangeRequest read(Var("main", "r"));
    XchBytes data;
    EXPECT_EQ(client->ReadData(read, data), 0);
    EXPECT_EQ(Shown(), (Lines{"Error: Unable to convert variable"}));
}

// A device that sends more than it announced, or blocks larger than 512
// bytes, is stopped at the first block too many: that block gets no answer,
// the operation ends with the cancel of a failed operation and gives nothing.
TEST_F(LinkOperationsTest, ADeviceSendingPastTheAnnouncedSizeIsStoppedAtTheFirstBlockTooMany) {
    const struct {
        const char* what;
        bool flash;
        long announced;
        std::size_t blockBytes;
        std::size_t blocksTaken;
    } cases[] = {
        {"variable of 1025 bytes announced as 8", false, 8, 512, 0},
        {"variable of 1025 bytes announced as 512", false, 512, 512, 1},
        {"variable of 1025 bytes announced as 1024", false, 1024, 512, 2},
        {"variable in blocks of 600 bytes", false, -1, 600, 0},
        {"flash file of 1025 bytes announced as 8", true, 8, 512, 0},
        {"flash file in blocks of 600 bytes", true, -1, 600, 0},
    };
    handheld->memory["main"]["big"] = {5, 'U', Bytes(1025)};
    handheld->flash["main.NFQ"] = {'D', {}};
    handheld->flash["main.NFQ\\doc"] = {'b', Bytes(1025)};
    Connect();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        handheld->headerSizeOverride = c.flash ? -1 : c.announced;
        handheld->flashSizeOverride = c.flash ? c.announced : -1;
        handheld->blockBytes = c.blockBytes;
        mark_ = peer->Received().size();
        const XchBytes kept = {1, 2, 3};
        XchBytes data = kept;
        if (c.flash) {
            CExchangeRequest read(Item(Item(device, "main.NFQ", kXchKindHandheldFolder, "main.NFQ"), "doc",
                                       kXchKindFile, "main.NFQ\\doc"));
            EXPECT_EQ(client->GetFlashData(read, data), 0);
        } else {
            CExchangeRequest read(Var("main", "big"));
            EXPECT_EQ(client->ReadData(read, data), 0);
        }
        EXPECT_EQ(data, kept);
        // Past the status, the header and the transfer's start only the
        // blocks that fit are answered.
        // (The last answer of the round before may come in after the mark.)
        std::size_t acked = 0;
        bool asked = false;
        for (const std::string& line : test::Trace(*peer, mark_)) {
            asked = asked || line.rfind("cmd", 0) == 0;
            acked += asked && line.rfind("ack", 0) == 0;
        }
        EXPECT_EQ(acked, 3 + c.blocksTaken);
        ASSERT_FALSE(Commands().empty());
        EXPECT_EQ(Commands().back(), "cancel 1");
        EXPECT_TRUE(Shown().empty());
        // The link goes on working afterwards.
        handheld->headerSizeOverride = handheld->flashSizeOverride = -1;
        handheld->blockBytes = 512;
        CExchangeRequest again(Var("main", "big"));
        ASSERT_EQ(client->ReadData(again, data), 1);
        EXPECT_EQ(data, Bytes(1025));
    }
}

TEST_F(LinkOperationsTest, AHeaderAnnouncingMoreThanAnyHandheldHoldsGetsNoTransfer) {
    handheld->memory["main"]["big"] = {5, 'U', Bytes(16)};
    handheld->headerSizeOverride = static_cast<long>(kLnkMaxTransfer) + 1;
    Connect();
    CExchangeRequest read(Var("main", "big"));
    XchBytes data;
    EXPECT_EQ(client->ReadData(read, data), 0);
    EXPECT_EQ(handheld->statuses, (std::vector<int>{0}));  // no go-on for the data
    EXPECT_EQ(Commands().back(), "cancel 1");
}

TEST_F(LinkOperationsTest, AnEmptyFlashFileSendsOnlyItsHeader) {
    handheld->flash["main.NFQ"] = {'D', {}};
    Connect();
    LnkFlashHeader h;
    h.size = 0;
    h.path = "x";
    CExchangeRequest target(Item(device, "main.NFQ", kXchKindHandheldFolder, "main.NFQ"));
    ASSERT_EQ(client->StoreFlash(target, LnkMakeFlashHeader(h), {}, "empty"), 1);
    EXPECT_EQ(Commands(), (Lines{"cmd 000C"}));
    EXPECT_EQ(handheld->flash.count("main.NFQ\\empty"), 1u);
}

TEST_F(LinkOperationsTest, AFlashFileRefusedWith255AnswersExists) {
    handheld->flashFileRefusal = 0xFF;
    Connect();
    LnkFlashHeader h;
    h.size = 4;
    CExchangeRequest target(Item(device, "main.NFQ", kXchKindHandheldFolder, "main.NFQ"));
    std::uint8_t answer = 0;
    EXPECT_EQ(client->CheckStoreFlash(target, LnkMakeFlashHeader(h), "x", answer, 1), 0);
    EXPECT_EQ(answer, kXchAnswerExists);
    handheld->flashFileRefusal = 7;
    EXPECT_EQ(client->CheckStoreFlash(target, LnkMakeFlashHeader(h), "x", answer, 1), 0);
    EXPECT_EQ(answer, 7);
}

TEST_F(LinkOperationsTest, FlashFileRoundTripKeepsItsPathAndBytes) {
    handheld->flash["main.NFQ"] = {'D', {}};
    Connect();
    LnkFlashHeader h;
    h.size = 600;
    CExchangeRequest target(Item(device, "main.NFQ", kXchKindHandheldFolder, "main.NFQ"));
    ASSERT_EQ(client->StoreFlash(target, LnkMakeFlashHeader(h), Bytes(600), "doc"), 1);
    CExchangeRequest read(Item(target.item, "doc", kXchKindFile, "main.NFQ\\doc"));
    XchBytes header, data;
    ASSERT_EQ(client->GetFlashHeader(read, header, 1), 1);
    LnkFlashHeader back;
    ASSERT_TRUE(LnkParseFlashHeader(header, back));
    EXPECT_EQ(back.path, "main.NFQ\\doc");
    EXPECT_EQ(back.access, 'R');  // OS 3 keeps the read-only mark
    ASSERT_EQ(client->GetFlashData(read, data), 1);
    EXPECT_EQ(data, Bytes(600));
}

TEST_F(LinkOperationsTest, ARefusedFolderGetsCancel0AMessageAndAClosedPort) {
    handheld->folderRefusal = 3;
    Connect();
    CExchangeRequest at(device);
    EXPECT_EQ(client->CreateFolder(at, "bad"), 0);
    EXPECT_EQ(Commands(), (Lines{"cmd 0009", "cancel 0"}));
    EXPECT_EQ(Shown(), (Lines{"Error: Invalid folder name or folder limit reached"}));
    EXPECT_FALSE(client->IsConnected());
}

TEST_F(LinkOperationsTest, NewFoldersInMainMemoryAndFlash) {
    Connect();
    CExchangeRequest at(device);
    EXPECT_EQ(client->CreateFolder(at, "longname"), 1);
    EXPECT_EQ(client->CreateFlashFolder(at, "Docs.NFQ"), 1);
    EXPECT_EQ(handheld->memory.count("longname"), 1u);
    EXPECT_EQ(handheld->flash.at("Docs.NFQ").kind, 'D');
    handheld->flashFolderAborted = true;
    EXPECT_EQ(client->CreateFlashFolder(at, "More.NFQ"), 0);
    EXPECT_EQ(Shown(), (Lines{"Error: Transfer aborted by Tallimor"}));
}

TEST_F(LinkOperationsTest, ACancelFromTheHandheldDuringStatusGetsNoCancelBack) {
    handheld->memory["main"]["x"] = {4, 'U', Bytes(12)};
    handheld->cancelInsteadOfStatus = true;
    Connect();
    CExchangeRequest read(Var("main", "x"));
    XchBytes header;
    EXPECT_EQ(client->ReadHeader(read, header, 1), 0);
    EXPECT_EQ(Commands(), (Lines{"cmd 0006"}));
}

TEST_F(LinkOperationsTest, CheckStoreGivesTheAnswerCodeAndStopsInCheckOnlyMode) {
    handheld->memory["main"]["x"] = {4, 'L', Bytes(12)};
    Connect();
    CExchangeRequest target(Folder("main"));
    std::uint8_t answer = 0xEE;
    // The header's folder is replaced by the target's.
    ASSERT_EQ(client->CheckIncoming(target, LnkMakeVarHeader({"other", "x", 12, 4, 'U'}), "x", answer, 1), 1);
    EXPECT_EQ(answer, kXchAnswerLocked);
    EXPECT_EQ(handheld->statuses, (std::vector<int>{0xFFFF}));
    CExchangeRequest nowhere(Folder("nofold"));
    EXPECT_EQ(client->CheckIncoming(nowhere, LnkMakeVarHeader({"nofold", "x", 12, 4, 'U'}), "x", answer, 1), 0);
    EXPECT_EQ(answer, kXchAnswerNoFolder);
    // A short header never reaches the handheld.
    const std::size_t before = peer->Received().size();
    EXPECT_EQ(client->CheckIncoming(target, XchBytes(48, 0xFF), "x", answer, 1), 0);
    EXPECT_EQ(peer->Received().size(), before);
}

TEST_F(LinkOperationsTest, DeviceCommandsAndBatchesFollowTheOsVersion) {
    Connect();  // OS 3.04
    EXPECT_EQ(client->BeginBatch(), 1);
    EXPECT_EQ(client->InBatch(), 1);
    EXPECT_EQ(client->BeginBatch(), 1);  // once
    EXPECT_EQ(client->EndBatch(), 1);
    EXPECT_EQ(client->InBatch(), 0);
    EXPECT_EQ(client->ResetAll(), 1);
    EXPECT_EQ(client->PutAddinsFirst(), 1);
    EXPECT_EQ(Commands(), (Lines{"cmd 0026", "cmd 0027", "cmd 0012", "cmd 0016"}));
}

TEST_F(LinkOperationsTest, OnOs2BatchesAndDeviceCommandsSendNothing) {
    PeerPacket identity;
    identity.code = 0x0002;
    identity.payload = test::PeerIdentity("TLQ12", "02010000", "1.01.0");
    peer->After(0x0011, {identity});
    Connect();
    EXPECT_EQ(client->MajorVersion(), 2);
    EXPECT_EQ(client->BeginBatch(), 1);
    EXPECT_EQ(client->InBatch(), 0);
    EXPECT_EQ(client->ResetAll(), 0);
    EXPECT_EQ(client->PutAddinsFirst(), 0);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(LinkOperationsTest, RenameMoveAndDeleteAreNotOfferedAndNothingWorksDisconnected) {
    CExchangeRequest read(Var("main", "x"));
    XchBytes header;
    EXPECT_EQ(client->ReadHeader(read, header, 1), 0);
    EXPECT_EQ(client->Rename(read.item, "y"), 0);
    EXPECT_EQ(client->DeleteItem(read), 0);
    EXPECT_EQ(client->DeleteFlashFile(read), 0);
    EXPECT_EQ(client->MoveItem(read, device), 0);
    EXPECT_EQ(client->CanRenameChildren(), 0);
    EXPECT_TRUE(peer->Received().empty());
}

TEST_F(LinkOperationsTest, StoreHandlesKeepTheIdleTimerOffWhileTheyWork) {
    handheld->memory["main"]["a"] = {4, 'U', Bytes(12)};
    Connect();
    const LnkTimerId id = client->Session().TimerId();
    ASSERT_TRUE(host.Armed(id));
    bool armedDuring = true;
    peer->Respond([&](const test::PeerUnit&) {
        armedDuring = host.Armed(id);
        PeerPacket quiet;
        quiet.silence = true;
        return std::vector<PeerPacket>{quiet};
    });
    auto store = client->MainMemoryStore();
    CExchangeRequest root(device);
    store->Enumerate(root);  // the handheld no longer answers: the listing fails
    EXPECT_FALSE(armedDuring);
    EXPECT_TRUE(host.Armed(id));
}

}  // namespace
}  // namespace tl
