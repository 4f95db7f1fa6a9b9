#include "host/qt/zoom_lcd_frame.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMenu>

#include "base/host_bridge.h"
#include "gui/gui_state.h"
#include "documents/host_state.h"
#include "host/qt/host_menus.h"
#include "host/qt/keypad_tables.h"
#include "documents/settings_store.h"

namespace tl {

CZoomLcdFrame::CZoomLcdFrame(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      CHostFrame(this),
      view_(new CQZoomLCDView(this)) {
    HostGlobals().zoomLcdFrame = this;
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Tallimor Manager");
    PlaceOnCreate();
    // The running handheld draws into it too.
    if (auto* screen = dynamic_cast<HostScreen*>(GuiGetScreen())) screen->AddView(view_);
}

CZoomLcdFrame::~CZoomLcdFrame() {
    Forget();
}

void CZoomLcdFrame::Forget() {
    if (HostGlobals().zoomLcdFrame != this) return;
    // Closed by hand while the program goes on: not reopened. Closed because
    // the program ends or the window kind changes: reopened next time.
    const bool reopen = !HostIsRunning() || HostBridgeGlobals().windowKind == 1;
    CSettingsInt(kWindowSettingsFile, "Calculator", "lcdOpen", 0).Set(reopen ? 1 : 0);
    CSettingsPoint(kWindowSettingsFile, "Calculator", "LCDTopLeft", {}).Set({x(), y()});
    HostGlobals().zoomLcdFrame = nullptr;
}

HostPoint CZoomLcdFrame::InitCreatePlacement() {
    ResizeClient(view_->size());
    return CSettingsPoint(kWindowSettingsFile, "Calculator", "LCDTopLeft",
                          {kCwUseDefault, kCwUseDefault}, true)
        .Get();
}

QMenu* CZoomLcdFrame::LoadContextMenu() {
    QMenu* menu = HostBuildPopupMenu(kMenuZoomLcd, this, this);
    // The window may have no caption to close it by (a desktop without a
    // window manager, or one that hides tool windows' captions).
    menu->addSeparator();
    QObject::connect(menu->addAction("&Close"), &QAction::triggered, this, [this] { close(); });
    return menu;
}

QRect CZoomLcdFrame::GetZoomedRect(int newZoom, int) {
    return QRect(0, 0, kSkinZoomLcdWidth * newZoom / 2, kSkinZoomLcdHeight * newZoom / 2);
}

void CZoomLcdFrame::ResizeClient(QSize size) {
    // A picture in a captioned window: its key colour is no part of it, so
    // the window's own background shows there.
    setFixedSize(size);
    view_->setMask(view_->Skin().WindowRegion());
}

void CZoomLcdFrame::closeEvent(QCloseEvent* event) {
    Forget();
    QWidget::closeEvent(event);
}

void CZoomLcdFrame::contextMenuEvent(QContextMenuEvent* event) {
    ShowContextMenu(event->globalPos());
}

}  // namespace tl
