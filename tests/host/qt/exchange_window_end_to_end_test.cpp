// The Exchange window through the real program: the File menu's "&Exchange
// Window" opens it, the keyboard expands a folder of the home folder, and
// closing it brings the virtual handheld back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <filesystem>

#include "exchange/exchange_document.h"
#include "exchange/items/xch_events.h"
#include "exchange/views/xch_frame.h"
#include "exchange/views/xch_qt_ui.h"
#include "exchange/views/xch_qt_window.h"
#include "exchange/views/xch_list_view.h"
#include "exchange/views/xch_tree_view.h"
#include "exchange/items/xch_selection.h"
#include "exchange/xch_state.h"
#include "exchange/xch_user_services.h"
#include "exchange/xtl_test_support.h"
#include "handheld_session.h"
#include "documents/flash_store.h"
#include "documents/mcs_block_scope.h"
#include "base/mcs_store.h"
#include "host/qt/host_startup.h"

namespace tl::test {
namespace {

class ExchangeWindowEndToEnd : public HandheldSession {
protected:
    ~ExchangeWindowEndToEnd() override {
        HostResetDesktop();
    }
};

TEST_F(ExchangeWindowEndToEnd, OpensFromTheFileMenuExpandsAFolderAndCloses) {
    const std::string home = HostSettingsFolder() + "/Home";
    std::filesystem::create_directories(home + "/Projects/Old");
    HostGlobals().homeFolder = home;
    HostRegisterDesktop();
    StartResizable();
    bool expanded = false;
    bool closed = false;
    bool aboutEnabled = false;
    std::vector<std::string> names;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* frame = dynamic_cast<CExchangeFrame*>(XchMainWidget());
        if (!frame || !frame->isVisible() || closed) return;
        CQXTreeView* tree = frame->View()->ComputerPane()->Tree();
        // Down to the home folder (after the Active Document folder), open
        // it, down to Projects, open it.
        tree->setFocus();
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Right}) {
            QTest::keyClick(tree, key);
            names.push_back(tree->TargetItem() ? tree->TargetItem()->GetDisplayName() : "-");
        }
        const CExchangeItemRef target = tree->TargetItem();
        expanded = target && target->GetDisplayName() == "Projects" &&
                   tree->isExpanded(tree->Model()->IndexOf(target.Get())) &&
                   tree->Model()->rowCount(tree->Model()->IndexOf(target.Get())) == 1;
        closed = true;
        // The Help menu's About item is the program's own, enabled.
        for (QAction* action : frame->menuBar()->actions()) {
            if (action->text() != "&Help" || !action->menu()) continue;
            emit action->menu()->aboutToShow();
            for (QAction* item : action->menu()->actions())
                if (item->text().startsWith("&About")) aboutEnabled = item->isEnabled();
        }
        // File > Close.
        QMenu* file = frame->menuBar()->findChildren<QMenu*>().value(0);
        ASSERT_NE(file, nullptr);
        for (QAction* action : file->actions())
            if (action->text() == "&Close") action->trigger();
    });
    Then([&] {
        QMenuBar* bar = Frame()->Widget()->findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        QMenu* file = nullptr;
        for (QAction* action : bar->actions())
            if (action->text() == "&File") file = action->menu();
        ASSERT_NE(file, nullptr);
        poll.start();
        // The menu's own mnemonic: E is "&Exchange Window".
        bar->setActiveAction(file->menuAction());
        QTest::keyClick(file, Qt::Key_E);
    });
    Then([&] { EXPECT_EQ(HostGetRunMode(), 0); });
    EXPECT_TRUE(Run());
    EXPECT_TRUE(expanded) << ::testing::PrintToString(names);
    EXPECT_TRUE(aboutEnabled);
    EXPECT_TRUE(closed);
}

// Add Virtual Tallimor on the home folder, twice: two empty documents that
// load, listed beside what was there.
TEST_F(ExchangeWindowEndToEnd, AddVirtualTallimorMakesTwoEmptyDocumentsInTheHomeFolder) {
    const std::string home = HostSettingsFolder() + "/Home";
    std::filesystem::create_directories(home);
    HostGlobals().homeFolder = home;
    HostRegisterDesktop();
    StartResizable();
    bool done = false;
    std::vector<std::string> listed;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* frame = dynamic_cast<CExchangeFrame*>(XchMainWidget());
        if (!frame || !frame->isVisible() || done) return;
        done = true;
        CQXTreeView* tree = frame->View()->ComputerPane()->Tree();
        CExchangeItemRef homeItem;
        for (const CExchangeItemRef& child : frame->Document().GetComputerRoot()->Children())
            if (child->GetPath() == home) homeItem = child;
        ASSERT_TRUE(homeItem);
        tree->setFocus();
        tree->setCurrentIndex(tree->Model()->IndexOf(homeItem.Get()));
        QApplication::processEvents();
        EXPECT_TRUE(frame->Document().Commands().Run(kXchCmdAddVirtualHandheld));
        EXPECT_TRUE(frame->Document().Commands().Run(kXchCmdAddVirtualHandheld));
        QApplication::processEvents();
        if (CQExchangeClientListView* list = frame->View()->ComputerPane()->List()) {
            for (int row = 0; row < list->Model()->rowCount(); ++row) {
                const std::string name = list->ItemAtRow(row)->GetName();
                if (name.rfind("New ", 0) == 0) listed.push_back(name);
            }
        }
        QMenu* file = frame->menuBar()->findChildren<QMenu*>().value(0);
        ASSERT_NE(file, nullptr);
        for (QAction* action : file->actions())
            if (action->text() == "&Close") action->trigger();
    });
    Then([&] {
        poll.start();
        QMenuBar* bar = Frame()->Widget()->findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        for (QAction* action : bar->actions()) {
            if (action->text() != "&File") continue;
            bar->setActiveAction(action);
            QTest::keyClick(action->menu(), Qt::Key_E);
        }
    });
    Then([&] { EXPECT_EQ(HostGetRunMode(), 0); });
    EXPECT_TRUE(Run());
    ASSERT_TRUE(done);
    EXPECT_EQ(listed, (std::vector<std::string>{"New Virtual Tallimor.vtl", "New Virtual Tallimor-1.vtl"}));
    for (const char* name : {"New Virtual Tallimor.vtl", "New Virtual Tallimor-1.vtl"}) {
        const std::string path = home + "/" + name;
        McsBlockScope keep(McsGetStoreBlock());
        CFlashStore loaded;
        EXPECT_EQ(loaded.Load(path.c_str()), 1) << name;
        // Only the empty main folder.
        EXPECT_EQ(loaded.EntryCount(), 1u) << name;
        loaded.Clear();
    }
}

// The open-file dialog answered with one file.
class OneFileChooser final : public FileChooser {
public:
    explicit OneFileChooser(std::string path) : path_(std::move(path)) {}
    std::optional<std::string> ChooseHomeFolder(const std::string&) override { return std::nullopt; }
    std::optional<std::string> ChooseOpenFile(const XchOpenFileRequest&) override { return path_; }

private:
    std::string path_;
};

// Add Virtual Tallimor in the home folder, then Import of an exported-data
// file into the running handheld: the new document is listed, the variable
// is in main memory, and the LCD still shows the frame buffer.
TEST_F(ExchangeWindowEndToEnd, AddVirtualTallimorThenImportIntoTheRunningHandheld) {
    const std::string home = HostSettingsFolder() + "/Home";
    std::filesystem::create_directories(home);
    XtlParts parts;
    parts.name = "imported";
    // A program's three header words: the document saves it when the window closes.
    parts.data = std::vector<std::uint8_t>(12, 0);
    parts.header = VariableHeader("main", "imported", 12, 71);
    PutFile(home + "/imported.xtl", EncodeXtl(parts));
    HostGlobals().homeFolder = home;
    HostRegisterDesktop();
    OneFileChooser chooser(home + "/imported.xtl");
    StartResizable();
    bool done = false;
    bool listed = false;
    int found = -1;  // the variable's type in main memory; -1: none
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* frame = dynamic_cast<CExchangeFrame*>(XchMainWidget());
        if (!frame || !frame->isVisible() || done) return;
        done = true;
        CQExchangeDocument& document = frame->Document();
        CQXTreeView* tree = frame->View()->ComputerPane()->Tree();
        CExchangeItemRef homeItem;
        for (const CExchangeItemRef& child : document.GetComputerRoot()->Children())
            if (child->GetPath() == home) homeItem = child;
        ASSERT_TRUE(homeItem);
        tree->setFocus();
        tree->setCurrentIndex(tree->Model()->IndexOf(homeItem.Get()));
        QApplication::processEvents();
        EXPECT_TRUE(document.Commands().Run(kXchCmdAddVirtualHandheld));
        QApplication::processEvents();
        if (CQExchangeClientListView* list = frame->View()->ComputerPane()->List())
            for (int row = 0; row < list->Model()->rowCount(); ++row)
                listed = listed || list->ItemAtRow(row)->GetName() == "New Virtual Tallimor.vtl";
        // Import on the running handheld, as its context menu would.
        const CExchangeItemRef running = document.ActiveDocumentRoot();
        CSelectionTracker menu(running);
        menu.SetCurrent(running);
        document.SetOverrideTracker(&menu);
        XchSetFileChooser(&chooser);
        EXPECT_TRUE(document.Commands().Run(kXchCmdImport));
        XchSetFileChooser(nullptr);
        document.SetOverrideTracker(nullptr);
        {
            McsBlockScope keep(McsGetStoreBlock());
            std::uint8_t type = 0xFF;
            found = McsFindVar("main", "imported", &type, nullptr, nullptr, nullptr) == 0 ? type : -1;
        }
        QMenu* file = frame->menuBar()->findChildren<QMenu*>().value(0);
        ASSERT_NE(file, nullptr);
        for (QAction* action : file->actions())
            if (action->text() == "&Close") action->trigger();
    });
    Then([&] {
        poll.start();
        QMenuBar* bar = Frame()->Widget()->findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        for (QAction* action : bar->actions()) {
            if (action->text() != "&File") continue;
            bar->setActiveAction(action);
            QTest::keyClick(action->menu(), Qt::Key_E);
        }
    });
    bool kept = false;
    Then([&] {
        EXPECT_EQ(HostGetRunMode(), 0);
        EXPECT_TRUE(ViewsShowFrameBuffer());
        // The window's change to the running document outlives the window.
        McsBlockScope keep(McsGetStoreBlock());
        kept = McsFindVar("main", "imported", nullptr, nullptr, nullptr, nullptr) == 0;
    });
    EXPECT_TRUE(Run());
    ASSERT_TRUE(done);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(listed);
    EXPECT_EQ(found, 71);  // the type written in the file
}

}  // namespace
}  // namespace tl::test
