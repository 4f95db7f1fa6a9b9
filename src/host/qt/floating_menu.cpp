#include "host/qt/floating_menu.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "base/host_bridge.h"
#include "documents/host_state.h"
#include "host/qt/desktop_host.h"
#include "host/qt/frame_geometry.h"
#include "host/qt/host_frame.h"
#include "host/qt/host_menus.h"
#include "documents/settings_store.h"

namespace tl {

CFloatingMenuFrame::CFloatingMenuFrame(CHostFrame* owner)
    : QWidget(owner->Widget(), Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                   Qt::WindowCloseButtonHint),
      owner_(owner),
      bar_(new QMenuBar(this)) {
    HostGlobals().floatingMenu = this;
    setWindowTitle("Tallimor Manager");
    HostFillMenuBar(bar_, kMenuMain, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(bar_);
    const QSize size(320, bar_->sizeHint().height());
    resize(size);
    CSettingsPlacement stored(true, kWindowSettingsFile, "FloatingMenu", "menuPlacement",
                              {0, 0, size.width(), size.height()});
    const HostRect r = stored.Placement().normal;
    const std::vector<HostRect> areas = HostScreenWorkAreas();
    QWidget* ownerWindow = owner->Widget();
    // The owner's tool bar, on the screen: the menu never covers it.
    QRect bar = ownerWindow->frameGeometry();
    if (const auto* tools = ownerWindow->findChild<QToolBar*>())
        bar = QRect(tools->mapToGlobal(QPoint(0, 0)), tools->size()).united(
            QRect(ownerWindow->frameGeometry().topLeft(), QSize(ownerWindow->frameGeometry().width(), 1)));
    HostRect placed = r;
    if (QRectOf(r).intersects(bar))
        placed = HostPlaceBeside(HostRectOf(ownerWindow->frameGeometry()), {Width(r), Height(r)},
                                 HostNearestWorkArea(HostRectOf(ownerWindow->frameGeometry()), areas));
    std::int32_t x = placed.left, y = placed.top;
    HostFitRectOnScreen(x, y, Width(r), Height(r), areas);
    // The frame goes where the placement says; the client area inside it.
    resize(Width(r), Height(r));
    move(x, y);
    ownerWindow->installEventFilter(this);
    show();
}

bool CFloatingMenuFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == owner_->Widget()) {
        if (event->type() == QEvent::Hide && !event->spontaneous()) hide();
        if (event->type() == QEvent::Show && !event->spontaneous()) show();
        // The owner comes to the front when it is shown or activated; the
        // menu then goes above it again, as a window manager keeps an
        // owned window.
        if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)
            QTimer::singleShot(0, this, [this] {
                if (isVisible()) raise();
            });
    }
    return QWidget::eventFilter(watched, event);
}

CFloatingMenuFrame::~CFloatingMenuFrame() {
    CSettingsPlacement stored(false, kWindowSettingsFile, "FloatingMenu", "menuPlacement", {});
    stored.Placement().normal = HostRectOf(QRect(frameGeometry().topLeft(), geometry().size()));
    stored.Placement().showCmd = 1;
    HostGlobals().floatingMenu = nullptr;
}

bool CFloatingMenuFrame::OnCommand(std::uint32_t id) {
    if (!HostIsHandheldActive() || !owner_->OnCommand(id)) return false;
    owner_->Widget()->activateWindow();
    return true;
}

void CFloatingMenuFrame::UpdateCommand(std::uint32_t id, HostCommandUi& ui) {
    owner_->UpdateCommand(id, ui);
}

void CFloatingMenuFrame::OpenMenuBar() {
    if (!bar_->actions().isEmpty()) bar_->setActiveAction(bar_->actions().front());
}

void CFloatingMenuFrame::closeEvent(QCloseEvent* event) {
    if (HostIsHandheldActive()) HostQuitHandheld();
    event->ignore();
}

}  // namespace tl
