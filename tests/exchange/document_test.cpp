// The Exchange document: the names and numbers of connected handhelds, the
// version notice, the clipboard's upkeep, paths to items, and the command
// table with its twin ids.
#include <gtest/gtest.h>

#include <filesystem>

#include "exchange/items/xch_events.h"
#include "exchange/items/xch_selection.h"
#include "exchange/tree_test_support.h"
#include "exchange/xch_job_scope.h"
#include "exchange/xch_messages.h"
#include "exchange/xch_transfer_list.h"

namespace tl::test {
namespace {

class DocumentTest : public TreeFixture {
protected:
    void SetUp() override {
        TreeFixture::SetUp();
        XchSetHostMessageBox([this](const std::string& text, XchMessageIcon) { messages.push_back(text); });
    }
    // Connects a device under handle n (device name "devN").
    CExchangeItemRef Connect(std::uint32_t n) {
        document.AddRealHandheld(n, 100 + n, "dev" + std::to_string(n));
        return HandheldNamed("dev" + std::to_string(n));
    }
    // The handhelds root's real handheld whose back-end is that device's.
    CExchangeItemRef HandheldNamed(const std::string& device) {
        for (const CExchangeItemRef& child : document.GetTallimorsRoot()->Children())
            if (child->GetKind() == kXchKindRealHandheld &&
                child->GetChildSession() == static_cast<CExchangeSession*>(handhelds[device].session))
                return child;
        return {};
    }
    std::vector<std::string> HandheldNames() {
        std::vector<std::string> names;
        for (const CExchangeItemRef& child : document.GetTallimorsRoot()->Children())
            if (child->GetKind() == kXchKindRealHandheld) names.push_back(child->GetDisplayName());
        return names;
    }

    std::vector<std::string> messages;
};

TEST_F(DocumentTest, HandheldsTakeTheSmallestFreeNumber) {
    Connect(1);
    // Held here, the removed item's back-end outlives the removal.
    const CExchangeItemRef second = Connect(2);
    Connect(3);
    EXPECT_EQ(HandheldNames(), (std::vector<std::string>{"Tallimor1", "Tallimor2", "Tallimor3"}));
    document.RemoveRealHandheld(2);
    EXPECT_EQ(handhelds["dev2"].session->disconnectCalls, 1);
    EXPECT_EQ(HandheldNames(), (std::vector<std::string>{"Tallimor1", "Tallimor3"}));
    EXPECT_EQ(document.NewRealHandheldName(), "Tallimor2");
    EXPECT_EQ(document.NewRealHandheldName(), "Tallimor4");
    // A handle that was never added removes nothing.
    document.RemoveRealHandheld(77);
    EXPECT_EQ(HandheldNames().size(), 2u);
}

TEST_F(DocumentTest, ARemovalFreesTheNumberTheDeviceWasGivenWhateverItsNameIsNow) {
    const CExchangeItemRef first = Connect(1);
    Connect(2);
    // The first is renamed to the second's name.
    first->SetName("Tallimor2");
    first->SetDisplayName("Tallimor2");
    document.RemoveRealHandheld(1);
    EXPECT_EQ(document.UsedNumber(1), 0);
    EXPECT_EQ(document.UsedNumber(2), 1);
    EXPECT_EQ(document.NewRealHandheldName(), "Tallimor1");
    EXPECT_EQ(document.NewRealHandheldName(), "Tallimor3");
}

TEST_F(DocumentTest, ARemovalGivesUpTheDeviceNotification) {
    std::vector<std::uint32_t> released;
    document.SetReleaseNotification([&](std::uint32_t n) { released.push_back(n); });
    int fronts = 0;
    document.SetBringToFront([&] { ++fronts; });
    Connect(5);
    EXPECT_EQ(fronts, 1);
    document.RemoveRealHandheld(5);
    EXPECT_EQ(released, (std::vector<std::uint32_t>{105}));
}

TEST_F(DocumentTest, AHandheldThatDoesNotAnswerIsNotListed) {
    prepare = [](const std::string&, FakeHandheld& h) { h.session->connectResult = 0; };
    document.AddRealHandheld(1, 101, "dev1");
    EXPECT_TRUE(HandheldNames().empty());
    EXPECT_EQ(document.DeviceCount(), 1u);
}

TEST_F(DocumentTest, OnlyAHandheldPastVersion3Point4OrOlderThan3GetsTheVersionNotice) {
    struct Case {
        int major, minor;
        bool notice;
    } cases[] = {{3, 4, false}, {3, 0, false}, {3, 5, true}, {4, 0, true}, {2, 9, true}};
    std::uint32_t handle = 1;
    for (const Case& c : cases) {
        prepare = [&](const std::string&, FakeHandheld& h) {
            h.session->majorVersion = c.major;
            h.session->minorVersion = c.minor;
        };
        messages.clear();
        Connect(handle++);
        if (c.notice) {
            ASSERT_EQ(messages.size(), 1u) << c.major << "." << c.minor;
            EXPECT_EQ(messages[0], "Tallimor Manager and Tallimor \"Tallimor" + std::to_string(handle - 1) +
                                       "\" are different versions.  For full compatibility please upgrade each "
                                       "to the latest version.");
        } else {
            EXPECT_TRUE(messages.empty()) << c.major << "." << c.minor;
        }
    }
}

TEST_F(DocumentTest, ClosingWithConnectedHandheldsSaysSoAndDisconnectsThemAll) {
    Connect(1);
    Connect(2);
    document.DisconnectAll();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].title, "Disconnecting");
    EXPECT_EQ(ui.shown[0].text, "Disconnecting Tallimors");
    EXPECT_FALSE(ui.shown[0].modal);
    EXPECT_EQ(handhelds["dev1"].session->disconnectCalls, 1);
    EXPECT_EQ(handhelds["dev2"].session->disconnectCalls, 1);

    // With none connected nothing is shown.
    ui.shown.clear();
    for (const char* d : {"dev1", "dev2"}) handhelds[d].session->connected = 0;
    document.DisconnectAll();
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(DocumentTest, ItemsLeavingTheTreeLeaveTheClipboard) {
    const CExchangeItemRef a = Connect(1);
    const CExchangeItemRef b = Connect(2);
    auto list = std::make_unique<CTransferList>();
    list->Add(a);
    list->Add(b);
    document.SetClipboard(std::move(list));
    document.RemoveRealHandheld(1);
    ASSERT_NE(document.Clipboard(), nullptr);
    EXPECT_EQ(document.Clipboard()->Contains(a), 0);
    EXPECT_EQ(document.Clipboard()->Contains(b), 1);
    // A folder about to be repointed takes what lies inside it along.
    const CExchangeItemRef area = b->Children()[0];
    auto inside = std::make_unique<CTransferList>();
    inside->Add(area);
    document.SetClipboard(std::move(inside));
    b->Notify(kXchEventCollapsing);
    EXPECT_EQ(document.Clipboard(), nullptr);
    // The last item going deletes the list.
    auto last = std::make_unique<CTransferList>();
    last->Add(b);
    document.SetClipboard(std::move(last));
    document.RemoveRealHandheld(2);
    EXPECT_EQ(document.Clipboard(), nullptr);
}

TEST_F(DocumentTest, PathsFindTheirItemInTheComputerTreeElseOutsideIt) {
    MakeFolder("Home/Docs");
    MakeFile("Home/Docs/A.xtl");
    MakeFolder("Elsewhere");
    MakeFile("Elsewhere/B.xtl");
    HostGlobals().homeFolder = Path("Home");
    EXPECT_FALSE(document.FindItemForPath(""));
    const CExchangeItemRef inside = document.FindItemForPath(Path("HOME/docs/a.xtl"));
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->GetPath(), Path("Home/Docs/A.xtl"));
    EXPECT_EQ(inside->GetRoot().Get(), document.GetComputerRoot().Get());
    const CExchangeItemRef outside = document.FindItemForPath(Path("Elsewhere/B.xtl"));
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->GetRoot().Get(), document.GetOutsideFilesRoot().Get());
}

TEST_F(DocumentTest, TheCurrentItemIsTheMenusElseTheFocusedPanes) {
    const CExchangeItemRef device = Connect(1);
    const CExchangeItemRef area = device->Children()[0];
    EXPECT_FALSE(document.CurrentItem());
    CSelectionTracker pane(document.GetTallimorsRoot());
    pane.Add(area);
    document.SetFocusedTracker(&pane);
    EXPECT_EQ(document.CurrentItem().Get(), area.Get());
    // The device of an item inside a real handheld is the handheld.
    EXPECT_EQ(document.CurrentDevice().Get(), device.Get());
    {
        CSelectionOverride menu(&document, pane, document.GetTallimorsRoot());
        EXPECT_EQ(document.CurrentItem().Get(), document.GetTallimorsRoot().Get());
        EXPECT_EQ(document.CurrentDevice().Get(), document.GetTallimorsRoot().Get());
    }
    EXPECT_EQ(document.CurrentItem().Get(), area.Get());
    document.ForgetTracker(&pane);
    EXPECT_FALSE(document.CurrentItem());
}

TEST_F(DocumentTest, TwinCommandsShareTheirHandlersAndTheToggleFollowsTheHandhelds) {
    CommandRouter& commands = document.Commands();
    std::vector<int> ran;
    commands.SetHandler(kXchCmdDelete, [&] { ran.push_back(kXchCmdDelete); });
    commands.SetUpdate(kXchCmdDelete, [](XchCommandState& s) { s.enabled = false; });
    commands.SetHandler(kXchCmdBackup, [&] { ran.push_back(kXchCmdBackup); });
    commands.SetHandler(kXchCmdImport, [&] { ran.push_back(kXchCmdImport); });
    commands.SetUpdate(kXchCmdImport, [](XchCommandState& s) { s.enabled = true; });
    // The delete key answers with the delete entry's rule.
    EXPECT_FALSE(commands.State(kXchCmdDeleteKey).enabled);
    EXPECT_FALSE(commands.Run(kXchCmdDeleteKey));
    EXPECT_TRUE(commands.Run(kXchCmdImportTo));
    EXPECT_EQ(ran, (std::vector<int>{kXchCmdImport}));
    // Backup of the device runs the backup handler, under its own rule.
    EXPECT_FALSE(commands.State(kXchCmdBackupDevice).enabled);
    const CExchangeItemRef device = Connect(1);
    CSelectionTracker pane(document.GetTallimorsRoot());
    pane.Add(device);
    document.SetFocusedTracker(&pane);
    const XchCommandState backup = commands.State(kXchCmdBackupDevice);
    EXPECT_TRUE(backup.enabled);
    EXPECT_EQ(backup.text, "Backup \"Tallimor1\"");
    EXPECT_EQ(commands.State(kXchCmdImportTo).text, "Import to \"Tallimor1\"...");
    EXPECT_EQ(commands.State(kXchCmdRestoreDevice).text, "Restore to \"Tallimor1\"...");
    // No handler: disabled, whatever the rule.
    constexpr int kUnhandled = 40000;  // not a command of the window
    commands.SetUpdate(kUnhandled, [](XchCommandState& s) { s.enabled = true; });
    EXPECT_FALSE(commands.State(kUnhandled).enabled);
    // While a job runs nothing is enabled.
    {
        CJobScope job(nullptr);
        EXPECT_FALSE(commands.State(kXchCmdImportTo).enabled);
        EXPECT_FALSE(commands.Run(kXchCmdImportTo));
    }
    EXPECT_EQ(ran.size(), 1u);

    XchCommandState toggle = commands.State(kXchCmdToggleHandhelds);
    EXPECT_TRUE(toggle.enabled);
    EXPECT_FALSE(toggle.checked);
    document.SetOnlineCount(1);
    toggle = commands.State(kXchCmdToggleHandhelds);
    EXPECT_FALSE(toggle.enabled);
    EXPECT_TRUE(toggle.checked);
    document.SetFocusedTracker(nullptr);
}

}  // namespace
}  // namespace tl::test
