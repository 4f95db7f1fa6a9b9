// The Exchange window under the offscreen platform: pane widths and the
// handhelds toggle, devices arriving and going, closing, the trees' delayed
// activation, collapse and menus, the Active Document ticks, and the lists'
// menus and order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMenu>
#include <QScrollBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <thread>

#include "base/host_bridge.h"
#include "exchange/items/xch_events.h"
#include "exchange/tree_test_support.h"
#include "exchange/views/xch_frame.h"
#include "exchange/views/xch_list_view.h"
#include "exchange/views/xch_pane_layout.h"
#include "exchange/views/xch_qt_ui.h"
#include "exchange/views/views_fixture.h"
#include "exchange/views/xch_tree_view.h"
#include "exchange/views/xch_usb_device_watch.h"
#include "platform/link_transport.h"
#include "exchange/xch_menu_tables.h"
#include "documents/settings_store.h"

namespace tl::test {
namespace {

// Devices a test plugs in and pulls out.
class SimulatedDeviceWatch final : public DeviceWatch {
public:
    std::vector<Device> Present() override { return present; }
    void Release(std::uint32_t notification) override { released.push_back(notification); }
    std::vector<Device> present;
    std::vector<std::uint32_t> released;
};

// A clock the test steps: each timer waits until the test fires it.
struct FakeOneShot final : XchOneShot {
    void Start(int ms, std::function<void()> fire) override {
        delay = ms;
        pending = std::move(fire);
    }
    void Stop() override { pending = {}; }
    bool Active() const override { return bool(pending); }
    void Fire() {
        auto fire = std::move(pending);
        pending = {};
        if (fire) fire();
    }
    int delay = 0;
    std::function<void()> pending;
};

class WindowTest : public TreeFixture {
protected:
    void SetUp() override {
        TreeFixture::SetUp();
        XchSetUi(&ui);
        XchSetDeviceWatchMaker([this] {
            auto made = std::make_unique<SimulatedDeviceWatch>();
            made->present = present;
            watch = made.get();
            return made;
        });
        XchSetOneShotMaker([this] {
            auto made = std::make_unique<FakeOneShot>();
            timers.push_back(made.get());
            return made;
        });
        MakeFolder("Home");
        HostGlobals().homeFolder = Path("Home");
        HostSetRunMode(1);
    }
    void TearDown() override {
        frame.reset();
        XchSetHostCommands({});
        XchSetDeviceWatchMaker({});
        XchSetOneShotMaker({});
        TreeFixture::TearDown();
    }
    CExchangeFrame& Open() {
        frame = std::make_unique<CExchangeFrame>();
        frame->resize(800, 600);
        frame->show();
        QApplication::processEvents();
        return *frame;
    }
    int HandheldsWidth() { return frame->View()->HandheldsPane()->width(); }
    int ViewWidth() { return frame->View()->width(); }
    CExchangeItemRef FolderNamed(const CExchangeItemRef& parent, const std::string& name) {
        for (const CExchangeItemRef& child : parent->Children())
            if (child->GetDisplayName() == name) return child;
        return {};
    }

    std::vector<DeviceWatch::Device> present;
    SimulatedDeviceWatch* watch = nullptr;
    std::vector<FakeOneShot*> timers;
    std::unique_ptr<CExchangeFrame> frame;
};

TEST(PaneLayoutTest, TheHandheldsPaneIsHalfTheWidthWhenShownOrOnline) {
    EXPECT_EQ(LayoutPanes(800, 0, 0), (XchColumnWidths{0, 800, 0, 20}));
    EXPECT_EQ(LayoutPanes(801, 1, 0), (XchColumnWidths{400, 401, 0, 20}));
    EXPECT_EQ(LayoutPanes(800, 0, 2), (XchColumnWidths{400, 400, 0, 20}));
    // Narrower than 20 the right column still gets its 20.
    EXPECT_EQ(LayoutPanes(10, 0, 0).right, 20);
    EXPECT_EQ(LayoutPanes(10, 1, 0), (XchColumnWidths{5, 20, 0, 20}));
    EXPECT_EQ(LayoutClientColumns(101), (XchColumnWidths{40, 60, 0, 20}));
}

TEST_F(WindowTest, TheToggleShowsTheHandheldsUnlessADeviceForcesThemOpen) {
    Open();
    EXPECT_EQ(HandheldsWidth(), 0);
    QAction* toggle = frame->ToolbarAction(kXchCmdToggleHandhelds);
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isEnabled());
    EXPECT_FALSE(toggle->isChecked());
    toggle->trigger();
    EXPECT_NEAR(HandheldsWidth(), ViewWidth() / 2, 4);
    EXPECT_TRUE(toggle->isChecked());
    toggle->trigger();
    EXPECT_EQ(HandheldsWidth(), 0);

    // A device forces the pane open and the toggle pressed and disabled.
    watch->onArrival({7, 70, "dev7"});
    QApplication::processEvents();
    EXPECT_EQ(frame->Document().OnlineCount(), 1);
    EXPECT_NEAR(HandheldsWidth(), ViewWidth() / 2, 4);
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_FALSE(toggle->isEnabled());
    frame->RouteCommand(kXchCmdToggleHandhelds);
    EXPECT_NEAR(HandheldsWidth(), ViewWidth() / 2, 4);
    // When it goes the user's choice (hidden) returns.
    watch->onRemoval(7);
    QApplication::processEvents();
    EXPECT_EQ(frame->Document().OnlineCount(), 0);
    EXPECT_EQ(HandheldsWidth(), 0);
    EXPECT_TRUE(toggle->isEnabled());
    EXPECT_EQ(watch->released, (std::vector<std::uint32_t>{70}));
}

// The Help menu is the host's: its commands go to what the host registered,
// with the host's states, and stay disabled while nothing is registered.
TEST_F(WindowTest, TheHelpMenuComesLastAndRunsTheHostsCommands) {
    Open();
    const QList<QAction*> tops = frame->menuBar()->actions();
    ASSERT_FALSE(tops.isEmpty());
    EXPECT_EQ(tops.back()->text(), QStringLiteral("&Help"));
    QMenu* help = tops.back()->menu();
    ASSERT_NE(help, nullptr);
    std::vector<int> ids;
    for (QAction* action : help->actions()) ids.push_back(action->isSeparator() ? 0 : action->data().toInt());
    EXPECT_EQ(ids, (std::vector<int>{kXchCmdSearchManual, kXchCmdSearchManagerManual, kXchCmdLicense, 0,
                                     kXchCmdAbout}));

    emit help->aboutToShow();
    for (QAction* action : help->actions())
        if (!action->isSeparator()) EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    frame->RouteCommand(kXchCmdAbout);

    std::vector<int> ran;
    XchSetHostCommands({[&ran](int id) { ran.push_back(id); },
                        [](int id) {
                            XchCommandState state;
                            state.enabled = id != kXchCmdLicense;
                            return state;
                        }});
    emit help->aboutToShow();
    EXPECT_TRUE(help->actions()[0]->isEnabled());
    EXPECT_FALSE(help->actions()[2]->isEnabled());
    help->actions()[4]->trigger();
    frame->RouteCommand(kXchCmdLicense);
    frame->RouteCommand(kXchCmdSearchManual);
    EXPECT_EQ(ran, (std::vector<int>{kXchCmdAbout, kXchCmdSearchManual}));
}

// The status bar has no panes of its own: a command's prompt covers the idle
// text while the pointer is on the command, and the idle text comes back.
TEST_F(WindowTest, TheStatusBarShowsAPromptThenTheIdleTextAgain) {
    Open();
    QStatusBar* bar = frame->statusBar();
    const QList<QLabel*> labels = bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(labels.size(), 1);
    QLabel* idle = labels.front();
    EXPECT_EQ(idle->text(), QStringLiteral("Ready"));
    EXPECT_TRUE(idle->isVisible());

    for (int round = 0; round < 2; ++round) {
        QStatusTipEvent prompt(QStringLiteral("Copy the selection"));
        QApplication::sendEvent(frame->View()->ComputerPane()->Tree(), &prompt);
        EXPECT_EQ(bar->currentMessage(), QStringLiteral("Copy the selection"));
        EXPECT_FALSE(idle->isVisible());
        QStatusTipEvent gone{QString()};
        QApplication::sendEvent(frame->View()->ComputerPane()->Tree(), &gone);
        EXPECT_TRUE(bar->currentMessage().isEmpty());
        EXPECT_TRUE(idle->isVisible());
    }
}

// The toolbar is one band across the top with its gripper always shown: it
// moves within the top area but neither floats nor docks elsewhere.
TEST_F(WindowTest, TheToolbarIsABandWithAGripperAcrossTheTop) {
    Open();
    QToolBar* band = frame->Toolbar();
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(frame->toolBarArea(band), Qt::TopToolBarArea);
    EXPECT_EQ(band->allowedAreas(), Qt::TopToolBarArea);
    EXPECT_TRUE(band->isMovable());
    EXPECT_FALSE(band->isFloatable());
    const int gripper = band->style()->pixelMetric(QStyle::PM_ToolBarHandleExtent, nullptr, band);
    ASSERT_GT(gripper, 0);
    EXPECT_GE(band->widgetForAction(frame->ToolbarAction(kXchCmdCopy))->x(), gripper);
    EXPECT_EQ(frame->ToolbarAction(kXchCmdToggleHandhelds)->toolTip(), QStringLiteral("Toggle the Tallimors view."));
}

TEST_F(WindowTest, DevicesPresentAtStartAreOpenedAndClosingDisconnectsThem) {
    present = {{1, 10, "dev1"}, {2, 20, "dev2"}};
    frame = std::make_unique<CExchangeFrame>();
    // Both are there before the window shows.
    EXPECT_EQ(frame->Document().DeviceCount(), 2u);
    EXPECT_EQ(frame->Document().OnlineCount(), 2);
    frame->show();
    QApplication::processEvents();
    ui.shown.clear();
    frame->close();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Disconnecting Tallimors");
    EXPECT_EQ(handhelds["dev1"].session->disconnectCalls, 1);
    EXPECT_EQ(handhelds["dev2"].session->disconnectCalls, 1);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(HostGetRunMode(), 0);
}

TEST_F(WindowTest, WithoutAHandheldThePaneSaysSoAndWhereItsIdsGo) {
    Open();
    frame->RouteCommand(kXchCmdToggleHandhelds);
    QApplication::processEvents();
    auto* note = frame->findChild<QLabel*>("noHandheldNote");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().contains("No handheld connected")) << note->text().toStdString();
    EXPECT_TRUE(note->text().contains("UsbVendorId")) << note->text().toStdString();
    EXPECT_TRUE(note->text().contains(QString::fromStdString(HostIniPath(kSettingsFile)))) << note->text().toStdString();
    frame.reset();
    // With the ids set the note only says where a handheld will show.
    CSettingsInt(kSettingsFile, "Link", "UsbVendorId", 0).Set(0x1234);
    CSettingsInt(kSettingsFile, "Link", "UsbProductId", 0).Set(0x5678);
    Open();
    note = frame->findChild<QLabel*>("noHandheldNote");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->text().contains("No handheld connected"));
    EXPECT_FALSE(note->text().contains("UsbVendorId"));
    frame.reset();
    // A handheld in the list: no note.
    present = {{1, 10, "dev1"}};
    Open();
    EXPECT_FALSE(frame->findChild<QLabel*>("noHandheldNote")->isVisible());
}

// The pane's "see the README" is the file itself where the install rules put
// it beside the program; a program in its build folder has none there.
TEST_F(WindowTest, TheInstalledReadmeIsFoundFromTheProgramsFolder) {
    const QString prefix = QString::fromStdString(Path("prefix"));
    ASSERT_TRUE(QDir().mkpath(prefix + "/bin"));
    EXPECT_EQ(XchInstalledReadme(prefix + "/bin"), QString());
    ASSERT_TRUE(QDir().mkpath(prefix + "/share/doc/tallimor-manager"));
    QFile readme(prefix + "/share/doc/tallimor-manager/README.md");
    ASSERT_TRUE(readme.open(QIODevice::WriteOnly));
    readme.close();
    EXPECT_EQ(XchInstalledReadme(prefix + "/bin"), prefix + "/share/doc/tallimor-manager/README.md");
}

class TreeWalkTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        for (int i = 0; i < 10; ++i) MakeFolder("Home/F" + std::to_string(i) + "/Sub");
        Open();
        pane = frame->View()->ComputerPane();
        tree = pane->Tree();
        home = FolderNamed(frame->Document().GetComputerRoot(), "Home");
        ASSERT_TRUE(home);
        const QModelIndex homeIndex = tree->Model()->IndexOf(home.Get());
        tree->expand(homeIndex);
        QApplication::processEvents();
        ASSERT_EQ(tree->Model()->rowCount(homeIndex), 10);
        tree->setFocus();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(homeIndex).center());
        ASSERT_EQ(Shown(), home.Get());
    }
    void TearDown() override {
        // Items go before the window's document.
        home.Release();
        WindowTest::TearDown();
    }
    CExchangeItem* Shown() { return pane->List() ? pane->List()->Folder().Get() : nullptr; }
    CExchangeItemRef Folder(int i) { return FolderNamed(home, "F" + std::to_string(i)); }

    CExchangeClientView* pane = nullptr;
    CQXTreeView* tree = nullptr;
    CExchangeItemRef home;
};

TEST_F(TreeWalkTest, HoldingDownActivatesOnlyWhereTheKeyIsReleased) {
    // Each pane made one tree timer; the Computer pane's is the last.
    FakeOneShot* timer = timers.back();
    for (int i = 0; i < 10; ++i) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, {}, QString(), i > 0);
        QApplication::sendEvent(tree, &down);
    }
    EXPECT_EQ(Shown(), home.Get());
    EXPECT_EQ(tree->TargetItem().Get(), Folder(9).Get());
    EXPECT_FALSE(timer->Active());
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, {});
    QApplication::sendEvent(tree, &release);
    EXPECT_EQ(timer->delay, 500);
    EXPECT_EQ(Shown(), home.Get());
    timer->Fire();
    EXPECT_EQ(Shown(), Folder(9).Get());

    // A press of the mouse activates at once.
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, {});
    QApplication::sendEvent(tree, &up);
    const QModelIndex third = tree->Model()->IndexOf(Folder(2).Get());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(third).center());
    EXPECT_EQ(Shown(), Folder(2).Get());
    EXPECT_FALSE(tree->PendingActivation());
}

TEST_F(TreeWalkTest, CollapsingAFolderAroundTheSelectionSelectsTheFolder) {
    const QModelIndex folder = tree->Model()->IndexOf(Folder(3).Get());
    tree->expand(folder);
    QApplication::processEvents();
    const CExchangeItemRef sub = FolderNamed(Folder(3), "Sub");
    ASSERT_TRUE(sub);
    tree->setCurrentIndex(tree->Model()->IndexOf(sub.Get()));
    EXPECT_EQ(Shown(), sub.Get());
    tree->collapse(folder);
    EXPECT_EQ(tree->TargetItem().Get(), Folder(3).Get());
    EXPECT_EQ(Shown(), Folder(3).Get());
}

TEST_F(TreeWalkTest, ADragRestingOnAFolderOpensItAfterTwoSeconds) {
    const QModelIndex folder = tree->Model()->IndexOf(Folder(4).Get());
    ASSERT_FALSE(tree->isExpanded(folder));
    tree->HoverExpandLater(folder);
    FakeOneShot* hover = timers.back();
    EXPECT_EQ(hover->delay, 2000);
    EXPECT_FALSE(tree->isExpanded(folder));
    hover->Fire();
    EXPECT_TRUE(tree->isExpanded(folder));
    EXPECT_EQ(tree->Model()->rowCount(folder), 1);
}

TEST_F(TreeWalkTest, RightClickingEmptySpaceShowsNoMenu) {
    std::vector<std::vector<int>> menus;
    tree->trackMenu = [&](QMenu& menu, const QPoint&) {
        std::vector<int> ids;
        for (QAction* action : menu.actions()) ids.push_back(action->data().toInt());
        menus.push_back(ids);
        return 0;
    };
    const QPoint empty(5, tree->viewport()->height() - 3);
    ASSERT_FALSE(tree->indexAt(empty).isValid());
    QContextMenuEvent onEmpty(QContextMenuEvent::Mouse, empty, tree->viewport()->mapToGlobal(empty));
    QApplication::sendEvent(tree->viewport(), &onEmpty);
    EXPECT_TRUE(menus.empty());
    // On a folder its menu shows, Open reading Expand.
    const QRect row = tree->visualRect(tree->Model()->IndexOf(Folder(1).Get()));
    QContextMenuEvent onRow(QContextMenuEvent::Mouse, row.center(), tree->viewport()->mapToGlobal(row.center()));
    QApplication::sendEvent(tree->viewport(), &onRow);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].front(), kXchCmdOpen);
    EXPECT_EQ(tree->OpenState().text, "&Expand");
}

class ActiveTreeTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        prepare = [](const std::string& key, FakeHandheld& h) {
            if (key != "open document") return;
            h.mainMemory->AddFolder("main");
            h.mainMemory->AddVariable("main\\a", {1}, {2});
        };
        SetLastDocument(Path("Home/Running.vtl"));
        tree = std::make_unique<ActiveDocumentCQXTreeView>(&document, document.ActiveDocumentRoot());
        const CExchangeItemRef root = document.ActiveDocumentRoot();
        otherData = FolderNamed(root, "Other Data");
        ASSERT_TRUE(otherData);
        tree->expand(tree->Model()->IndexOf(otherData.Get()));
        main = FolderNamed(otherData, "main");
        ASSERT_TRUE(main);
        tree->expand(tree->Model()->IndexOf(main.Get()));
        a = FolderNamed(main, "a");
        ASSERT_TRUE(a);
    }
    void TearDown() override {
        tree.reset();
        WindowTest::TearDown();
    }
    bool Tick(const CExchangeItemRef& item, bool on) {
        return tree->Model()->setData(tree->Model()->IndexOf(item.Get()), on ? Qt::Checked : Qt::Unchecked,
                                      Qt::CheckStateRole);
    }

    std::unique_ptr<ActiveDocumentCQXTreeView> tree;
    CExchangeItemRef otherData, main, a;
};

TEST_F(ActiveTreeTest, AFolderTickedAfterItsVariableStandsAloneAndGoesOnceToAConnectingHandheld) {
    EXPECT_TRUE(Tick(a, true));
    EXPECT_TRUE(Tick(main, true));
    ASSERT_EQ(tree->Ticked().Items().size(), 1u);
    EXPECT_EQ(tree->Ticked().Items()[0].Get(), main.Get());
    EXPECT_EQ(tree->Model()->CheckState(a.Get()), Qt::Checked);
    // The box of a child under a ticked folder does nothing.
    EXPECT_FALSE(Tick(a, false));

    document.AddRealHandheld(1, 10, "dev1");
    FakeBackend& received = *handhelds["dev1"].mainMemory;
    EXPECT_EQ(received.createdFolders, (std::vector<std::string>{"main"}));
    ASSERT_EQ(received.writes.size(), 1u);
    EXPECT_EQ(received.writes[0].name, "a");
    EXPECT_EQ(handhelds["dev1"].session->disconnectCalls, 1);

    // Unticking the folder unticks what is below it.
    EXPECT_TRUE(Tick(main, false));
    EXPECT_EQ(tree->Model()->CheckState(a.Get()), Qt::Unchecked);
    EXPECT_TRUE(tree->Ticked().IsEmpty());
}

TEST_F(ActiveTreeTest, WithNothingTickedAConnectingHandheldStaysConnected) {
    document.AddRealHandheld(1, 10, "dev1");
    EXPECT_EQ(handhelds["dev1"].session->disconnectCalls, 0);
    EXPECT_TRUE(handhelds["dev1"].mainMemory->writes.empty());
}

// A transport whose one connected handheld the test sets.
struct PlugTransport final : LinkTransport {
    std::optional<std::string> Enumerate() override { return path; }
    LinkDeviceHandle Open(const std::string&) override { return nullptr; }
    std::optional<std::string> path;
};

TEST(UsbDeviceWatchTest, APathThatAppearsArrivesAndOneThatGoesIsRemoved) {
    auto transport = std::make_shared<PlugTransport>();
    transport->path = "usb:1";
    CUsbDeviceWatch watch([transport] { return transport; }, 60000);
    const auto present = watch.Present();
    ASSERT_EQ(present.size(), 1u);
    EXPECT_EQ(present[0].path, "usb:1");
    std::vector<std::string> seen;
    watch.onArrival = [&](const DeviceWatch::Device& d) { seen.push_back("+" + d.path); };
    watch.onRemoval = [&](std::uint32_t handle) {
        seen.push_back("-" + std::to_string(handle));
    };
    watch.Poll();  // the one present at the start is no news
    transport->path.reset();
    watch.Poll();
    transport->path = "usb:2";
    watch.Poll();
    watch.Poll();
    EXPECT_EQ(seen, (std::vector<std::string>{"-" + std::to_string(present[0].handle), "+usb:2"}));
}

TEST(UsbDeviceWatchTest, TheSystemsWordOfAChangeMakesItLookAndAHeldChangeWaitsForTheHoldToEnd) {
    auto transport = std::make_shared<PlugTransport>();
    std::function<void()> changed;
    bool unsubscribed = false;
    {
        CUsbDeviceWatch watch([transport] { return transport; }, 1000, [&](std::function<void()> call) {
            changed = std::move(call);
            return std::shared_ptr<void>(new int(0), [&unsubscribed](void* token) {
                delete static_cast<int*>(token);
                unsubscribed = true;
            });
        });
        // Told of changes, it polls only now and then.
        EXPECT_EQ(watch.PollInterval(), 10000);
        std::vector<std::string> seen;
        watch.onArrival = [&](const DeviceWatch::Device& d) { seen.push_back(d.path); };
        transport->path = "usb:1";
        // The word comes on the system's thread; the look runs on this one.
        std::thread(changed).join();
        EXPECT_TRUE(seen.empty());
        QApplication::processEvents();
        EXPECT_EQ(seen, std::vector<std::string>{"usb:1"});
        transport->path = "usb:2";
        {
            XchDeviceChangeHold hold;
            changed();
            QApplication::processEvents();
            EXPECT_EQ(seen.size(), 1u);
        }
        QEventLoop loop;
        QTimer::singleShot(300, &loop, &QEventLoop::quit);
        loop.exec();
        EXPECT_EQ(seen, (std::vector<std::string>{"usb:1", "usb:2"}));
    }
    EXPECT_TRUE(unsubscribed);
    // Where the system cannot tell, the watch polls every second.
    CUsbDeviceWatch polling([transport] { return transport; }, 1000,
                            [](std::function<void()>) { return std::shared_ptr<void>(); });
    EXPECT_EQ(polling.PollInterval(), 1000);
}

TEST(ListMenuTest, TheFolderMenuLosesTheRowCommandsAndStraySeparators) {
    const auto ids = [](const XchMenuEntries& entries) {
        std::vector<int> out;
        for (const XchMenuEntry& e : entries) out.push_back(e.id);
        return out;
    };
    struct Case {
        int menu;
        std::vector<int> expected;
    } cases[] = {
        {242, {32772, 0, 57637}},
        {198, {57637}},
        {197, {57637, 0, 33040, 0, 32881, 32880}},
        {255, {32772, 33028, 0, 33040, 0, 57637}},
        {199, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ids(XchPruneFolderMenu(XchContextMenu(c.menu))), c.expected) << c.menu;
    // A handheld folder's tree menu starts after Open.
    EXPECT_EQ(ids(XchPruneTreeMenu(XchContextMenu(198), kXchKindHandheldFolder)).front(), 57634);
    EXPECT_EQ(ids(XchPruneTreeMenu(XchContextMenu(198), kXchKindPcFolder)).front(), 32882);
}

TEST_F(WindowTest, ARenamedRowIsSortedAgainAndStaysInView) {
    for (int i = 0; i < 60; ++i) MakeFile("Home/n" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".xtl");
    Open();
    CExchangeClientView* pane = frame->View()->ComputerPane();
    const CExchangeItemRef home = FolderNamed(frame->Document().GetComputerRoot(), "Home");
    pane->Tree()->setCurrentIndex(pane->Tree()->Model()->IndexOf(home.Get()));
    CQExchangeClientListView* list = pane->List();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Model()->rowCount(), 60);
    const CExchangeItemRef first = list->ItemAtRow(0);
    first->SetDisplayName("zz last");
    first->Notify(kXchEventChanged);
    EXPECT_EQ(list->Model()->RowOf(first.Get()), 59);
    QApplication::processEvents();
    const QRect row = list->visualRect(list->Model()->index(59, 0));
    EXPECT_TRUE(list->viewport()->rect().intersects(row));

    // The toolbar follows the list's selection.
    frame->Document().Commands().SetHandler(kXchCmdCopy, [] {});
    CQExchangeDocument* document = &frame->Document();
    document->Commands().SetUpdate(kXchCmdCopy, [document](XchCommandState& state) {
        const CExchangeItemRef item = document->CurrentItem();
        state.enabled = item && item->GetKind() == kXchKindXtlFile;
    });
    list->setFocus();
    list->clearSelection();
    EXPECT_FALSE(frame->ToolbarAction(kXchCmdCopy)->isEnabled());
    list->setCurrentIndex(list->Model()->index(3, 0));
    EXPECT_TRUE(frame->ToolbarAction(kXchCmdCopy)->isEnabled());

    // Select All puts every row into the tracker.
    list->SelectAllRows();
    EXPECT_EQ(list->Selection().Selected().size(), 60u);
    // The background menu has no row commands.
    std::vector<int> shown;
    list->trackMenu = [&](QMenu& menu, const QPoint&) {
        for (QAction* action : menu.actions()) shown.push_back(action->data().toInt());
        return 0;
    };
    list->clearSelection();
    EXPECT_TRUE(list->ShowContextMenu(list->Folder(), {}));
    for (int id : {kXchCmdOpen, kXchCmdActivate, kXchCmdCopy, kXchCmdDelete, kXchCmdRename})
        EXPECT_EQ(std::count(shown.begin(), shown.end(), id), 0) << id;
}

TEST_F(WindowTest, ANameWiderThanItsColumnEndsInTheTruncationGlyph) {
    MakeFile("Home/abcdefghijklmnopqrstuvwxyz.xtl");
    Open();
    CExchangeClientView* pane = frame->View()->ComputerPane();
    const CExchangeItemRef home = FolderNamed(frame->Document().GetComputerRoot(), "Home");
    pane->Tree()->setCurrentIndex(pane->Tree()->Model()->IndexOf(home.Get()));
    CQExchangeClientListView* list = pane->List();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Model()->rowCount(), 1);
    list->setColumnWidth(0, 90);
    QApplication::processEvents();
    const QImage shot = list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect cell = list->visualRect(list->Model()->index(0, 0));
    const auto ink = [&](int x, int y) { return shot.pixel(x, y) == qRgb(0, 0, 0); };
    // The name's last ink in its cell is the truncation glyph's.
    int right = -1;
    for (int x = cell.left(); x <= cell.right(); ++x)
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            if (ink(x, y)) right = x;
    ASSERT_GE(right, cell.left());
    const auto glyph = FontInk(CGlyphCache::kTruncationChar);
    const int w = static_cast<int>(glyph[0].size());
    const int h = static_cast<int>(glyph.size());
    int lastInkColumn = w - 1;
    while (lastInkColumn > 0 && std::none_of(glyph.begin(), glyph.end(), [&](const auto& r) { return r[lastInkColumn]; }))
        --lastInkColumn;
    const int left = right - lastInkColumn;
    bool found = false;
    for (int top = cell.top(); top + h <= cell.bottom() + 1 && !found; ++top) {
        bool same = true;
        for (int y = 0; y < h && same; ++y)
            for (int x = 0; x < w && same; ++x) same = ink(left + x, top + y) == (glyph[y][x] != 0);
        found = same;
    }
    EXPECT_TRUE(found);
}

// The window as the offscreen platform draws it, the handhelds pane shown and
// the home folder's list open, against tests/data/exchange/window.png (a
// missing or differing golden leaves the actual picture under the build
// folder's tests/output/exchange).
TEST_F(WindowTest, TheWindowLooksAsItsGolden) {
    MakeFolder("Home/Algebra");
    MakeFolder("Home/Geometry");
    MakeFile("Home/quadratic.xtl");
    MakeFile("Home/Notebook.vtl");
    // The ids set: the note under the handhelds names no temporary path.
    CSettingsInt(kSettingsFile, "Link", "UsbVendorId", 0).Set(0x1234);
    CSettingsInt(kSettingsFile, "Link", "UsbProductId", 0).Set(0x5678);
    Open();
    frame->RouteCommand(kXchCmdToggleHandhelds);
    CQXTreeView* tree = frame->View()->ComputerPane()->Tree();
    const CExchangeItemRef home = FolderNamed(frame->Document().GetComputerRoot(), "Home");
    tree->setCurrentIndex(tree->Model()->IndexOf(home.Get()));
    QApplication::processEvents();
    const QImage shot = frame->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const std::string golden = std::string(TL_TEST_DATA_DIR) + "/exchange/window.png";
    const QImage expected = QImage(QString::fromStdString(golden)).convertToFormat(QImage::Format_RGB32);
    if (expected != shot) {
        const std::string actual = std::string(TL_TEST_OUTPUT_DIR) + "/exchange/window.actual.png";
        std::filesystem::create_directories(std::string(TL_TEST_OUTPUT_DIR) + "/exchange");
        shot.save(QString::fromStdString(actual));
        ADD_FAILURE() << "the window differs from " << golden << "; see " << actual;
    }
}

}  // namespace
}  // namespace tl::test
