// A logout or a kill with any window or dialog of the desktop side open: the
// program, told to end by SIGTERM, saves the work done before and ends
// within 2 s, and that work is in the document at the next start. One
// harness, one row per window or dialog: the row opens it (through the
// program's own commands, as a person's click would), optionally works in
// it, and the signal comes once it is on the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/mcs_store.h"
#include "documents/mcs_block_scope.h"
#include "exchange/exchange_document.h"
#include "exchange/items/xch_item.h"
#include "exchange/items/xch_selection.h"
#include "exchange/views/xch_frame.h"
#include "exchange/views/xch_qt_services.h"
#include "exchange/views/xch_qt_window.h"
#include "exchange/views/xch_tree_view.h"
#include "exchange/xch_menu_tables.h"
#include "gui/gui_window.h"
#include "handheld_session.h"
#include "host/qt/floating_menu.h"
#include "host/qt/host_app_commands.h"
#include "host/qt/host_commands.h"
#include "host/qt/host_rtf_output.h"
#include "host/qt/host_startup.h"
#include "host/qt/host_ui.h"
#include "host/qt/palette_window.h"
#include "host/qt/popup_keypad.h"
#include "host/qt/tallimor_document.h"

namespace tl::test {
namespace {

using Clock = std::chrono::steady_clock;

// One thing to do once the program is ready for it.
struct Phase {
    std::function<bool()> ready;
    std::function<void()> act;  // may run a modal loop of its own
};

struct OpenCase {
    const char* name;
    int windowKind;  // 0 the handheld-shaped window, 1 the resizable one
    // What opens the window or dialog and works in it; the signal follows
    // once the last phase has started and `open` holds.
    std::vector<Phase> phases;
    std::function<bool()> open;
    // The work done inside, as the next start finds it; none: only the
    // handheld's own work is checked.
    std::function<bool()> kept;
};

bool ModalIs(const char* className) {
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->isVisible() && modal->inherits(className);
}

bool Shown(const QWidget* window) {
    return window && window->isVisible();
}

// A window of the handheld runs its modal loop (a dialog or a box).
bool HandheldModal() {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    for (GuiObject* c = pm ? pm->FirstChild() : nullptr; c; c = c->NextSibling())
        if (auto* window = dynamic_cast<GuiWindow*>(c);
            window && window->IsShown() && window->ModalLoopFlag())
            return true;
    return false;
}

// The Palettes menu's first entry, "2D Math".
constexpr std::uint32_t kFirstPaletteCommand = 32884;

CHostFrame* MainFrame() {
    return HostMainFrame();
}

void Command(std::uint32_t id) {
    MainFrame()->OnCommand(id);
}

// A key for the handheld once it has handled everything before.
Phase HandheldKey(Qt::Key key) {
    return {[] {
                const GuiMessageQueue* q = GuiGetMessageQueue();
                return HostBridgeGlobals().handheldActive == 1 && q && !q->Head();
            },
            [key] { QTest::keyClick(MainFrame()->ActiveView(), key); }};
}

Phase Run(std::function<void()> act) {
    return {[] { return true; }, std::move(act)};
}

CExchangeFrame* ExchangeFrame() {
    auto* frame = dynamic_cast<CExchangeFrame*>(XchMainWidget());
    return frame && frame->isVisible() ? frame : nullptr;
}

// The running document's "Other Data" area in the Exchange window.
CExchangeItemRef ActiveOtherData() {
    CExchangeFrame* frame = ExchangeFrame();
    if (!frame) return {};
    for (const CExchangeItemRef& folder : frame->Document().GetComputerRoot()->Children()) {
        if (folder->GetKind() != kXchKindActiveDocumentFolder) continue;
        if (!folder->Loaded()) folder->Populate();
        for (const CExchangeItemRef& handheld : folder->Children()) {
            if (!handheld->Loaded()) handheld->Populate();
            for (const CExchangeItemRef& area : handheld->Children())
                if (area->GetDisplayName() == "Other Data") return area;
        }
    }
    return {};
}

bool FolderInMainMemory(const char* name) {
    McsBlockScope keep(McsGetStoreBlock());
    McsAddr entry{};
    int index = 0;
    return McsFindFolder(name, &entry, &index) == 0;
}

// The Exchange window's New Folder command on the running document's "Other
// Data" area, as its context menu runs it; its dialog stays open.
void NewFolderInActiveDocument() {
    CExchangeFrame* frame = ExchangeFrame();
    ASSERT_NE(frame, nullptr);
    const CExchangeItemRef area = ActiveOtherData();
    ASSERT_TRUE(area);
    CSelectionTracker menu(area);
    menu.SetCurrent(area);
    frame->Document().SetOverrideTracker(&menu);
    frame->Document().Commands().Run(kXchCmdNewFolder);
    frame->Document().SetOverrideTracker(nullptr);
}

bool NewFolderDialogShown() {
    return dynamic_cast<CQNewFolderDialog*>(QApplication::activeModalWidget()) != nullptr;
}

// File > Exchange Window; a folder "zz" made in the running document there
// through the New Folder dialog, then the row's own phases.
std::vector<Phase> InExchange(std::vector<Phase> more) {
    std::vector<Phase> phases = {
        Run([] { Command(AppCmd::kExchangeWindow); }),
        {[] { return ExchangeFrame() != nullptr; }, NewFolderInActiveDocument},
        {NewFolderDialogShown,
         [] {
             auto* dialog = dynamic_cast<CQNewFolderDialog*>(QApplication::activeModalWidget());
             ASSERT_NE(dialog, nullptr);
             dialog->Edit()->setText("zz");
             dialog->accept();
         }},
    };
    phases.push_back({[] {
                          const CExchangeItemRef area = ActiveOtherData();
                          return !QApplication::activeModalWidget() && area &&
                                 area->FindChild("zz");
                      },
                      [] {}});
    phases.insert(phases.end(), more.begin(), more.end());
    return phases;
}

const OpenCase kCases[] = {
    {"SaveAsDialog",
     0,
     {Run([] { Command(DocCmd::kSaveAs); })},
     [] { return ModalIs("QFileDialog"); },
     {}},
    {"OpenDialog",
     0,
     {Run([] { Command(DocCmd::kOpen); })},
     [] { return ModalIs("QFileDialog"); },
     {}},
    {"NewDialog",
     0,
     {Run([] { Command(DocCmd::kNew); })},
     [] { return ModalIs("QFileDialog"); },
     {}},
    {"HomeFolderDialog",
     0,
     {Run([] { Command(DocCmd::kChangeHomeFolder); })},
     [] { return ModalIs("QDialog"); },
     {}},
    {"ResetQuestion",
     0,
     {Run([] { Command(DocCmd::kReset); })},
     [] { return ModalIs("QMessageBox"); },
     {}},
    {"PrintDialog",
     0,
     {Run([] { Command(RtfCmd::kPrint); })},
     [] { return ModalIs("QDialog"); },
     {}},
    {"AboutBox", 0, {Run([] { Command(AppCmd::kAbout); })}, [] { return ModalIs("QDialog"); }, {}},
    {"BitmapImportWizard",
     0,
     {Run([] { Command(AppCmd::kImportBitmap); })},
     [] { return ModalIs("QDialog"); },
     {}},
    {"ContextMenu",
     0,
     {Run(
         [] { MainFrame()->ShowContextMenu(MainFrame()->Widget()->mapToGlobal(QPoint(20, 20))); })},
     [] { return QApplication::activePopupWidget() != nullptr; },
     {}},
    // Main's settings menu: EXE, down twice, EXE is its Basic Format dialog.
    {"HandheldDialog",
     0,
     {Run([] { Command(HostCmd::kSettings); }), HandheldKey(Qt::Key_Return),
      HandheldKey(Qt::Key_Down), HandheldKey(Qt::Key_Down), HandheldKey(Qt::Key_Return)},
     HandheldModal,
     {}},
    {"ZoomLcdWindow",
     0,
     {Run([] { Command(HostCmd::kLcdWindow); })},
     [] { return HostGlobals().zoomLcdFrame != nullptr; },
     {}},
    {"FloatingMenuWindow", 1, {}, [] { return Shown(HostGlobals().floatingMenu); }, {}},
    {"PopupKeypad",
     1,
     {Run([] { Command(HostCmd::kSoftKeyboard); })},
     [] { return HostPopupKeypadVisible(); },
     {}},
    {"SidePane",
     1,
     {Run([] { Command(HostCmd::kSidePane); })},
     [] { return Shown(MainFrame()->Widget()->findChild<ActiveDocumentCQXTreeView*>()); },
     {}},
    {"PaletteWindow",
     1,
     {Run([] { Command(kFirstPaletteCommand); })},
     [] {
         for (QWidget* window : QApplication::topLevelWidgets())
             if (dynamic_cast<CPaletteWindow*>(window) && window->isVisible()) return true;
         return false;
     },
     {}},
    {"ExchangeWindow", 0, InExchange({}), [] { return ExchangeFrame() != nullptr; },
     [] { return FolderInMainMemory("zz"); }},
    {"ExchangeNewFolderDialog", 0, InExchange({Run(NewFolderInActiveDocument)}),
     NewFolderDialogShown, [] { return FolderInMainMemory("zz"); }},
    {"ExchangeContextMenu", 0, InExchange({Run([] {
         // The menu key on the Computer pane's tree.
         CExchangeFrame* frame = ExchangeFrame();
         ASSERT_NE(frame, nullptr);
         QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(0, 0), QPoint(0, 0));
         QApplication::sendEvent(frame->View()->ComputerPane()->Tree(), &menuKey);
     })}),
     [] { return QApplication::activePopupWidget() != nullptr; },
     [] { return FolderInMainMemory("zz"); }},
};

class TerminationEndToEnd : public HandheldSession, public ::testing::WithParamInterface<OpenCase> {
protected:
    ~TerminationEndToEnd() override {
        HostSetUi(&ui);
        HostResetDesktop();
        ForgetApplicationExit();
    }

    QtHostUi qtUi;
};

TEST_P(TerminationEndToEnd, SigtermSavesTheWorkAndEndsWithin2Seconds) {
    const OpenCase& row = GetParam();
    const std::string home = HostSettingsFolder() + "/Home";
    std::filesystem::create_directories(home);
    CSettingsValue(kSettingsFile, "App", "HomeFolder").Set(home);
    HostRegisterDesktop();
    HostSetUi(&qtUi);
    host->CatchTerminationSignals();
    if (row.windowKind == 1) StartResizable();
    StartIn(1);
    // The work: a folder made in Main.
    Type("NewFolder work");
    Key(Qt::Key_Return);
    std::size_t next = 0;
    Clock::time_point signalled{};
    bool sent = false;
    QTimer poll;
    poll.setInterval(5);
    Clock::time_point started{};
    bool rescued = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (sent) {
            // Still running long after the signal: ends the run another way,
            // so that the failure is reported rather than waited for.
            if (rescued || Clock::now() - signalled < std::chrono::seconds(10)) return;
            rescued = true;
            if (CExchangeFrame* frame = ExchangeFrame()) frame->close();
            while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
            host->RequestQuit();
            return;
        }
        if (Clock::now() - started > std::chrono::seconds(30)) {
            ADD_FAILURE() << "the window or dialog never opened";
            sent = true;
            signalled = Clock::now() - std::chrono::seconds(10);
            return;
        }
        if (next < row.phases.size()) {
            if (!row.phases[next].ready()) return;
            // Through a timer of its own: a modal loop in it leaves this one polling.
            QTimer::singleShot(0, &poll, row.phases[next++].act);
            return;
        }
        if (!row.open()) return;
        sent = true;
        signalled = Clock::now();
        std::raise(SIGTERM);
    });
    Then([&] {
        ASSERT_TRUE(FolderInMainMemory("work"));
        started = Clock::now();
        poll.start();
    });
    // Only the signal ends this run.
    EndWith([] {});
    ASSERT_TRUE(Run());
    const auto took =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - signalled);
    EXPECT_LT(took.count(), 2000) << row.name;
    EXPECT_FALSE(HostIsRunning());

    // The next start, in the handheld as a new process is, nobody answering
    // anything.
    ForgetApplicationExit();
    HostSetRunMode(0);
    HostSetRunning(1);
    HostSetUi(&ui);
    host = std::make_unique<DesktopHost>();
    bool kept = false;
    Then([&] {
        EXPECT_TRUE(FolderInMainMemory("work")) << "the work done before is not back";
        kept = !row.kept || row.kept();
    });
    ASSERT_TRUE(Run());
    EXPECT_TRUE(kept) << "the work done in the window is not in the document";
    EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().text;
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, TerminationEndToEnd, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<OpenCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace tl::test
