#include "host/qt/keypad_skin.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTransform>
#include <QWindow>

#include "base/host_bridge.h"
#include "host/qt/host_screen.h"
#include "host/qt/key_timer_source.h"
#include "host/qt/skin_images.h"
#include "host/qt/skin_painter.h"

namespace tl {

namespace {

// Table rectangles are skin pixels; a skin drawn at twice the size is at
// scale zoom / 2.
QRect Zoomed(const KeyButtonDesc& d, int zoom, int base = 1) {
    const int left = d.left * zoom / base, top = d.top * zoom / base;
    return QRect(left, top, d.right * zoom / base - left, d.bottom * zoom / base - top);
}

}  // namespace

// ---- CKeyButton ----

CKeyButton::CKeyButton(const KeyButtonDesc* desc, KeypadSkin* skin, QWidget* parent)
    : QWidget(parent), desc_(desc), skin_(skin) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
    setCursor(Qt::PointingHandCursor);
}

CKeyButton::~CKeyButton() {
    StopTimers();
}

void CKeyButton::StopTimers() {
    if (timer1_) HostKeyTimers().Stop(timer1_);
    if (timer2_) HostKeyTimers().Stop(timer2_);
    timer1_ = timer2_ = 0;
}

void CKeyButton::StartFirstDelay() {
    timer1_ = HostKeyTimers().Start(kFirstDelayMs, [this] { Fire(1); });
}

void CKeyButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    grabMouse();
    if (QWidget::mouseGrabber() != this) return;
    pressed_ = true;
    HostSetKeyState(int(desc_->keyIndex & 0xFF), 1);
    if (HostIsHandheldActive() && skin_->Owner()) skin_->Owner()->OnKeyCommand(desc_->commandId & 0xFFFF);
    StopTimers();
    StartFirstDelay();
    inside_ = true;
    skin_->DrawKeyPressed(desc_->commandId);
}

void CKeyButton::Fire(int which) {
    if (which == 1) {
        HostKeyTimers().Stop(timer1_);
        timer1_ = 0;
        timer2_ = HostKeyTimers().Start(kRepeatMs, [this] { Fire(2); });
    }
    if (HostIsHandheldActive() && skin_->Owner()) skin_->Owner()->OnKeyCommand(desc_->commandId & 0xFFFF);
    HostSetKeyState(int(desc_->keyIndex & 0xFF), inside_ ? 1 : 0);
}

void CKeyButton::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_) return;
    const bool was = inside_;
    inside_ = rect().contains(event->position().toPoint());
    if (was && !inside_) {
        StopTimers();
        skin_->DrawKeyReleased(desc_->commandId);
    } else if (!was && inside_) {
        StartFirstDelay();
        skin_->DrawKeyPressed(desc_->commandId);
    }
}

void CKeyButton::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressed_ || event->button() != Qt::LeftButton) return;
    HostSetKeyState(int(desc_->keyIndex & 0xFF), 0);
    releaseMouse();
    CaptureLost();
}

void CKeyButton::CaptureLost() {
    pressed_ = false;
    HostSetKeyState(int(desc_->keyIndex & 0xFF), 0);
    StopTimers();
    inside_ = false;
    skin_->DrawKeyReleased(desc_->commandId);
}

// ---- CKeyStatic ----

CKeyStatic::CKeyStatic(const KeyButtonDesc* desc, KeypadSkin* skin, QWidget* parent)
    : QWidget(parent), desc_(desc), skin_(skin) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
    setCursor(Qt::PointingHandCursor);
}

void CKeyStatic::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (skin_->Owner()) skin_->Owner()->OnKeyCommand(desc_->commandId & 0xFFFF);
    HostSetKeyState(int(desc_->keyIndex & 0xFF), 1);
}

void CKeyStatic::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) HostSetKeyState(int(desc_->keyIndex & 0xFF), 0);
}

// ---- KeypadSkin ----

KeypadSkin::KeypadSkin(int skinId, int zoom, std::span<const KeyButtonDesc> keys,
                       std::span<const KeyButtonDesc> icons)
    : skin_(HostSkinImage(skinId)),
      pressed_(HostSkinImage(kSkinPressedId)),
      zoom_(zoom),
      base_(skinId == kSkinZoomLcdId ? 2 : 1),
      keys_(keys.begin(), keys.end()),
      icons_(icons.begin(), icons.end()) {}

KeypadSkin::~KeypadSkin() {
    // The windows are the view's children; they go with it, but never use a
    // skin that is gone.
    for (CKeyButton* w : keyWindows_) delete w;
    for (CKeyStatic* w : iconWindows_) delete w;
}

void KeypadSkin::CreateKeyWindows(KeypadSkinOwner* owner) {
    owner_ = owner;
    QWidget* parent = owner->Widget();
    for (CKeyButton* w : keyWindows_) delete w;
    for (CKeyStatic* w : iconWindows_) delete w;
    keyWindows_.clear();
    iconWindows_.clear();
    for (const KeyButtonDesc& d : keys_) {
        auto* w = new CKeyButton(&d, this, parent);
        w->setGeometry(Zoomed(d, zoom_, base_));
        w->show();
        keyWindows_.push_back(w);
    }
    for (const KeyButtonDesc& d : icons_) {
        auto* w = new CKeyStatic(&d, this, parent);
        w->setGeometry(Zoomed(d, zoom_, base_));
        w->show();
        iconWindows_.push_back(w);
    }
    // Where rectangles overlap the earlier entry wins: it goes on top.
    for (auto it = keyWindows_.rbegin(); it != keyWindows_.rend(); ++it) (*it)->raise();
}

void KeypadSkin::SetZoom(int zoom) {
    zoom_ = zoom;
    for (size_t i = 0; i < keyWindows_.size(); ++i) keyWindows_[i]->setGeometry(Zoomed(keys_[i], zoom, base_));
    for (size_t i = 0; i < iconWindows_.size(); ++i)
        iconWindows_[i]->setGeometry(Zoomed(icons_[i], zoom, base_));
}

QRect KeypadSkin::PressedRect(uint32_t commandId) const {
    const KeyButtonDesc* d = KeyFindCommand(KeyPressedImageTable(), commandId);
    if (!d) return QRect();
    KeyButtonDesc shifted = *d;
    shifted.left += kPressedOffsetX;
    shifted.right += kPressedOffsetX;
    shifted.top += kPressedOffsetY;
    shifted.bottom += kPressedOffsetY;
    return Zoomed(shifted, zoom_);
}

void KeypadSkin::DrawSkin(QPainter& painter) const {
    if (!owner_) return;
    painter.drawImage(QRect(QPoint(0, 0), Size()), skin_);
    for (uint32_t id : down_) {
        const KeyButtonDesc* d = KeyFindCommand(KeyPressedImageTable(), id);
        painter.drawImage(PressedRect(id), pressed_,
                          QRect(d->left, d->top, d->right - d->left, d->bottom - d->top));
    }
}

bool KeypadSkin::DrawKeyPressed(uint32_t commandId) {
    const QRect r = PressedRect(commandId);
    if (r.isNull()) return false;
    down_.insert(commandId & 0xFFFF);
    if (owner_) owner_->Widget()->update(r);
    return true;
}

bool KeypadSkin::DrawKeyReleased(uint32_t commandId) {
    const QRect r = PressedRect(commandId);
    if (r.isNull()) return false;
    down_.erase(commandId & 0xFFFF);
    if (owner_) owner_->Widget()->update(r);
    return true;
}

QRegion KeypadSkin::WindowRegion() const {
    if (base_ == 1) return HostRegionFromBitmap(skin_, kSkinTransparent, kSkinTolerance, zoom_);
    const qreal scale = qreal(zoom_) / base_;
    return QTransform::fromScale(scale, scale).map(
        HostRegionFromBitmap(skin_, kSkinTransparent, kSkinTolerance, 1));
}

CKeyButton* KeypadSkin::KeyWindowAt(const QPoint& point) const {
    for (CKeyButton* w : keyWindows_)
        if (w->geometry().contains(point)) return w;
    return nullptr;
}

void KeypadSkin::BeginFrameDrag(QWidget* frame, QWidget* view, const QPoint& globalPoint) {
    // Where a window cannot place itself, the window system moves it.
    if (QGuiApplication::platformName().startsWith("wayland")) {
        if (QWindow* w = frame->windowHandle()) w->startSystemMove();
        return;
    }
    drag_ = {frame, view, true, globalPoint, frame->pos()};
    view->grabMouse();
}

bool KeypadSkin::DragHolds() const {
    return drag_.active && QWidget::mouseGrabber() == drag_.view;
}

void KeypadSkin::DragFrameTo(const QPoint& globalPoint) {
    drag_.frame->move(drag_.origin + (globalPoint - drag_.start));
}

bool KeypadSkin::TrackFrameDrag(const QPoint& globalPoint) {
    if (!DragHolds()) return false;
    DragFrameTo(globalPoint);
    return true;
}

bool KeypadSkin::EndFrameDrag(const QPoint& globalPoint) {
    if (!DragHolds()) return false;
    drag_.view->releaseMouse();
    DragFrameTo(globalPoint);
    drag_.active = false;
    return true;
}

void HostRedrawOwnedWindowsProc(QWidget* window, QWidget* frame) {
    if (window == frame || !window->isVisible() || window->parentWidget() != frame) return;
    if (!window->frameGeometry().intersects(frame->frameGeometry())) return;
    // The window and every widget in it: a parent's repaint leaves out the
    // opaque children that cover it, such as an LCD view.
    window->update();
    for (QWidget* child : window->findChildren<QWidget*>())
        if (!child->isWindow()) child->update();
}

}  // namespace tl
