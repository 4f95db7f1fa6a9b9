#include "host/qt/calculator_window.h"

#include <QCloseEvent>
#include <QContextMenuEvent>

#include "base/host_bridge.h"
#include "documents/host_state.h"
#include "host/qt/desktop_host.h"
#include "host/qt/host_commands.h"
#include "host/qt/host_menus.h"
#include "host/qt/zoom_lcd_frame.h"
#include "documents/settings_store.h"

namespace tl {

CQCalculatorWindow::CQCalculatorWindow(int zoom)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      CHostFrame(this),
      view_(new CQCalculatorView(this, zoom)) {
    HostSetMidnightMode(
        CSettingsInt(kWindowSettingsFile, "Calculator", "IsMidnightMode", 0, true).Get() != 0);
    setWindowTitle("Tallimor Manager");
    PlaceOnCreate();
    SaveClassName("CQCalculatorWindow");
    view_->setFocus();
}

CQCalculatorWindow::~CQCalculatorWindow() {
    CSettingsInt(kWindowSettingsFile, "Calculator", "CalculatorX", kCwUseDefault).Set(x());
    CSettingsInt(kWindowSettingsFile, "Calculator", "CalculatorY", kCwUseDefault).Set(y());
    // The zoomed LCD window is ours: it goes first, noting whether it was open.
    delete HostGlobals().zoomLcdFrame;
}

std::vector<HostLcdTarget*> CQCalculatorWindow::LcdViews() const {
    std::vector<HostLcdTarget*> views{view_};
    if (CZoomLcdFrame* zoomed = HostGlobals().zoomLcdFrame) views.push_back(zoomed->View());
    return views;
}

HostPoint CQCalculatorWindow::InitCreatePlacement() {
    ApplyWindowRegion();
    const CSettingsInt x(kWindowSettingsFile, "Calculator", "CalculatorX", kCwUseDefault, true);
    const CSettingsInt y(kWindowSettingsFile, "Calculator", "CalculatorY", kCwUseDefault, true);
    return {x.Get(), y.Get()};
}

QMenu* CQCalculatorWindow::LoadContextMenu() {
    return HostBuildPopupMenu(kMenuCalculator, this, this);
}

QRect CQCalculatorWindow::GetZoomedRect(int newZoom, int oldZoom) {
    return QRect(pos(), QSize(width() * newZoom / oldZoom, height() * newZoom / oldZoom));
}

void CQCalculatorWindow::ResizeClient(QSize) {
    // The skin decides the size and the shape.
    ApplyWindowRegion();
}

QString CQCalculatorWindow::TitleFor(const QString& documentTitle) const {
    return "Tallimor Manager - " + documentTitle;
}

void CQCalculatorWindow::ApplyWindowRegion() {
    setFixedSize(view_->Skin().Size());
    view_->move(0, 0);
    setMask(view_->Skin().WindowRegion());
}

void CQCalculatorWindow::OpenZoomLcdWindow() {
    if (HostGlobals().zoomLcdFrame) return;
    auto* frame = new CZoomLcdFrame(this);
    frame->LoadHostFrame();
    frame->ShowFrame();
}

void CQCalculatorWindow::ToggleMidnightMode() {
    CSettingsInt stored(kWindowSettingsFile, "Calculator", "IsMidnightMode", 0);
    stored.Set(HostMidnightMode() ? 0 : 1);
    HostSetMidnightMode(stored.Get() != 0);
    view_->update();
    if (CZoomLcdFrame* zoomed = HostGlobals().zoomLcdFrame) zoomed->View()->update();
}

bool CQCalculatorWindow::OnCommand(std::uint32_t id) {
    switch (id) {
        case HostCmd::kLcdWindow:
            OpenZoomLcdWindow();
            return true;
        case HostCmd::kMidnightMode:
            ToggleMidnightMode();
            return true;
        default:
            return CHostFrame::OnCommand(id);
    }
}

void CQCalculatorWindow::UpdateCommand(std::uint32_t id, HostCommandUi& ui) {
    switch (id) {
        case HostCmd::kLcdWindow:
            ui.handled = true;
            ui.enabled = HostGlobals().zoomLcdFrame == nullptr;
            return;
        case HostCmd::kMidnightMode:
            ui.handled = ui.checkable = true;
            ui.checked = HostMidnightMode();
            return;
        case HostCmd::kResizableMode:
            ui.handled = true;
            ui.enabled = HostIsHandheldActive();
            ui.text = "&Resizable Mode";
            return;
        default:
            CHostFrame::UpdateCommand(id, ui);
    }
}

void CQCalculatorWindow::closeEvent(QCloseEvent* event) {
    if (HostIsHandheldActive()) HostQuitHandheld();
    event->ignore();
}

void CQCalculatorWindow::contextMenuEvent(QContextMenuEvent* event) {
    ShowContextMenu(event->globalPos());
}

}  // namespace tl
