// The Transfer and Show assistant on a fake Exchange document: each
// connected handheld becomes the document of its name in the home folder's
// "Transfer and Show" folder and is opened; closing reopens the document of
// before; the command, its placement and the Exchange Window refusal.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/host_bridge.h"
#include "exchange/views/xch_qt_ui.h"
#include "exchange/xch_state.h"
#include "frames_fixture.h"
#include "gui/gui_message.h"
#include "documents/host_state.h"
#include "host/qt/calculator_window.h"
#include "host/qt/host_boot.h"
#include "host/qt/host_app_commands.h"
#include "host/qt/host_commands.h"
#include "host/qt/host_exchange_hooks.h"
#include "host/qt/host_startup.h"
#include "host/qt/tallimor_document.h"
#include "host/qt/transfer_and_show.h"
#include "os/os_keyboard.h"
#include "recording_ui.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

class FakeEvent final : public HostTransferEvent {
public:
    explicit FakeEvent(std::string name) : name_(std::move(name)) {}
    std::string DocumentName() override { return name_; }
    void End() override { ++ended; }
    int ended = 0;

private:
    std::string name_;
};

// The Exchange document's PC side as plain files: the copy writes the
// handheld's "data" into the folder's document of its name.
class FakeSession final : public HostTransferSession {
public:
    struct Log {
        std::vector<std::string> calls;
        bool folderInTree = true;
        bool copySucceeds = true;
        std::map<std::string, std::string> data;  // handheld name -> its data
        std::function<void()> duringCopy;
        Listener listener;
    };
    explicit FakeSession(Log& log) : log_(log) {}
    ~FakeSession() override { log_.listener = nullptr; }
    void Listen(Listener listener) override { log_.listener = std::move(listener); }
    bool OpenFolder(const std::string& folder) override {
        log_.calls.push_back("open " + fs::path(folder).filename().string());
        return log_.folderInTree;
    }
    void DeleteFromFolder(const std::string& folder, const std::string& fileName) override {
        if (fs::remove(fs::path(folder) / fileName)) log_.calls.push_back("delete " + fileName);
    }
    bool CopyIntoFolder(HostTransferEvent& event, const std::string& folder) override {
        const std::string name = event.DocumentName();
        log_.calls.push_back("copy " + name);
        if (log_.duringCopy) log_.duringCopy();
        if (!log_.copySucceeds) return false;
        // Never over an existing document, as the Exchange's copy.
        const fs::path target = fs::path(folder) / (name + ".vtl");
        if (fs::exists(target)) return false;
        std::ofstream(target) << log_.data[name];
        return true;
    }

private:
    Log& log_;
};

class TransferAndShowTest : public test::FramesFixture {
protected:
    TransferAndShowTest() : document(std::make_unique<CQTallimorDocument>()) {
        HostResetExchangeHooks();
        HostResetTransferAndShow();
        HostSetUi(&ui);
        HostGlobals().homeFolder = dir + "/home";
        fs::create_directories(HostGlobals().homeFolder);
        folder = HostGlobals().homeFolder + "/Transfer and Show";
        HostExchangeHooks hooks;
        hooks.makeTransferSession = [this]() -> std::unique_ptr<HostTransferSession> {
            ++sessions;
            return std::make_unique<FakeSession>(log);
        };
        HostSetExchangeHooks(std::move(hooks));
        calculator = std::make_unique<CQCalculatorWindow>();
        HostSetMainFrame(calculator.get());
        // A handheld run has started.
        HostClearRestartPosted();
    }
    ~TransferAndShowTest() override {
        HostResetTransferAndShow();
        calculator.reset();
        document.reset();
        HostResetExchangeHooks();
        HostSetUi(nullptr);
        HostSetActiveDocumentFlag(1);
    }

    CTransferAndShowFrame* Open() {
        HostTransferAndShowCommand(calculator.get());
        return HostTransferAndShowWindow();
    }
    // A handheld completes its connection; the event's end count.
    int Connect(const std::string& name, const std::string& data) {
        log.data[name] = data;
        FakeEvent event(name);
        EXPECT_TRUE(log.listener);
        if (log.listener) log.listener(event);
        return event.ended;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(folder + "/" + name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The restarts the document posted (message 44), each a new run after.
    int Restarts() {
        int n = 0;
        for (const GuiMessage& m : Drain()) n += m.type == 44;
        HostClearRestartPosted();
        return n;
    }
    // The handheld's restart opened the path.
    void Restarted(const std::string& path) { document->SetPathName(path, false); }

    test::RecordingUi ui;
    std::unique_ptr<CQTallimorDocument> document;
    std::unique_ptr<CQCalculatorWindow> calculator;
    FakeSession::Log log;
    std::string folder;
    int sessions = 0;
};

TEST_F(TransferAndShowTest, TheSameHandheldTwiceReplacesItsDocumentAndOpensItAgain) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Connect("Tallimor1", "first"), 1);
    EXPECT_EQ(Read("Tallimor1.vtl"), "first");
    EXPECT_EQ(document->GetLastPath(), folder + "/Tallimor1.vtl");
    EXPECT_EQ(Restarts(), 1);
    Restarted(folder + "/Tallimor1.vtl");

    EXPECT_EQ(Connect("Tallimor1", "second"), 1);
    EXPECT_EQ(Read("Tallimor1.vtl"), "second");
    EXPECT_EQ(log.calls, (std::vector<std::string>{"open Transfer and Show", "copy Tallimor1",
                                                   "open Transfer and Show", "delete Tallimor1.vtl",
                                                   "copy Tallimor1"}));
    EXPECT_EQ(document->GetLastPath(), folder + "/Tallimor1.vtl");
    EXPECT_EQ(Restarts(), 1);
    EXPECT_TRUE(HostTransferAndShowWindow()->Idle());
}

TEST_F(TransferAndShowTest, ClosingAfterTwoHandheldsReopensTheDocumentOfBefore) {
    const std::string before = dir + "/before.vtl";
    Restarted(before);
    CTransferAndShowFrame* assistant = Open();
    ASSERT_NE(assistant, nullptr);
    EXPECT_EQ(assistant->RestorePath(), before);
    Connect("Tallimor1", "a");
    Restarts();
    Restarted(folder + "/Tallimor1.vtl");
    Connect("Tallimor2", "b");
    Restarts();
    Restarted(folder + "/Tallimor2.vtl");

    assistant->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(HostTransferAndShowWindow(), nullptr);
    EXPECT_EQ(document->GetLastPath(), before);
    EXPECT_EQ(Restarts(), 1);
    EXPECT_TRUE(HostTransferAndShowRememberedPath().empty());
}

TEST_F(TransferAndShowTest, ClosingWhileTheDocumentOfBeforeIsCurrentOpensNothing) {
    const std::string before = dir + "/before.vtl";
    Restarted(before);
    CTransferAndShowFrame* assistant = Open();
    log.copySucceeds = false;
    Connect("Tallimor1", "a");
    delete assistant;
    EXPECT_EQ(Restarts(), 0);
    EXPECT_EQ(document->GetLastPath(), "");
}

TEST_F(TransferAndShowTest, ASecondHandheldDuringATransferOnlyHasItsEventEnded) {
    Open();
    int secondEnded = 0;
    log.duringCopy = [&] {
        log.duringCopy = nullptr;
        secondEnded = Connect("Tallimor2", "b");
    };
    EXPECT_EQ(Connect("Tallimor1", "a"), 1);
    EXPECT_EQ(secondEnded, 1);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"open Transfer and Show", "copy Tallimor1"}));
    EXPECT_FALSE(fs::exists(folder + "/Tallimor2.vtl"));
    EXPECT_EQ(document->GetLastPath(), folder + "/Tallimor1.vtl");
}

TEST_F(TransferAndShowTest, NothingOpensWhenTheFolderCannotBeMadeOrFoundOrTheCopyFails) {
    Open();
    log.folderInTree = false;
    EXPECT_EQ(Connect("Tallimor1", "a"), 1);
    log.folderInTree = true;
    log.copySucceeds = false;
    EXPECT_EQ(Connect("Tallimor1", "a"), 1);
    // A file where the folder should be.
    fs::remove_all(folder);
    std::ofstream(folder) << "x";
    log.copySucceeds = true;
    EXPECT_EQ(Connect("Tallimor1", "a"), 1);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"open Transfer and Show", "open Transfer and Show",
                                                   "copy Tallimor1"}));
    EXPECT_EQ(Restarts(), 0);
    EXPECT_TRUE(HostTransferAndShowWindow()->Idle());
}

TEST_F(TransferAndShowTest, TheCommandWelcomesOnceIsGreyedWhileOpenAndTheExchangeSeesNoActiveDocument) {
    HostCommandUi closed;
    calculator->UpdateCommand(kTransferAndShowCommand, closed);
    EXPECT_TRUE(closed.handled && closed.enabled);

    ASSERT_TRUE(calculator->OnCommand(kTransferAndShowCommand));
    CTransferAndShowFrame* assistant = HostTransferAndShowWindow();
    ASSERT_NE(assistant, nullptr);
    EXPECT_TRUE(assistant->isVisible());
    EXPECT_EQ(assistant->windowTitle(), "Transfer and Show Assistant");
    EXPECT_EQ(assistant->findChild<QGroupBox*>()->title(), "Using Transfer and Show");
    EXPECT_EQ(assistant->findChildren<QLabel*>().size(), 4);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(HostActiveDocumentFlag(), 0);

    HostCommandUi open;
    calculator->UpdateCommand(kTransferAndShowCommand, open);
    EXPECT_FALSE(open.enabled);
    calculator->OnCommand(kTransferAndShowCommand);
    EXPECT_EQ(sessions, 1);

    delete assistant;
    EXPECT_EQ(HostActiveDocumentFlag(), 1);
    calculator->UpdateCommand(kTransferAndShowCommand, closed);
    EXPECT_TRUE(closed.enabled);
}

TEST_F(TransferAndShowTest, WithoutTheExchangeTheCommandIsGreyed) {
    HostResetExchangeHooks();
    HostCommandUi ui;
    calculator->UpdateCommand(kTransferAndShowCommand, ui);
    EXPECT_FALSE(ui.enabled);
    EXPECT_EQ(ui.text, "&Transfer and Show (not available)");
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(HostActiveDocumentFlag(), 1);
}

TEST_F(TransferAndShowTest, TheExchangeWindowIsRefusedWhileTheAssistantIsOpen) {
    Open();
    ui.boxes.clear();
    EXPECT_TRUE(HostAppCommand(AppCmd::kExchangeWindow));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "You must close the Transfer and Show Assistant before opening the Exchange Window");
    EXPECT_EQ(ui.boxes[0].icon, HostIcon::kWarning);
    EXPECT_EQ(HostGetRunMode(), 0);
    EXPECT_EQ(Restarts(), 0);
}

TEST(TransferAndShowPlacement, BesideTheAnchorOrMovingItLeftToMakeRoom) {
    const HostRect desktop{0, 0, 1000, 800};
    struct Case {
        HostRect anchor;
        int anchorLeft, x, y;
    };
    const Case cases[] = {
        // Room enough: 5 pixels right, centred vertically (integer halves).
        {{100, 100, 365, 700}, 100, 370, 100 + 300 - 51},
        // Exactly enough: the anchor's right + assistant + 10 is the edge.
        {{100, 100, 800, 201}, 100, 805, 100 + 50 - 51},
        // Too near the edge: the anchor moves left, the assistant fits.
        {{600, 50, 865, 650}, 1000 - 200 - 265, 805, 50 + 300 - 51},
    };
    for (const Case& c : cases) {
        const HostAssistantPlacement p = HostPlaceAssistant(c.anchor, {190, 103}, desktop);
        EXPECT_EQ(p.anchorLeft, c.anchorLeft) << c.anchor.left;
        EXPECT_EQ(p.assistant.x, c.x) << c.anchor.left;
        EXPECT_EQ(p.assistant.y, c.y) << c.anchor.left;
    }
}

TEST_F(TransferAndShowTest, ACalculatorWindowTooNearTheRightEdgeMovesLeftForTheAssistant) {
    HostGlobals().workAreas = {{0, 0, 1200, 900}};
    calculator->show();
    calculator->move(1200 - calculator->frameGeometry().width() - 20, 100);
    CTransferAndShowFrame* assistant = Open();
    ASSERT_NE(assistant, nullptr);
    const QRect anchor = calculator->frameGeometry();
    const QRect placed = assistant->frameGeometry();
    EXPECT_EQ(placed.left(), anchor.left() + anchor.width() + 5);
    EXPECT_EQ(placed.left() + placed.width() + 5, 1200);
    EXPECT_EQ(placed.top(), anchor.top() + anchor.height() / 2 - placed.height() / 2);
}

// The real switch: the assistant closes with the calculator window and opens
// again beside the resizable one, restoring the same document later.
TEST_F(TransferAndShowTest, AWindowKindSwitchReopensTheAssistantBesideTheNewFrame) {
    const std::string before = dir + "/before.vtl";
    Restarted(before);
    HostBridgeGlobals().handheldActive = 1;
    auto mode = std::make_unique<CHandheldRunMode>();
    CHostFrame* first = mode->GetMainWindow();
    HostSetMainFrame(first);
    first->OnCommand(kTransferAndShowCommand);
    QPointer<CTransferAndShowFrame> old = HostTransferAndShowWindow();
    ASSERT_FALSE(old.isNull());
    Connect("Tallimor1", "a");
    Restarts();
    Restarted(folder + "/Tallimor1.vtl");

    mode->SwitchWindowKind();
    EXPECT_TRUE(old.isNull());
    CTransferAndShowFrame* again = HostTransferAndShowWindow();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->parentWidget(), HostMainFrame()->Widget());
    EXPECT_NE(HostMainFrame(), first);
    EXPECT_EQ(again->RestorePath(), before);
    EXPECT_EQ(Restarts(), 0);
    EXPECT_EQ(ui.boxes.size(), 1u) << "one welcome";

    delete again;
    EXPECT_EQ(document->GetLastPath(), before);
    QCoreApplication::processEvents();
    mode.reset();
    OsDeleteKeyboardFactory();
}

// The start-up's session on the real Exchange document finds the folder in
// its PC tree and deletes a document there from the disk.
TEST_F(TransferAndShowTest, TheExchangeSessionFindsTheFolderAndDeletesADocumentOfIt) {
    HostRegisterDesktop();
    HostSetActiveDocumentFlag(0);
    fs::create_directories(folder);
    std::ofstream(folder + "/Tallimor1.vtl") << "old";
    std::ofstream(folder + "/Other.vtl") << "other";
    {
        std::unique_ptr<HostTransferSession> session = HostExchangeLibraryHooks().makeTransferSession();
        ASSERT_TRUE(session->OpenFolder(folder));
        session->DeleteFromFolder(folder, "Tallimor1.vtl");
        session->DeleteFromFolder(folder, "Missing.vtl");
    }
    EXPECT_FALSE(fs::exists(folder + "/Tallimor1.vtl"));
    EXPECT_TRUE(fs::exists(folder + "/Other.vtl"));
    HostResetDesktop();
}

}  // namespace
}  // namespace tl
