#include "host/qt/resizable_lcd_window.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/host_bridge.h"
#include "documents/host_state.h"
#include "host/qt/desktop_host.h"
#include "host/qt/floating_menu.h"
#include "host/qt/host_commands.h"
#include "host/qt/host_exchange_hooks.h"
#include "host/qt/host_lcd_size.h"
#include "host/qt/host_menus.h"
#include "host/qt/palette_window.h"
#include "host/qt/popup_keypad.h"
#include "host/qt/tallimor_document.h"
#include "documents/settings_store.h"

namespace tl {

namespace {

constexpr int kShowNormal = 1;
constexpr int kShowMaximized = 3;

// The edge a resize from the old frame to the new one dragged.
HostSizingEdge EdgeOf(const QRect& before, const QRect& after) {
    using E = HostSizingEdge;
    const bool left = after.left() != before.left();
    const bool top = after.top() != before.top();
    if (top) return left ? E::kTopLeft : (after.right() != before.right() ? E::kTopRight : E::kTop);
    const bool bottom = after.bottom() != before.bottom();
    if (left) return bottom ? E::kBottomLeft : E::kLeft;
    if (after.right() != before.right()) return bottom ? E::kBottomRight : E::kRight;
    return E::kBottom;
}

}  // namespace

// ---- CQResizableLCDView ----

CQResizableLCDView::CQResizableLCDView(QWidget* parent)
    : CLcdViewBase(parent,
                   CSettingsInt(kWindowSettingsFile, "Zoom", "ResizableLCDZoom", 2, true).Get()) {}

QSize CQResizableLCDView::LcdSize() const {
    const HostSize lcd = HostLcdSize();
    return QSize(lcd.width, lcd.height);
}

void CQResizableLCDView::DrawBackground(QPainter& painter) {
    // Whatever the LCD leaves of the client area while a resize goes on.
    const QRegion rest = QRegion(rect()) - LcdArea();
    for (const QRect& r : rest) painter.fillRect(r, palette().window());
    CLcdViewBase::DrawBackground(painter);
}

void CQResizableLCDView::resizeEvent(QResizeEvent*) {
    DropBackBuffer();
    const CQTallimorDocument* document = HostGetDocument();
    if (document && !document->Sizing() && !held_) UpdateLcdFromClient();
}

void CQResizableLCDView::UpdateLcdFromClient() {
    if (!HostGetDocument() || width() == 0 || height() == 0) return;
    HostSetLcdSize(width() / Zoom(), height() / Zoom());
    if (auto* frame = dynamic_cast<CQResizableLCDWindow*>(window()))
        frame->ShowLcdSize(HostLcdSize());
}

// ---- CQResizableLCDWindow ----

CQResizableLCDWindow::CQResizableLCDWindow()
    : CHostFrame(this), view_(new CQResizableLCDView(this)) {
    HostSetMidnightMode(false);
    setWindowTitle("Tallimor Manager");
    setCentralWidget(view_);
    setFocusProxy(view_);
    view_->setFocus();
    statusBar()->setSizeGripEnabled(true);
    for (QLabel*& pane : panes_) pane = new QLabel(this);
    panes_[0]->setMinimumWidth(70);
    panes_[1]->setMinimumWidth(15);
    panes_[2]->setMinimumWidth(75);
    statusBar()->addWidget(panes_[0], 1);
    statusBar()->addPermanentWidget(panes_[1]);
    statusBar()->addPermanentWidget(panes_[2]);

    toolBar_ = addToolBar("Tools");
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const std::pair<const char*, std::uint32_t> buttons[] = {
        {"Menu", HostCmd::kMenu},
        {"Resize", HostCmd::kResize},
        {"Swap", HostCmd::kSwap},
        {"H-Copy", HostCmd::kCapture},
        {"Keyboard", HostCmd::kSoftKeyboard},
    };
    for (const auto& [label, id] : buttons) {
        QAction* action = toolBar_->addAction(label);
        action->setData(id);
        action->setCheckable(id == HostCmd::kSoftKeyboard);
        connect(action, &QAction::triggered, this, [this, id = id] { OnCommand(id); });
    }

    settle_.setSingleShot(true);
    settle_.setInterval(kSizingSettleMs);
    connect(&settle_, &QTimer::timeout, this, [this] { EndLcdSizing(); });

    PlaceOnCreate();
    SaveClassName("CQResizableLCDWindow");
    ShowZoom();
    ShowLcdSize(HostLcdSize());
    lastFrame_ = frameGeometry();
}

HostPoint CQResizableLCDWindow::InitCreatePlacement() {
    const HostSize over = FrameOverhead();
    const CSettingsRect stored(kWindowSettingsFile, "Resizing", "placement.position",
                               {0, 0, 320 + over.width, 480 + over.height}, true);
    const HostRect r = stored.Get();
    const HostSize lcd = HostLcdSize();
    const int z = view_->Zoom();
    resize(std::max(Width(r), z * lcd.width + over.width),
           std::max(Height(r), z * lcd.height + over.height));
    return {r.left, r.top};
}

CQResizableLCDWindow::~CQResizableLCDWindow() {
    CSettingsPlacement stored(false, kWindowSettingsFile, "Resizing", "Placement", {});
    HostWindowPlacement& placement = stored.Placement();
    // Kept with the frame's corner, where ShowFirstTime puts it back.
    placement.normal = HostRectOf(NormalPosition().translated(frameGeometry().topLeft() - geometry().topLeft()));
    // A minimized window comes back as a normal one.
    placement.showCmd = isMaximized() ? kShowMaximized : kShowNormal;
    placement.flags = 0;
    delete HostGlobals().floatingMenu;
}

QMenu* CQResizableLCDWindow::LoadContextMenu() {
    return HostBuildPopupMenu(kMenuResizable, this, this);
}

HostSize CQResizableLCDWindow::FrameOverhead() const {
    const QSize margins = frameGeometry().size() - geometry().size();
    const int bars = toolBar_->sizeHint().height() + statusBar()->sizeHint().height();
    HostSize over{margins.width(), margins.height() + bars};
    if (sidePane_) {
        over.width += kSidePaneGrowth.width;
        over.height += kSidePaneGrowth.height;
    }
    return over;
}

HostRect CQResizableLCDWindow::AddFrameOverhead(const HostRect& lcdArea) const {
    const HostSize over = FrameOverhead();
    const QMargins margins = FrameMargins();
    // The frame and the pane left of the LCD, the tool bar (and the pane's
    // border) above it, the status bar below it.
    const int left = lcdArea.left - margins.left() - (sidePane_ ? kSidePaneGrowth.width : 0);
    const int top = lcdArea.top - margins.top() - toolBar_->sizeHint().height() -
                    (sidePane_ ? kSidePaneGrowth.height / 2 : 0);
    return {left, top, left + Width(lcdArea) + over.width, top + Height(lcdArea) + over.height};
}

HostRect CQResizableLCDWindow::WorkArea() const {
    const std::vector<HostRect> areas = HostScreenWorkAreas();
    return HostNearestWorkArea(HostRectOf(frameGeometry()), areas);
}

QRect CQResizableLCDWindow::GetZoomedRect(int newZoom, int oldZoom) {
    QRect client;
    if (isMaximized()) {
        // The window keeps the screen; the LCD is what the view holds now.
        HostSetLcdSize(view_->width() / newZoom, view_->height() / newZoom);
        RescaleNormalPosition(newZoom, oldZoom);
    } else {
        const HostZoomedFrame zoomed =
            HostZoomedFrameRect(newZoom, HostLcdSize(), FrameOverhead(), WorkArea());
        if (zoomed.lcd != HostLcdSize()) HostSetLcdSize(zoomed.lcd.width, zoomed.lcd.height);
        const QSize margins = frameGeometry().size() - geometry().size();
        client = QRect(QPoint(0, 0), QSize(Width(zoomed.rect), Height(zoomed.rect)) - margins);
    }
    ShowZoom();
    ShowLcdSize(HostLcdSize());
    return client;
}

void CQResizableLCDWindow::RescaleNormalPosition(int newZoom, int oldZoom) {
    const QMargins margins = FrameMargins();
    const QRect normal = normalAfterZoom_             ? *normalAfterZoom_
                         : normalGeometry().isValid() ? normalGeometry()
                                                      : geometry();
    const HostRect frame = HostRectOf(normal.marginsAdded(margins));
    const HostRect scaled =
        HostRescaleNormalRect(frame, FrameOverhead(), newZoom, oldZoom, WorkArea());
    const QRect client = QRectOf(scaled).marginsRemoved(margins);
    if (newZoom < oldZoom) {
        // A smaller zoom no longer fills the screen: the window comes back
        // at its scaled normal place.
        normalAfterZoom_.reset();
        showNormal();
        setGeometry(client);
    } else {
        // Kept for the restore and for the stored placement.
        normalAfterZoom_ = client;
    }
}

QMargins CQResizableLCDWindow::FrameMargins() const {
    const QRect frame = frameGeometry(), client = geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

QRect CQResizableLCDWindow::NormalPosition() const {
    if (normalAfterZoom_) return *normalAfterZoom_;
    return (isMaximized() || isMinimized()) && normalGeometry().isValid() ? normalGeometry()
                                                                          : geometry();
}

void CQResizableLCDWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The pane's caption looks active while the frame does.
    if (event->type() == QEvent::ActivationChange && sidePaneCaption_)
        sidePaneCaption_->parentWidget()->setBackgroundRole(isActiveWindow() ? QPalette::Highlight
                                                                              : QPalette::Mid);
    if (event->type() != QEvent::WindowStateChange || isMaximized() || isMinimized()) return;
    if (normalAfterZoom_) {
        const QRect client = *normalAfterZoom_;
        normalAfterZoom_.reset();
        setGeometry(client);
    }
}

HostRect CQResizableLCDWindow::ApplySizing(HostSizingEdge edge, HostRect proposed) {
    const HostSize over = FrameOverhead();
    HostApplySizingRule(edge, proposed, over, WorkArea(), view_->Zoom());
    ShowLcdSize(HostLcdSizeOf(proposed, over, view_->Zoom()));
    return proposed;
}

bool CQResizableLCDWindow::BeginLcdSizing() {
    CQTallimorDocument* document = HostGetDocument();
    if (!document) return false;
    if (HostIsHandheldActive()) document->SetSizing(true);
    if (!document->Sizing()) return false;
    sizing_ = true;
    if (DesktopHost* host = HostDesktop()) host->StopTimer();
    return true;
}

void CQResizableLCDWindow::EndLcdSizing() {
    sizing_ = false;
    if (CQTallimorDocument* document = HostGetDocument(); document && document->Sizing()) {
        document->SetSizing(false);
        view_->UpdateLcdFromClient();
    }
    ShowLcdSize(HostLcdSize());
    if (DesktopHost* host = HostDesktop(); host && !host->TimerRunning()) host->StartTimer();
}

void CQResizableLCDWindow::ShowZoom() {
    panes_[1]->setText(QString("x%1").arg(view_->Zoom()));
}

void CQResizableLCDWindow::ShowLcdSize(HostSize lcd) {
    panes_[2]->setText(QString("%1x%2").arg(lcd.width).arg(lcd.height));
}

void CQResizableLCDWindow::ShowStatus(const QString& text, const QString& detail) {
    panes_[0]->setText(text);
    panes_[0]->setToolTip(detail);
}

QString CQResizableLCDWindow::PaneText(int pane) const {
    return panes_[pane]->text();
}

bool CQResizableLCDWindow::OnCommand(std::uint32_t id) {
    if (id == HostCmd::kSoftKeyboard) {
        // The handheld toggles its keyboard; the button shows the pop-up keypad.
        HostCommand(HostCmd::kKeyboard, false);
        for (QAction* action : toolBar_->actions())
            if (action->data().toUInt() == HostCmd::kSoftKeyboard)
                action->setChecked(HostPopupKeypadVisible());
        return true;
    }
    return CHostFrame::OnCommand(id);
}

void CQResizableLCDWindow::UpdateCommand(std::uint32_t id, HostCommandUi& ui) {
    switch (id) {
        case HostCmd::kResizableMode:
            ui.handled = true;
            ui.enabled = HostIsHandheldActive();
            ui.text = "&Fixed-size Mode";
            return;
        case HostCmd::kSoftKeyboard:
            ui.handled = true;
            return;
        case HostCmd::kSidePane:
            ui.handled = true;
            ui.checkable = true;
            ui.checked = SidePaneShown();
            if (!HostExchangeHooksOf().makeSidePane) {
                ui.enabled = false;
                ui.text = "Side &Pane (not available)";
            }
            return;
        default:
            CHostFrame::UpdateCommand(id, ui);
    }
}

void CQResizableLCDWindow::ShowFirstTime() {
    const CSettingsPlacement stored(true, kWindowSettingsFile, "Resizing", "placement",
                                    HostRectOf(geometry()));
    const HostWindowPlacement& placement = const_cast<CSettingsPlacement&>(stored).Placement();
    std::int32_t x = placement.normal.left, y = placement.normal.top;
    const std::vector<HostRect> areas = HostScreenWorkAreas();
    const QSize margins = frameGeometry().size() - geometry().size();
    HostFitRectOnScreen(x, y, Width(placement.normal) + margins.width(),
                        Height(placement.normal) + margins.height(), areas);
    // (x, y) is the frame's corner: under a window manager the title bar
    // stays on the screen.
    resize(Width(placement.normal), Height(placement.normal));
    move(x, y);
    if (placement.showCmd == kShowMaximized)
        showMaximized();
    else
        show();
    lastFrame_ = frameGeometry();
    if (!HostGlobals().floatingMenu) new CFloatingMenuFrame(this);
    HostReopenPalettes(this);
}

void CQResizableLCDWindow::closeEvent(QCloseEvent* event) {
    if (HostIsHandheldActive()) HostQuitHandheld();
    // The placement is stored without the pane.
    if (sidePane_) CloseSidePane();
    event->ignore();
}

// ---- side pane ----

void CQResizableLCDWindow::ToggleSidePane() {
    if (sidePane_)
        CloseSidePane();
    else
        OpenSidePane();
}

void CQResizableLCDWindow::ChangeLayout(const std::function<void()>& change, QSize growth) {
    view_->HoldLcd(true);
    change();
    if (!isMaximized() && !isFullScreen()) resize(size() + growth);
    // The new layout now, so the view ends where it was before it is told.
    if (layout()) layout()->activate();
    if (splitter_) splitter_->setSizes({kSidePaneWidth, splitter_->width() - kSidePaneWidth});
    view_->HoldLcd(false);
    view_->UpdateLcdFromClient();
    view_->setFocus();
}

void CQResizableLCDWindow::OpenSidePane() {
    const auto& make = HostExchangeHooksOf().makeSidePane;
    if (!make) return;
    ChangeLayout(
        [this, &make] {
            const int gap = kSidePaneGrowth.height / 2;
            auto* holder = new QWidget;
            auto* outer = new QVBoxLayout(holder);
            outer->setContentsMargins(0, gap, 0, gap);
            splitter_ = new QSplitter(Qt::Horizontal, holder);
            splitter_->setChildrenCollapsible(false);
            splitter_->setHandleWidth(kSidePaneGrowth.width - kSidePaneWidth);
            outer->addWidget(splitter_);

            // The pane: a caption with a close button over the handheld's tree.
            sidePane_ = new QWidget(splitter_);
            sidePane_->setFixedWidth(kSidePaneWidth);
            auto* column = new QVBoxLayout(sidePane_);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(0);
            auto* captionRow = new QWidget(sidePane_);
            captionRow->setAutoFillBackground(true);
            captionRow->setBackgroundRole(QPalette::Highlight);
            auto* row = new QHBoxLayout(captionRow);
            row->setContentsMargins(3, 1, 1, 1);
            sidePaneCaption_ = new QLabel(captionRow);
            sidePaneCaption_->setForegroundRole(QPalette::HighlightedText);
            row->addWidget(sidePaneCaption_, 1);
            auto* close = new QToolButton(captionRow);
            close->setText(QStringLiteral("\u00D7"));
            close->setAutoRaise(true);
            close->setToolTip("Close");
            // The button goes with the pane: it is closed once the click is over.
            connect(close, &QToolButton::clicked, this, [this] { CloseSidePane(); }, Qt::QueuedConnection);
            row->addWidget(close);
            column->addWidget(captionRow);
            QWidget* content = make(sidePane_);
            sidePaneCaption_->setText(content->windowTitle());
            column->addWidget(content, 1);

            takeCentralWidget();
            splitter_->addWidget(sidePane_);
            splitter_->addWidget(view_);
            splitter_->setStretchFactor(1, 1);
            view_->show();
            setCentralWidget(holder);
        },
        QSize(kSidePaneGrowth.width, kSidePaneGrowth.height));
}

void CQResizableLCDWindow::CloseSidePane() {
    if (!sidePane_) return;
    ChangeLayout(
        [this] {
            // The LCD view comes back; the pane goes with its holder.
            view_->setParent(this);
            QWidget* holder = takeCentralWidget();
            setCentralWidget(view_);
            view_->show();
            splitter_ = nullptr;
            sidePane_ = nullptr;
            sidePaneCaption_ = nullptr;
            delete holder;
        },
        QSize(-kSidePaneGrowth.width, -kSidePaneGrowth.height));
}

void CQResizableLCDWindow::contextMenuEvent(QContextMenuEvent* event) {
    ShowContextMenu(event->globalPos());
}

void CQResizableLCDWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F10 && HostForwardSysCommand(HostSysCommand::kKeyMenu)) return;
    if (event->key() == Qt::Key_F6 &&
        (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) &&
        HostForwardSysCommand(HostSysCommand::kNextWindow))
        return;
    // Keys that reach the window (the focus on a bar, or nowhere) are the
    // handheld's like those typed into the view; the view passes back what
    // it does not take, which then goes no further.
    if (forwarding_) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    forwarding_ = true;
    QCoreApplication::sendEvent(view_, event);
    forwarding_ = false;
}

void CQResizableLCDWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (!event->spontaneous()) {
        lastFrame_ = frameGeometry();
        return;
    }
    // The user drags a border: refused while the handheld computes.
    if (!sizing_ && !BeginLcdSizing()) {
        resize(event->oldSize());
        return;
    }
    const QRect now = frameGeometry();
    const HostRect corrected = ApplySizing(EdgeOf(lastFrame_, now), HostRectOf(now));
    if (corrected != HostRectOf(now)) {
        const QSize margins = now.size() - geometry().size();
        const QRect client = QRectOf(corrected);
        setGeometry(client.left() + (geometry().left() - now.left()),
                    client.top() + (geometry().top() - now.top()), client.width() - margins.width(),
                    client.height() - margins.height());
    }
    lastFrame_ = frameGeometry();
    settle_.start();
}

void CQResizableLCDWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // A move that comes with a resize (a left or top edge) is the resize's.
    if (!sizing_ && frameGeometry().size() == lastFrame_.size()) lastFrame_ = frameGeometry();
}

bool HostForwardSysCommand(HostSysCommand command) {
    CFloatingMenuFrame* menu = HostGlobals().floatingMenu;
    if (!menu) return false;
    menu->activateWindow();
    if (command == HostSysCommand::kKeyMenu) menu->OpenMenuBar();
    return true;
}

}  // namespace tl
