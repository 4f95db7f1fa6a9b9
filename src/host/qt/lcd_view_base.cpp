#include "host/qt/lcd_view_base.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

#include "base/host_bridge.h"
#include "base/mb_char.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_object.h"
#include "gui/gui_object_watch.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "host/qt/frame_geometry.h"
#include "host/qt/host_accelerators.h"
#include "host/qt/host_char_map.h"
#include "host/qt/host_commands.h"
#include "host/qt/host_lcd_size.h"
#include "host/qt/host_text_bridge.h"
#include "host/qt/lcd_drop.h"
#include "documents/settings_store.h"
#include "os/os_application.h"

namespace tl {

CLcdViewBase::CLcdViewBase(QWidget* parent, int zoom)
    : QWidget(parent), zoom_(HostClampZoom(zoom)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
}

CLcdViewBase::~CLcdViewBase() {
    if (auto* screen = dynamic_cast<HostScreen*>(GuiGetScreen())) screen->RemoveView(this);
}

QSize CLcdViewBase::LcdSize() const {
    return QSize(kHostLcdWidth, kHostLcdHeight);
}

GuiRect CLcdViewBase::LcdRect() const {
    const QSize size = LcdSize();
    return GuiRect(0, 0, int16_t(size.width() - 1), int16_t(size.height() - 1));
}

QImage& CLcdViewBase::BackBuffer() {
    const QSize size = LcdArea().size();
    if (back_.size() == size) return back_;
    back_ = QImage(size, QImage::Format_RGB32);
    back_.fill(Qt::white);
    // A new size shows what the screen holds at once.
    if (GuiScreen* screen = GuiGetScreen()) {
        const GuiRect lcd = LcdRect();
        if (lcd.right < screen->Width() && lcd.bottom < screen->Height()) {
            const GuiFrameBuffer& fb = screen->FrameBuffer();
            const auto& pal = screen->Palette();
            HostConvertBits(fb.Bits(), fb.Stride(), lcd, zoom_, back_, 0, 0,
                            qRgb(pal[0][0], pal[0][1], pal[0][2]),
                            qRgb(pal[1][0], pal[1][1], pal[1][2]));
        }
    }
    return back_;
}

namespace {

// Pen down in the 11 x 9 box at the LCD's lower right corner.
constexpr std::uint16_t kPenDownInCorner = 48;
// The point where dropped text goes in.
constexpr std::uint16_t kTextDropPoint = 63;
// Plain text and no files: file managers offer the files' names as text too.
bool IsTextDrop(const QMimeData& data) {
    return data.hasFormat("text/plain") && !data.hasUrls();
}

// The margin around the LCD within which a pen drag stays on its edge.
constexpr int kDragOutMarginX = 15;
constexpr int kDragOutMarginY = 5;

void PostPen(std::uint16_t type, const QPoint& p) {
    if (!HostIsHandheldActive()) return;
    GuiMessageQueue* queue = GuiGetMessageQueue();
    if (!queue) return;
    GuiMessage m;
    m.type = type;
    m.SetWord0(GuiPackPoint(std::int16_t(p.x()), std::int16_t(p.y())));
    queue->Push(m);
}

}  // namespace

QRect CLcdViewBase::OuterArea() const {
    return LcdArea().adjusted(-kDragOutMarginX * zoom_, -kDragOutMarginY * zoom_,
                              kDragOutMarginX * zoom_, kDragOutMarginY * zoom_);
}

QPoint CLcdViewBase::ToLcd(const QPoint& view) const {
    const QPoint p = view - LcdOrigin();
    const GuiRect shown = LcdRect();
    return QPoint(p.x() / zoom_ + shown.left, p.y() / zoom_ + shown.top);
}

void CLcdViewBase::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !LcdArea().contains(at)) {
        QWidget::mousePressEvent(event);
        return;
    }
    lastPen_ = at;
    const QPoint p = ToLcd(at);
    HostSetPenDown();
    HostSetPenPosition(p.x(), p.y());
    const QSize lcd = LcdSize();
    const bool corner = p.x() >= lcd.width() - 11 && p.y() >= lcd.height() - 9;
    PostPen(corner ? kPenDownInCorner : GuiMsg::kPenDown, p);
    grabMouse();
    penCaptured_ = true;
    event->accept();
}

void CLcdViewBase::mouseMoveEvent(QMouseEvent* event) {
    if (!penCaptured_) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    QPoint at = event->position().toPoint();
    if ((event->buttons() & Qt::LeftButton) && !OuterArea().contains(at)) {
        if (!HostDragOutActive()) HostDragOut(this);
        return;
    }
    if (!(event->buttons() & Qt::LeftButton)) {
        // Released outside the view: the pen ends there.
        lastPen_ = at;
        EndPenAt(at);
        return;
    }
    const QRect lcd = LcdArea();
    at = QPoint(std::clamp(at.x(), lcd.left(), lcd.right()),
                std::clamp(at.y(), lcd.top(), lcd.bottom()));
    lastPen_ = at;
    const QPoint p = ToLcd(at);
    HostSetPenPosition(p.x(), p.y());
    PostPen(GuiMsg::kPenMove, p);
}

void CLcdViewBase::mouseReleaseEvent(QMouseEvent* event) {
    if (!penCaptured_ || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    if (LcdArea().contains(at)) {
        const QPoint p = ToLcd(at);
        HostSetPenUp();
        PostPen(GuiMsg::kPenUp, p);
        releaseMouse();
        penCaptured_ = false;
    } else {
        EndPenAt(at);
    }
}

void CLcdViewBase::focusOutEvent(QFocusEvent* event) {
    if (penCaptured_) EndPenAt(lastPen_);
    QWidget::focusOutEvent(event);
}

void CLcdViewBase::keyPressEvent(QKeyEvent* event) {
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    if (const uint32_t command =
            HostAcceleratorCommand(event->key(), event->modifiers(), event->text())) {
        HostCommand(command, shift);
        return;
    }
    const QString text = event->text();
    // The PC's Escape is the keypad's ESC: every dialog closes with it.
    if (event->key() == Qt::Key_Escape &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        HostCommand(HostCmd::kEscape, shift);
        return;
    }
    if (HostPostTypedText(text, shift)) return;
    QWidget::keyPressEvent(event);
}

bool HostPostTypedText(const QString& text, bool shift) {
    if (text.size() != 1 || !text[0].isPrint()) return false;
    const char16_t c = text[0].unicode();
    if (const uint16_t code = c < 0x80 ? uint16_t(c) : HostCp1252Of(c)) {
        HostPostTypedChar(code, shift);
        return true;
    }
    // Outside the code page (an integral, a root, pi from a keyboard layout
    // or an input method): the handheld character the clipboard bridge
    // gives it, when that is one character.
    const std::string bytes = HostUnicodeToHandheldText(std::u16string(1, c));
    if (bytes.size() != 2 || !GuiIsLeadByte(uint8_t(bytes[0]))) return false;
    HostPostTypedChar(uint16_t(uint8_t(bytes[0]) << 8 | uint8_t(bytes[1])), shift);
    return true;
}

void CLcdViewBase::wheelEvent(QWheelEvent* event) {
    event->accept();
    const int delta = event->angleDelta().y();
    GuiMessageQueue* queue = GuiGetMessageQueue();
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (!HostIsHandheldActive() || delta == 0 || !queue || !pm) return;
    GuiObject* focus = pm->GetFocusObject();
    if (!focus) return;
    constexpr std::uint8_t kVerticalScrollBar = 7;
    GuiObject* bar = focus->FirstChild();
    while (bar && bar->TypeCode() != kVerticalScrollBar) bar = bar->NextSibling();
    GuiMessage m;
    if (bar) {
        m.type = delta > 0 ? 14536 : 14552;
        m.target = bar;
    } else {
        m.type = GuiMsg::kKey;
        m.data = delta > 0 ? 606 : 607;
        m.target = focus;
    }
    queue->Push(m);
}

void CLcdViewBase::EndPenAt(const QPoint& view) {
    const QRect lcd = LcdArea();
    const QPoint at(std::clamp(view.x(), lcd.left(), lcd.right()),
                    std::clamp(view.y(), lcd.top(), lcd.bottom()));
    releaseMouse();
    penCaptured_ = false;
    const QPoint p = ToLcd(at);
    HostSetPenUp();
    PostPen(GuiMsg::kPenUp, p);
}

void CLcdViewBase::dragEnterEvent(QDragEnterEvent* event) {
    if (HostDragOutActive()) {
        event->ignore();
        return;
    }
    const QMimeData* data = event->mimeData();
    if (IsTextDrop(*data)) {
        window()->activateWindow();
        GuiPresentationManager* pm = GuiGetPresentationManager();
        dropFocus_ = std::make_unique<GuiWatch>(pm ? pm->KeyOwner() : nullptr);
        if (HostBeginTextDrop(data->text().toStdU16String())) {
            textDrop_ = true;
            BeginTextDropPen(ToLcd(event->position().toPoint()));
        }
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    if (HostCanDropFiles(HostDroppedPaths(*data)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CLcdViewBase::dragMoveEvent(QDragMoveEvent* event) {
    if (HostDragOutActive()) {
        event->ignore();
        return;
    }
    const QMimeData* data = event->mimeData();
    if (!IsTextDrop(*data)) {
        if (HostCanDropFiles(HostDroppedPaths(*data)))
            event->acceptProposedAction();
        else
            event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    if (textDrop_ && LcdArea().contains(at)) {
        lastPen_ = at;
        const QPoint p = ToLcd(at);
        HostSetPenPosition(p.x(), p.y());
        PostPen(GuiMsg::kPenMove, p);
        penCaptured_ = true;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void CLcdViewBase::dropEvent(QDropEvent* event) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (HostDragOutActive()) return;
    const QMimeData* data = event->mimeData();
    if (IsTextDrop(*data)) {
        penCaptured_ = false;
        EndTextDrop(ToLcd(event->position().toPoint()));
        return;
    }
    // Opening a document or the wizard waits until the drop has ended.
    const std::vector<std::string> paths = HostDroppedPaths(*data);
    QTimer::singleShot(0, this, [paths] { HostDropFiles(paths); });
}

void CLcdViewBase::dragLeaveEvent(QDragLeaveEvent* event) {
    event->accept();
    if (HostDragOutActive() || !textDrop_) return;
    penCaptured_ = false;
    EndTextDrop(ToLcd(LcdArea().topLeft()));
}

void CLcdViewBase::BeginTextDropPen(const QPoint& lcd) {
    GuiMessageQueue* queue = GuiGetMessageQueue();
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (!queue || !pm) return;
    const QSize size = LcdSize();
    // The running application has just given the focus to its drop text.
    const GuiWatch dropText(pm->KeyOwner());
    HostSetPenDown();
    HostSetPenPosition(size.width() - 28, size.height() - 8);
    pm->SuppressSyntheticPen(true);
    PostPen(GuiMsg::kPenDown, QPoint(size.width() - 26, size.height() - 6));
    GuiRunModalLoop(queue);
    if (GuiPresentationManager* still = GuiGetPresentationManager()) {
        still->SuppressSyntheticPen(false);
        // The stroke starts in the drop text, so the editors under the pen
        // take it as text dragged in from another object.
        if (dropText) GuiSetPointerOwner(dropText.Get());
    }
    PostPen(kTextDropPoint, lcd);
    if (GuiMessageQueue* q = GuiGetMessageQueue()) GuiRunModalLoop(q);
}

void CLcdViewBase::EndTextDrop(const QPoint& lcd) {
    if (!textDrop_) return;
    textDrop_ = false;
    HostSetPenPosition(lcd.x(), lcd.y());
    HostSetPenUp();
    QWidget* main = HostMainFrame() ? HostMainFrame()->Widget() : window();
    if (!main->isActiveWindow()) {
        main->raise();
        main->activateWindow();
        main->update();
    }
    // The object under the pen takes the text at the pen up, while the drop
    // text is still there to hand it over; then the drop text goes.
    PostPen(GuiMsg::kPenUp, lcd);
    if (GuiMessageQueue* queue = GuiGetMessageQueue(); queue && HostIsHandheldActive())
        GuiRunModalLoop(queue);
    if (OsApplication* app = OsCurrentApplication()) app->EndTextDrop();
    // A drop that nothing took (or a drag that left) gives the focus back.
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (pm && !pm->KeyOwner() && dropFocus_ && *dropFocus_) GuiSetFocus(dropFocus_->Get());
    dropFocus_.reset();
}

void CLcdViewBase::UpdateLcdArea(const QRect& area) {
    update(area.translated(LcdOrigin()));
}

void CLcdViewBase::OnInitialUpdate() {
    const CSettingsInt stored(kWindowSettingsFile, "Zoom", ZoomKey(), zoom_, true);
    SetZoom(stored.Get());
}

int CLcdViewBase::FittingZoom(int zoom) const {
    const std::vector<HostRect> areas = HostScreenWorkAreas();
    if (areas.empty()) return zoom;
    const HostRect area = HostNearestWorkArea(HostRectOf(window()->frameGeometry()), areas);
    for (; zoom > 1; --zoom) {
        const QSize size = WindowSizeAt(zoom);
        if (size.isEmpty() || (size.width() <= Width(area) && size.height() <= Height(area))) break;
    }
    return zoom;
}

void CLcdViewBase::SetZoom(int zoom) {
    const int old = zoom_;
    zoom_ = FittingZoom(HostClampZoom(zoom));
    OnZoomChanged(old);
    HostKeepWindowInWorkArea(window());
    DropBackBuffer();
    update();
    HostPostRedraw();
}

void CLcdViewBase::OnZoomChanged(int oldZoom) {
    if (zoom_ == oldZoom) return;
    if (CHostFrame* frame = Frame())
        frame->ResizeClient(frame->GetZoomedRect(zoom_, oldZoom).size());
}

CHostFrame* CLcdViewBase::Frame() const {
    return dynamic_cast<CHostFrame*>(window());
}

bool CLcdViewBase::OnCommand(std::uint32_t id) {
    if (id >= HostCmd::kZoom1 && id < HostCmd::kZoom1 + 4) {
        SetZoom(int(id - HostCmd::kZoom1 + 1));
        CSettingsInt(kWindowSettingsFile, "Zoom", ZoomKey(), zoom_).Set(zoom_);
        return true;
    }
    switch (id) {
        case HostCmd::kAlwaysOnTop:
            OnAlwaysOnTop();
            return true;
        case HostCmd::kMinimize:
            OnMinimize();
            return true;
        case HostCmd::kCapturePanel:
            OnCaptureCurrentPanel();
            return true;
        case HostCmd::kCaptureScreen:
            OnCaptureScreen();
            return true;
        default:
            return false;
    }
}

void CLcdViewBase::UpdateCommand(std::uint32_t id, HostCommandUi& ui) const {
    if (id >= HostCmd::kZoom1 && id < HostCmd::kZoom1 + 4) {
        ui.handled = ui.checkable = true;
        ui.checked = id == std::uint32_t(zoom_) + HostCmd::kZoom1 - 1;
        // A zoom whose window would not fit the screen is greyed rather
        // than taken silently as a smaller one.
        const int zoom = int(id - HostCmd::kZoom1 + 1);
        ui.enabled = zoom == zoom_ || FittingZoom(zoom) == zoom;
    } else if (id == HostCmd::kAlwaysOnTop) {
        ui.handled = ui.checkable = true;
        ui.checked = CSettingsInt(kWindowSettingsFile, "App", "AlwaysOnTop", 0, true).Get() != 0;
    } else if (id == HostCmd::kMinimize || id == HostCmd::kCapturePanel ||
               id == HostCmd::kCaptureScreen) {
        ui.handled = true;
    }
}

void CLcdViewBase::OnAlwaysOnTop() {
    CSettingsInt top(kWindowSettingsFile, "App", "AlwaysOnTop", 0);
    const bool on = top.Toggle(1) != 0;
    if (CHostFrame* main = HostMainFrame()) main->ApplyAlwaysOnTop(on);
}

void CLcdViewBase::OnMinimize() {
    if (CHostFrame* main = HostMainFrame()) main->Widget()->showMinimized();
}

void CLcdViewBase::OnCaptureCurrentPanel() {
    auto* screen = dynamic_cast<HostScreen*>(GuiGetScreen());
    if (!screen) return;
    GuiRect rect = LcdRect();
    if (GuiObject* root = GuiGetPresentation()) {
        const GuiObject* active = HostActiveHandheldWindow();
        rect = active ? active->Frame() : root->Frame();
    }
    QGuiApplication::clipboard()->setImage(HostRectToImage(*screen, rect, zoom_, true));
}

void CLcdViewBase::OnCaptureScreen() {
    HostCaptureScreen();
}

void CLcdViewBase::DrawBackground(QPainter& painter) {
    painter.drawImage(LcdArea().topLeft(), BackBuffer());
}

void CLcdViewBase::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    DrawBackground(p);
    if (Inverted()) {
        p.setCompositionMode(QPainter::CompositionMode_Difference);
        p.fillRect(event->rect(), Qt::white);
    }
}

}  // namespace tl
