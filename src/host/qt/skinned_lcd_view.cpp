#include "host/qt/skinned_lcd_view.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

#include "documents/host_state.h"
#include "host/qt/host_commands.h"
#include "documents/settings_store.h"

namespace tl {

// ---- CSkinnedLcdView ----

CSkinnedLcdView::CSkinnedLcdView(QWidget* parent, int zoom, int skinId,
                                 std::span<const KeyButtonDesc> keys,
                                 std::span<const KeyButtonDesc> icons)
    : CLcdViewBase(parent, zoom), skin_(skinId, Zoom(), keys, icons) {
    skin_.CreateKeyWindows(this);
    setFixedSize(skin_.Size());
}

void CSkinnedLcdView::OnKeyCommand(uint32_t commandId) {
    HostCommand(commandId, QGuiApplication::keyboardModifiers() & Qt::ShiftModifier);
}

void CSkinnedLcdView::OnZoomChanged(int oldZoom) {
    // The skin first, so that the frame takes the shape of the new size.
    skin_.SetZoom(Zoom());
    setFixedSize(skin_.Size());
    CLcdViewBase::OnZoomChanged(oldZoom);
}

void CSkinnedLcdView::DrawBackground(QPainter& painter) {
    skin_.DrawSkin(painter);
    CLcdViewBase::DrawBackground(painter);
}

QSize CSkinnedLcdView::WindowSizeAt(int zoom) const {
    // The skin decides the client size; a captioned window adds its frame.
    const QWidget* w = window();
    return skin_.SizeAt(zoom) + (w->frameGeometry().size() - w->geometry().size());
}

bool CSkinnedLcdView::Inverted() const {
    return HostMidnightMode();
}

void CSkinnedLcdView::mousePressEvent(QMouseEvent* event) {
    CLcdViewBase::mousePressEvent(event);
    // Outside the LCD the skin is a handle that moves the whole window; the
    // LCD itself is the pen's.
    if (event->button() == Qt::LeftButton && !LcdArea().contains(event->position().toPoint())) {
        skin_.BeginFrameDrag(window(), this, event->globalPosition().toPoint());
        event->accept();
    }
}

void CSkinnedLcdView::mouseMoveEvent(QMouseEvent* event) {
    if (!skin_.TrackFrameDrag(event->globalPosition().toPoint()))
        CLcdViewBase::mouseMoveEvent(event);
}

void CSkinnedLcdView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton &&
        skin_.EndFrameDrag(event->globalPosition().toPoint())) {
        for (QWidget* w : QApplication::topLevelWidgets()) HostRedrawOwnedWindowsProc(w, window());
        return;
    }
    CLcdViewBase::mouseReleaseEvent(event);
}

// ---- CQCalculatorView ----

CQCalculatorView::CQCalculatorView(QWidget* parent, int zoom)
    : CSkinnedLcdView(parent, zoom, kSkinCalculatorId, CalculatorKeyTable(), KeyIconTable()) {}

QPoint CQCalculatorView::LcdOrigin() const {
    return QPoint(kCalculatorLcdX * Zoom(), kCalculatorLcdY * Zoom());
}

void CQCalculatorView::OnInitialUpdate() {
    CSkinnedLcdView::OnInitialUpdate();
    if (CSettingsInt(kWindowSettingsFile, "Calculator", "lcdOpen", 0, true).Get() != 0)
        if (CHostFrame* frame = Frame()) frame->OnCommand(HostCmd::kLcdWindow);
}

// ---- CQZoomLCDView ----

CQZoomLCDView::CQZoomLCDView(QWidget* parent, int zoom)
    : CSkinnedLcdView(parent, zoom, kSkinZoomLcdId, {}, ZoomLcdIconTable()) {}

QPoint CQZoomLCDView::LcdOrigin() const {
    // (38, 23) belongs to zoom 2; always from there, never from the last
    // origin, so that rounding cannot add up over zoom changes.
    return QPoint(kZoomLcdX * Zoom() / 2, kZoomLcdY * Zoom() / 2);
}

}  // namespace tl
