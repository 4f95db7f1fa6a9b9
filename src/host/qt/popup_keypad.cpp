#include "host/qt/popup_keypad.h"

#include <QCloseEvent>

#include "gui/gui_state.h"
#include "documents/host_state.h"
#include "host/qt/frame_geometry.h"
#include "host/qt/host_commands.h"
#include "host/qt/host_frame.h"
#include "documents/settings_store.h"

namespace tl {

// ---- CQPopupKeypadView ----

CQPopupKeypadView::CQPopupKeypadView(QWidget* parent, const GuiRect& keyboard)
    : CLcdViewBase(parent, kZoom), keyboard_(keyboard) {
    if (auto* screen = dynamic_cast<HostScreen*>(GuiGetScreen())) screen->AddView(this);
}

CQPopupKeypadView::~CQPopupKeypadView() {
    if (auto* screen = dynamic_cast<HostScreen*>(GuiGetScreen())) screen->RemoveView(this);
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
