#include "host/qt/floating_menu.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QVBoxLayout>

#include "base/host_bridge.h"
#include "host/host_state.h"
#include "host/qt/desktop_host.h"
#include "host/qt/frame_geometry.h"
#include "host/qt/host_menus.h"
#include "host/settings_store.h"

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
    std::int32_t x = r.left, y = r.top;
    HostFitRectOnScreen(x, y, Width(r), Height(r), HostScreenWorkAreas());
    setGeometry(x, y, Width(r), Height(r));
    owner->Widget()->installEventFilter(this);
    show();
}

bool CFloatingMenuFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == owner_->Widget()) {
        if (event->type() == QEvent::Hide && !event->spontaneous()) hide();
        if (event->type() == QEvent::Show && !event->spontaneous()) show();
    }
    return QWidget::eventFilter(watched, event);
}

CFloatingMenuFrame::~CFloatingMenuFrame() {
    CSettingsPlacement stored(false, kWindowSettingsFile, "FloatingMenu", "menuPlacement", {});
    stored.Placement().normal = HostRectOf(geometry());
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
