#include "host/qt/popup_keypad.h"

#include <QCloseEvent>
#include <QPainter>

#include "gui/gui_state.h"
#include "host/host_state.h"
#include "host/qt/frame_geometry.h"
#include "host/qt/host_commands.h"
#include "host/qt/host_frame.h"
#include "host/settings_store.h"

namespace tl {

// ---- CQPopupKeypadView ----

CQPopupKeypadView::CQPopupKeypadView(QWidget* parent, const GuiRect& keyboard)
    : QWidget(parent), keyboard_(keyboard) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (auto* screen = dynamic_cast<HostScreen*>(GuiGetScreen())) screen->AddView(this);
}

CQPopupKeypadView::~CQPopupKeypadView() {
    if (auto* screen = dynamic_cast<HostScreen*>(GuiGetScreen())) screen->RemoveView(this);
}

QImage& CQPopupKeypadView::BackBuffer() {
    const QSize size((keyboard_.right - keyboard_.left + 1) * kZoom,
                     (keyboard_.bottom - keyboard_.top + 1) * kZoom);
    if (back_.size() != size) {
        back_ = QImage(size, QImage::Format_RGB32);
        back_.fill(Qt::white);
        // A new keypad shows what the screen holds at once, not paper until
        // the handheld next draws its keyboard.
        if (GuiScreen* screen = GuiGetScreen()) {
            const GuiRect whole(0, 0, int16_t(screen->Width() - 1), int16_t(screen->Height() - 1));
            if (GuiRect::Overlaps(keyboard_, whole)) {
                const GuiRect r = GuiRect::Intersection(keyboard_, whole);
                const GuiFrameBuffer& fb = screen->FrameBuffer();
                const auto& pal = screen->Palette();
                HostConvertBits(fb.Bits(), fb.Stride(), r, kZoom, back_,
                                kZoom * (r.left - keyboard_.left), kZoom * (r.top - keyboard_.top),
                                qRgb(pal[0][0], pal[0][1], pal[0][2]),
                                qRgb(pal[1][0], pal[1][1], pal[1][2]));
            }
        }
    }
    return back_;
}

void CQPopupKeypadView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawImage(0, 0, BackBuffer());
}

// ---- CPopupKeypadFrame ----

CPopupKeypadFrame::CPopupKeypadFrame(QWidget* owner, const GuiRect& keyboard)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      view_(new CQPopupKeypadView(this, keyboard)) {
    HostGlobals().popupKeypad = this;
    setWindowTitle("Keyboard");
    const int w = keyboard.right - keyboard.left + 1, h = keyboard.bottom - keyboard.top + 1;
    setFixedSize(2 * w + 4, 2 * h + 4);
    view_->setGeometry(rect());
    std::int32_t x =
        CSettingsInt(kWindowSettingsFile, "Popup", "PopupKeyboardX", kCwUseDefault, true).Get();
    std::int32_t y =
        CSettingsInt(kWindowSettingsFile, "Popup", "PopupKeyboardY", kCwUseDefault, true).Get();
    if (x != kCwUseDefault && y != kCwUseDefault) {
        HostFitRectOnScreen(x, y, frameGeometry().width(), frameGeometry().height(),
                            HostScreenWorkAreas());
        move(x, y);
    }
}

CPopupKeypadFrame::~CPopupKeypadFrame() {
    CSettingsInt(kWindowSettingsFile, "Popup", "PopupKeyboardX", kCwUseDefault).Set(x());
    CSettingsInt(kWindowSettingsFile, "Popup", "PopupKeyboardY", kCwUseDefault).Set(y());
    HostGlobals().popupKeypad = nullptr;
}

void CPopupKeypadFrame::ShowKeypad() {
    visible_ = true;
    // A keypad that outlived a screen (a switch of the window kind and
    // back) shows in the current one again.
    if (auto* screen = dynamic_cast<HostScreen*>(GuiGetScreen())) screen->AddView(view_);
    show();
    view_->update();
}

void CPopupKeypadFrame::HideKeypad() {
    visible_ = false;
    hide();
}

void CPopupKeypadFrame::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (CHostFrame* main = HostMainFrame()) main->OnCommand(HostCmd::kSoftKeyboard);
}

CPopupKeypadFrame* HostGetPopupKeypad(const GuiRect& keyboard) {
    if (!HostGlobals().popupKeypad) {
        CHostFrame* main = HostMainFrame();
        new CPopupKeypadFrame(main ? main->Widget() : nullptr, keyboard);
    }
    return HostGlobals().popupKeypad;
}

bool HostPopupKeypadVisible() {
    const CPopupKeypadFrame* keypad = HostGlobals().popupKeypad;
    return keypad && keypad->Visible();
}

}  // namespace tl
