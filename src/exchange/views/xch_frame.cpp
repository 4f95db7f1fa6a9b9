#include "exchange/views/xch_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QEventLoop>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "base/host_bridge.h"
#include "exchange/items/xch_events.h"
#include "exchange/views/xch_icons.h"
#include "exchange/views/xch_list_view.h"
#include "exchange/views/xch_pane_layout.h"
#include "exchange/views/xch_qt_window.h"
#include "exchange/views/xch_tree_view.h"
#include "exchange/views/xch_view_support.h"
#include "exchange/xch_home_folder.h"
#include "exchange/xch_menu_tables.h"
#include "documents/settings_store.h"

namespace tl {

// ---- One pane ----

CExchangeClientView::CExchangeClientView(CQExchangeDocument* document, CExchangeItemRef root, bool pathColumn,
                                         QWidget* parent)
    : QSplitter(Qt::Horizontal, parent), document_(document), listeners_(this) {
    setChildrenCollapsible(false);
    // Subscribed before the tree activates its root, so the first list comes
    // from that activation.
    listeners_.Subscribe(root, kXchEventBeforeRefresh, &CExchangeClientView::ShowItemContents);
    // Made without a parent: the splitter takes in what it is handed, and a
    // child it already holds cannot replace its sibling.
    list_ = new CQExchangeClientListView(document, root, pathColumn);
    list_->setMinimumWidth(20);
    addWidget(new QWidget);
    addWidget(list_);
    tree_ = new CQXTreeView(document, root);
    tree_->onSelectionChanged = [this] {
        if (onSelectionChanged) onSelectionChanged();
    };
    delete replaceWidget(0, tree_);
}

void CExchangeClientView::SetNote(QWidget* note) {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const QList<int> widths = sizes();
    replaceWidget(0, column);
    layout->addWidget(tree_, 1);
    layout->addWidget(note);
    setSizes(widths);
}

CExchangeClientView::~CExchangeClientView() {
    // The panes go after this object: they call back into it no more.
    tree_->onSelectionChanged = {};
    if (list_) list_->onSelectionChanged = {};
    // A replaced pane still waiting for the event loop must not outlive the
    // document it tells of its going.
    for (const QPointer<QWidget>& pane : retired_) delete pane.data();
}

void CExchangeClientView::ShowItemContents(CExchangeItemRef item) {
    QWidget* old = widget(1);
    CQExchangeClientListView* list = nullptr;
    QWidget* pane = nullptr;
    if (item->GetListViewClass() != XchListView::kNone) {
        list = new CQExchangeClientListView(document_, item, false);
        list->onActivate = [list] { list->setFocus(); };
        list->onSelectionChanged = [this] {
            if (onSelectionChanged) onSelectionChanged();
        };
        pane = list;
    } else {
        pane = new QWidget;
    }
    pane->setMinimumWidth(20);
    const QList<int> widths = sizes();
    replaceWidget(1, pane);
    setSizes(widths);
    list_ = list;
    // The old list may be the one whose command got here.
    if (auto* oldList = dynamic_cast<CQExchangeClientListView*>(old)) oldList->onSelectionChanged = {};
    if (old) {
        old->hide();
        old->deleteLater();
        std::erase_if(retired_, [](const QPointer<QWidget>& pane) { return pane.isNull(); });
        retired_.push_back(old);
    }
}

void CExchangeClientView::resizeEvent(QResizeEvent* event) {
    QSplitter::resizeEvent(event);
    if (width() == 0 || height() == 0) return;
    const XchColumnWidths columns = LayoutClientColumns(width());
    setSizes({columns.left, columns.right});
}

// ---- The window's view ----

CQExchangeView::CQExchangeView(CQExchangeDocument* document, QWidget* parent)
    : QWidget(parent), document_(document), splitter_(new QSplitter(Qt::Horizontal, this)), listeners_(this) {
    splitter_->setChildrenCollapsible(true);
    handhelds_ = new CExchangeClientView(document, document->GetTallimorsRoot(), false, splitter_);
    computer_ = new CExchangeClientView(document, document->GetComputerRoot(), true, splitter_);
    splitter_->addWidget(handhelds_);
    splitter_->addWidget(computer_);
    computer_->setMinimumWidth(20);
    for (CExchangeClientView* pane : {handhelds_, computer_})
        pane->onSelectionChanged = [this] {
            if (onStateChange) onStateChange();
        };
    document->AddView(this);
    const CExchangeItemRef handhelds = document->GetTallimorsRoot();
    listeners_.Subscribe(handhelds, kXchEventConnected, &CQExchangeView::OnConnected);
    listeners_.Subscribe(handhelds, kXchEventOffline, &CQExchangeView::OnOffline);
    listeners_.Subscribe(handhelds, kXchEventShowHandhelds, &CQExchangeView::OnShowHandhelds);
    listeners_.Subscribe(handhelds, kXchEventChildrenChanged, &CQExchangeView::UpdateNoHandheldNote);
    noHandheld_ = new QLabel;
    noHandheld_->setObjectName(QStringLiteral("noHandheldNote"));
    noHandheld_->setWordWrap(true);
    noHandheld_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    noHandheld_->setContentsMargins(6, 6, 6, 6);
    handhelds_->SetNote(noHandheld_);
    watch_ = XchMakeDeviceWatch();
    if (watch_) {
        document->SetReleaseNotification([this](std::uint32_t n) { watch_->Release(n); });
        // Later arrivals are handled once the notification has returned.
        watch_->onArrival = [this](const DeviceWatch::Device& device) {
            QMetaObject::invokeMethod(
                this, [this, device] { document_->AddRealHandheld(device.handle, device.notification, device.path); },
                Qt::QueuedConnection);
        };
        watch_->onRemoval = [this](std::uint32_t handle) {
            QMetaObject::invokeMethod(this, [this, handle] { document_->RemoveRealHandheld(handle); },
                                      Qt::QueuedConnection);
        };
        // Those present now are in the window before it shows.
        for (const DeviceWatch::Device& device : watch_->Present())
            document->AddRealHandheld(device.handle, device.notification, device.path);
    }
    computer_->Tree()->setFocus();
    document->WatchHomeFolder(XchGetHomeFolder());
    UpdateNoHandheldNote();
}

void CQExchangeView::UpdateNoHandheldNote(CExchangeItemRef) {
    bool connected = false;
    for (const CExchangeItemRef& item : document_->GetTallimorsRoot()->Children())
        connected = connected || item->GetKind() == kXchKindRealHandheld;
    noHandheld_->setVisible(!connected);
    if (connected) return;
    // Read without writing: the link writes the keys when it first looks.
    const bool idsSet = CSettingsInt(kSettingsFile, "Link", "UsbVendorId", 0, true).Get() > 0 &&
                        CSettingsInt(kSettingsFile, "Link", "UsbProductId", 0, true).Get() > 0;
    const QString file = QString::fromStdString(HostIniPath(kSettingsFile)).toHtmlEscaped();
    const QString readme = XchInstalledReadme(QCoreApplication::applicationDirPath());
    noHandheld_->setText(
        QStringLiteral("<b>No handheld connected</b><br>") +
        (idsSet ? QStringLiteral("A Tallimor plugged in over USB appears here.")
                : QStringLiteral("To find a Tallimor over USB, set its ids as UsbVendorId and UsbProductId "
                                 "in the [Link] section of %1 (see %2).")
                      .arg(file, readme.isEmpty() ? QStringLiteral("the README") : readme.toHtmlEscaped())));
}

QString XchInstalledReadme(const QString& programFolder) {
    const QString readme = QDir::cleanPath(QDir(programFolder).absoluteFilePath(QString::fromUtf8(TL_README_FROM_PROGRAM)));
    return QFileInfo::exists(readme) ? readme : QString();
}

CQExchangeView::~CQExchangeView() {
    document_->RemoveView(this);
    document_->SetReleaseNotification({});
}

void CQExchangeView::LayoutPanes() {
    const XchColumnWidths panes = tl::LayoutPanes(width(), document_->PaneShown(), document_->OnlineCount());
    splitter_->setGeometry(0, 0, width(), height());
    computer_->setMinimumWidth(panes.rightMinimum);
    splitter_->setSizes({panes.left, panes.right});
}

void CQExchangeView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayoutPanes();
}

void CQExchangeView::ToggleHandhelds() {
    document_->SetPaneShown(!document_->PaneShown());
    LayoutPanes();
    if (onStateChange) onStateChange();
}

void CQExchangeView::OnDocumentUpdate(int hint) {
    if (hint == kXchHintToggleHandhelds) ToggleHandhelds();
}

void CQExchangeView::OnConnected(CExchangeItemRef) {
    UpdateNoHandheldNote();
    const int count = document_->OnlineCount();
    document_->SetOnlineCount(count + 1);
    if (count == 0) LayoutPanes();
    if (onStateChange) onStateChange();
}

void CQExchangeView::OnOffline(CExchangeItemRef) {
    UpdateNoHandheldNote();
    const int count = document_->OnlineCount();
    if (count > 0) document_->SetOnlineCount(count - 1);
    if (count == 1) LayoutPanes();
    if (onStateChange) onStateChange();
}

void CQExchangeView::OnShowHandhelds(CExchangeItemRef) {
    document_->SetPaneShown(1);
    LayoutPanes();
    if (onStateChange) onStateChange();
}

// ---- Frame ----

namespace {

XchHostCommands& HostCommands() {
    static XchHostCommands commands;
    return commands;
}

}  // namespace

void XchSetHostCommands(XchHostCommands commands) {
    HostCommands() = std::move(commands);
}

CExchangeFrame::CExchangeFrame() : document_(std::make_unique<CQExchangeDocument>()) {
    XchSetMainWindow(XchWindowOf(this));
    setWindowTitle(QStringLiteral("Tallimor Manager - Exchange"));
    resize(800, 600);
    document_->SetBringToFront([this] {
        if (isMinimized()) showNormal();
        raise();
        activateWindow();
    });

    // The top tool-bar area holds the toolbar as one band: its gripper always
    // shows, and it moves only within that area.
    auto* toolbar = toolbar_ = new QToolBar(QStringLiteral("Standard"), this);
    toolbar->setMovable(true);
    toolbar->setFloatable(false);
    toolbar->setAllowedAreas(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, toolbar);
    const std::pair<int, int> images[] = {{kXchCmdCopy, 8}, {kXchCmdPaste, 8}, {kXchCmdDeleteKey, 8},
                                          {kXchCmdNewFolder, 0}, {kXchCmdToggleHandhelds, 2}};
    for (const XchToolButton& button : XchToolbarButtons()) {
        if (!button.command) {
            toolbar->addSeparator();
            continue;
        }
        int image = 8;
        for (const auto& [command, index] : images)
            if (command == button.command) image = index;
        QAction* action = toolbar->addAction(XchIcon(image), QString::fromLatin1(button.tip));
        action->setCheckable(button.checkable);
        const int id = button.command;
        connect(action, &QAction::triggered, this, [this, id] { RouteCommand(id); });
        toolbarActions_[id] = action;
    }

    for (const XchMenuEntry& top : XchMenuBar()) {
        QMenu* menu = menuBar()->addMenu(QString::fromLatin1(top.text.c_str()));
        XchFillMenu(*menu, top.children);
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            XchUpdateMenu(*menu, [this](int id) { return StateOf(id); });
        });
        connect(menu, &QMenu::triggered, this, [this](QAction* action) {
            if (const int id = action->data().toInt()) RouteCommand(id);
        });
    }

    // One action per command, with every key that reaches it.
    std::map<int, QList<QKeySequence>> keys;
    for (const XchAccelerator& accelerator : XchAccelerators())
        keys[accelerator.command].push_back(QKeySequence(QString::fromLatin1(accelerator.keys)));
    for (const auto& [id, sequences] : keys) {
        auto* action = new QAction(this);
        action->setShortcuts(sequences);
        action->setShortcutContext(Qt::WindowShortcut);
        const int command = id;
        connect(action, &QAction::triggered, this, [this, command] { RouteCommand(command); });
        addAction(action);
    }

    view_ = new CQExchangeView(document_.get(), this);
    view_->onStateChange = [this] { UpdateToolbar(); };
    setCentralWidget(view_);
    // No panes of its own: only the prompt of the command under the pointer,
    // else the idle text.
    statusBar()->addWidget(new QLabel(QString::fromLatin1(kXchIdlePrompt)), 1);
    connect(qApp, &QApplication::focusChanged, this, [this] { UpdateToolbar(); });
    UpdateToolbar();
}

CExchangeFrame::~CExchangeFrame() {
    if (XchMainWindow() == XchWindowOf(this)) XchSetMainWindow(nullptr);
    // The views go before the document whose items they hold.
    delete takeCentralWidget();
}

CQXTreeView* CExchangeFrame::FocusedTree() const {
    return dynamic_cast<CQXTreeView*>(QApplication::focusWidget());
}

CQExchangeClientListView* CExchangeFrame::FocusedList() const {
    return dynamic_cast<CQExchangeClientListView*>(QApplication::focusWidget());
}

void CExchangeFrame::RouteCommand(int id) {
    if (id == kXchCmdClose) {
        close();
    } else if (id == kXchCmdToggleHandhelds) {
        if (document_->Commands().State(id).enabled) document_->Commands().Run(id);
    } else if (XchIsHostCommand(id)) {
        if (HostCommands().run && StateOf(id).enabled) HostCommands().run(id);
    } else if (id == kXchCmdOpen || id == kXchCmdSelectAll) {
        if (CQXTreeView* tree = FocusedTree())
            tree->RunCommand(id);
        else if (CQExchangeClientListView* list = FocusedList())
            list->RunCommand(id);
    } else {
        document_->Commands().Run(id);
    }
    UpdateToolbar();
}

XchCommandState CExchangeFrame::StateOf(int id) {
    if (id == kXchCmdClose) return {};
    if (id == kXchCmdOpen) {
        if (CQXTreeView* tree = FocusedTree()) return tree->OpenState();
        return FocusedList() ? XchCommandState{} : XchDisabledCommand();
    }
    if (XchIsHostCommand(id)) return HostCommands().state ? HostCommands().state(id) : XchDisabledCommand();
    if (id == kXchCmdSelectAll) return FocusedList() ? XchCommandState{} : XchDisabledCommand();
    return document_->Commands().State(id);
}

QAction* CExchangeFrame::ToolbarAction(int id) const {
    const auto found = toolbarActions_.find(id);
    return found == toolbarActions_.end() ? nullptr : found->second;
}

void CExchangeFrame::UpdateToolbar() {
    for (const auto& [id, action] : toolbarActions_) {
        const XchCommandState state = StateOf(id);
        action->setEnabled(state.enabled);
        if (action->isCheckable()) action->setChecked(state.checked);
    }
}

void CExchangeFrame::closeEvent(QCloseEvent* event) {
    // The window is only hidden: the host switches back to the handheld.
    event->ignore();
    document_->DisconnectAll();
    hide();
    HostSetRunMode(0);
    if (onClosed) onClosed();
}

// ---- Run mode ----

CExchangeWindowMode::CExchangeWindowMode() = default;
CExchangeWindowMode::~CExchangeWindowMode() = default;

QWidget* CExchangeWindowMode::MainWidget() {
    if (!frame_) frame_ = std::make_unique<CExchangeFrame>();
    return frame_.get();
}

void CExchangeWindowMode::Run() {
    MainWidget();
    QEventLoop loop;
    loop_ = &loop;
    frame_->onClosed = [&loop] { loop.quit(); };
    const auto quitting = QObject::connect(qApp, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    frame_->show();
    frame_->raise();
    loop.exec();
    QObject::disconnect(quitting);
    frame_->onClosed = {};
    loop_ = nullptr;
}

void CExchangeWindowMode::End() {
    if (loop_) loop_->quit();
}

void CExchangeWindowMode::Leave() {
    if (frame_) frame_->hide();
}

}  // namespace tl
