#include "host/qt/calculator_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QWindow>

#include "base/host_bridge.h"
#include "gui/gui_state.h"
#include "host/qt/desktop_host.h"
#include "host/qt/host_accelerators.h"
#include "host/qt/host_char_map.h"
#include "host/qt/host_commands.h"

namespace tl {

namespace {

bool ShiftDown() {
    return QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
}

}  // namespace

// ---- CQCalculatorView ----

CQCalculatorView::CQCalculatorView(QWidget* parent, int zoom)
    : QWidget(parent), skin_(kSkinCalculatorId, zoom, CalculatorKeyTable(), KeyIconTable()) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    skin_.CreateKeyWindows(this);
    setFixedSize(skin_.Size());
}

CQCalculatorView::~CQCalculatorView() {
    if (auto* screen = dynamic_cast<HostScreen*>(GuiGetScreen())) screen->RemoveView(this);
}

GuiRect CQCalculatorView::LcdRect() const {
    return GuiRect(0, 0, kLcdWidth - 1, kLcdHeight - 1);
}

QRect CQCalculatorView::LcdArea() const {
    const int z = Zoom();
    return QRect(kCalculatorLcdX * z, kCalculatorLcdY * z, kLcdWidth * z, kLcdHeight * z);
}

QImage& CQCalculatorView::BackBuffer() {
    const QSize size = LcdArea().size();
    if (back_.size() != size) {
        back_ = QImage(size, QImage::Format_RGB32);
        back_.fill(Qt::white);
    }
    return back_;
}

void CQCalculatorView::UpdateLcdArea(const QRect& area) {
    update(area.translated(LcdArea().topLeft()));
}

void CQCalculatorView::SetZoom(int zoom) {
    if (zoom < 1 || zoom > 4 || zoom == Zoom()) return;
    skin_.SetZoom(zoom);
    back_ = QImage();
    setFixedSize(skin_.Size());
    // The whole LCD is converted again at the new size.
    if (GuiScreen* screen = GuiGetScreen()) {
        const GuiFrameBuffer& fb = screen->FrameBuffer();
        const auto& pal = screen->Palette();
        HostConvertBits(fb.Bits(), fb.Stride(), LcdRect(), zoom, BackBuffer(), 0, 0,
                        qRgb(pal[0][0], pal[0][1], pal[0][2]), qRgb(pal[1][0], pal[1][1], pal[1][2]));
    }
    if (auto* frame = dynamic_cast<CQCalculatorWindow*>(window())) frame->ApplyWindowRegion();
    update();
}

void CQCalculatorView::OnKeyCommand(uint32_t commandId) {
    HostCommand(commandId, ShiftDown());
}

void CQCalculatorView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    skin_.DrawSkin(p);
    p.drawImage(LcdArea().topLeft(), BackBuffer());
}

void CQCalculatorView::mousePressEvent(QMouseEvent* event) {
    // Outside the LCD the skin is a handle that moves the whole window; the
    // LCD itself is the pen's.
    if (event->button() == Qt::LeftButton && !LcdArea().contains(event->position().toPoint())) {
        if (QWindow* w = window()->windowHandle()) w->startSystemMove();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CQCalculatorView::keyPressEvent(QKeyEvent* event) {
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    if (const uint32_t command = HostAcceleratorCommand(event->key(), event->modifiers(), event->text())) {
        HostCommand(command, shift);
        return;
    }
    const QString text = event->text();
    if (text.size() == 1 && text[0].isPrint()) {
        const char16_t c = text[0].unicode();
        const uint16_t code = c < 0x80 ? uint16_t(c) : HostCp1252Of(c);
        if (code) {
            HostPostTypedChar(code, shift);
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

// ---- CQCalculatorWindow ----

CQCalculatorWindow::CQCalculatorWindow(int zoom)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), view_(new CQCalculatorView(this, zoom)) {
    setWindowTitle("Tallimor Manager");
    setAttribute(Qt::WA_TranslucentBackground, false);
    ApplyWindowRegion();
    view_->setFocus();
}

CQCalculatorWindow::~CQCalculatorWindow() = default;

void CQCalculatorWindow::ApplyWindowRegion() {
    setFixedSize(view_->Skin().Size());
    view_->move(0, 0);
    setMask(view_->Skin().WindowRegion());
}

void CQCalculatorWindow::closeEvent(QCloseEvent* event) {
    if (HostIsHandheldActive()) HostQuitHandheld();
    event->ignore();
}

}  // namespace tl
