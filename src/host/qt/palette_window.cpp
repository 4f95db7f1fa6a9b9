#include "host/qt/palette_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolBar>
#include <array>
#include <memory>

#include "base/host_bridge.h"
#include "base/os_clip_data.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "host/qt/frame_geometry.h"
#include "host/qt/host_frame.h"
#include "host/qt/lcd_view_base.h"
#include "host/qt/palette_picture.h"
#include "documents/settings_store.h"

namespace tl {

namespace {

constexpr char kSection[] = "Palettes";
constexpr int kDefaultPosition = 30;
// Written to the Open key while the palette is shown.
constexpr int kOpenFlag = 2;
constexpr std::uint32_t kCapsCommand = 32894;

std::array<CPaletteWindow*, kPaletteCount>& Instances() {
    static std::array<CPaletteWindow*, kPaletteCount> instances{};
    return instances;
}

// Keys, the cursor keys and the keypad's own keys go as key messages; the
// other codes are signals whose number is 8.
bool IsKeyCode(std::int32_t c) {
    return c == 8 || c == 9 || c == 13 || c == 27 || (c >= 600 && c <= 616) ||
           (c >= 650 && c <= 661);
}

}  // namespace

CPaletteWindow::CPaletteWindow(int index, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      index_(index),
      def_(HostPaletteDef(index)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(def_.title);
    setFocusPolicy(Qt::StrongFocus);
    picture_ = HostPalettePicture(def_, false);
    if (def_.kind != PaletteKind::kPlain) shiftedPicture_ = HostPalettePicture(def_, true);
    int height = def_.height;
    if (def_.kind == PaletteKind::kShifted && !def_.toggle) {
        // The "Caps" button under the picture.
        capsBar_ = new QToolBar(this);
        capsBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
        QAction* caps = capsBar_->addAction("Caps");
        caps->setData(kCapsCommand);
        caps->setCheckable(true);
        connect(caps, &QAction::triggered, this, [this] { ToggleShift(); });
        height = std::max(def_.height, def_.shiftedHeight);
        capsBar_->setGeometry(0, height, def_.width, capsBar_->sizeHint().height());
        height += capsBar_->sizeHint().height();
    }
    const CSettingsInt x(kWindowSettingsFile, kSection, SettingsKey("X"), kDefaultPosition, true);
    const CSettingsInt y(kWindowSettingsFile, kSection, SettingsKey("Y"), kDefaultPosition, true);
    setFixedSize(def_.width, height);
    // The stored place is the client area's.
    setGeometry(QRect(QPoint(x.Get(), y.Get()), size()));
    Instances()[std::size_t(index_)] = this;
}

CPaletteWindow::~CPaletteWindow() {
    if (Instances()[std::size_t(index_)] == this) Instances()[std::size_t(index_)] = nullptr;
}

std::string CPaletteWindow::SettingsKey(const char* suffix) const {
    return std::string(def_.settingsName) + suffix;
}

void CPaletteWindow::Show() {
    // The place is kept on the screens before the window shows.
    std::int32_t x = geometry().x(), y = geometry().y();
    const std::vector<HostRect> areas = HostScreenWorkAreas();
    if (!areas.empty()) HostFitRectOnScreen(x, y, width(), height(), areas);
    setGeometry(QRect(QPoint(x, y), size()));
    show();
    CSettingsInt(kWindowSettingsFile, kSection, SettingsKey("Open"), 0).Set(kOpenFlag);
}

void CPaletteWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, Picture());
    if (!highlight_.isEmpty()) {
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.fillRect(highlight_, Qt::white);
    }
}

QRect CPaletteWindow::ActiveCellAt(const QPoint& p, bool lastWins) const {
    QRect found;
    for (const PaletteGroupLayout& g : def_.groups) {
        const int i = g.CellAt(p);
        if (!g.IsActive(i)) continue;
        found = g.CellRect(i);
        if (!lastWins) break;
    }
    return found;
}

void CPaletteWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = true;
    const QRect cell = ActiveCellAt(event->position().toPoint(), true);
    if (!cell.isEmpty()) {
        update(highlight_);
        highlight_ = cell;
        update(highlight_);
    }
}

void CPaletteWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_ || !(event->buttons() & Qt::LeftButton)) return;
    const QRect cell = ActiveCellAt(event->position().toPoint(), false);
    if (cell == highlight_) return;
    update(highlight_);
    highlight_ = cell;
    update(highlight_);
}

void CPaletteWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) return;
    Click(event->position().toPoint());
    EndClick();
}

void CPaletteWindow::EndClick() {
    pressed_ = false;
    update(highlight_);
    highlight_ = QRect();
}

void CPaletteWindow::Click(const QPoint& p) {
    if (shifted_ && def_.alternate) {
        const int i = def_.alternate->CellAt(p);
        if (i >= 0) {
            ClickTextButton(def_.alternate->texts[std::size_t(i)]);
            return;
        }
    }
    if (def_.toggle && def_.toggle->CellAt(p) >= 0) {
        ToggleShift();
        return;
    }
    for (const PaletteGroupLayout& g : def_.groups) {
        if (!g.IsKey()) continue;
        const int i = g.CellAt(p);
        if (i < 0) continue;
        if (g.IsActive(i)) ClickKeyButton(g.codes[std::size_t(i)]);
        return;
    }
    for (const PaletteGroupLayout& g : def_.groups) {
        if (g.IsKey()) continue;
        const int i = g.CellAt(p);
        if (i < 0) continue;
        ClickTextButton(g.texts[std::size_t(i)]);
        return;
    }
}

void CPaletteWindow::ToggleShift() {
    if (def_.kind == PaletteKind::kPlain) return;
    shifted_ = !shifted_;
    if (capsBar_)
        for (QAction* action : capsBar_->actions()) action->setChecked(shifted_);
    update();
}

std::string CPaletteWindow::TransformText(const std::string& text) const {
    // The alternate group's palette brings its own texts; the others shift.
    if (!shifted_ || def_.kind != PaletteKind::kShifted) return text;
    return HostShiftText(text);
}

void CPaletteWindow::ClickKeyButton(std::int32_t code) {
    // Like the keypad: nothing reaches a handheld that is computing or
    // restarting.
    GuiMessageQueue* queue = GuiGetMessageQueue();
    if (!HostIsHandheldActive() || !queue || code < 0) return;
    GuiMessage m;
    if (IsKeyCode(code)) {
        m.type = GuiMsg::kKey;
        m.data = std::uint32_t(code);
    } else {
        m.type = GuiSignalType(std::uint16_t(code), 8);
    }
    queue->Push(m);
}

void CPaletteWindow::ClickTextButton(const std::string& text) {
    const std::string s = TransformText(text);
    if (s.empty() || !HostIsHandheldActive()) return;
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (!pm) return;
    GuiObject* focus = pm->GetFocusObject();
    if (!focus) return;
    // The text goes in through a clipboard of its own; the user's comes back.
    std::unique_ptr<OsClipData> saved;
    pm->TakeClipboardText(s.c_str(), saved);
    GuiMessage m;
    m.type = GuiMsg::kPaste;
    m.target = focus;
    focus->Message(m);
    std::unique_ptr<OsClipData> temporary;
    if (GuiPresentationManager* still = GuiGetPresentationManager())
        still->ExchangeClipboard(std::move(saved), temporary);
}

void CPaletteWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (!isVisible()) return;
    CSettingsInt(kWindowSettingsFile, kSection, SettingsKey("X"), 0).Set(geometry().x());
    CSettingsInt(kWindowSettingsFile, kSection, SettingsKey("Y"), 0).Set(geometry().y());
}

void CPaletteWindow::keyPressEvent(QKeyEvent* event) {
    if (!HostPostTypedText(event->text(), event->modifiers() & Qt::ShiftModifier))
        QWidget::keyPressEvent(event);
}

void CPaletteWindow::closeEvent(QCloseEvent* event) {
    CSettingsInt(kWindowSettingsFile, kSection, SettingsKey("Open"), 0).Set(0);
    QWidget::closeEvent(event);
}

CPaletteWindow* HostFindPalette(int index) {
    if (index < 0 || index >= kPaletteCount) return nullptr;
    return Instances()[std::size_t(index)];
}

CPaletteWindow* HostGetPalette(int index, QWidget* owner) {
    if (index < 0 || index >= kPaletteCount) return nullptr;
    if (CPaletteWindow* open = HostFindPalette(index)) return open;
    auto* palette = new CPaletteWindow(index, owner);
    palette->Show();
    return palette;
}

void HostReopenPalettes(QWidget* owner) {
    for (int i = 0; i < kPaletteCount; ++i) {
        const std::string key = std::string(HostPaletteDef(i).settingsName) + "Open";
        if (CSettingsInt(kWindowSettingsFile, kSection, key, 0, true).Get() != 0)
            HostGetPalette(i, owner);
    }
}

void HostRefitPalettes() {
    for (CPaletteWindow* palette : Instances()) HostFitWindowOnScreen(palette);
}

bool HostPaletteHandles(std::uint32_t id) {
    return HostPaletteIndexOfCommand(id) >= 0;
}

bool HostPaletteCommand(std::uint32_t id, QWidget* owner) {
    const int index = HostPaletteIndexOfCommand(id);
    if (index < 0) return false;
    CPaletteWindow* palette = HostGetPalette(index, owner);
    palette->raise();
    return true;
}

}  // namespace tl
