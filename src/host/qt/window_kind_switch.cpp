// The switch between the calculator window (kind 0) and the resizable LCD
// window (kind 1) while the handheld runs: the new frame takes over the LCD
// views, the keyboard factory and the main window; the handheld's keyboard
// state follows through a re-sent "Keyboard" command.
#include <QMetaObject>
#include <QObject>

#include "base/host_bridge.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_state.h"
#include "documents/host_state.h"
#include "host/qt/calculator_window.h"
#include "host/qt/floating_menu.h"
#include "host/qt/host_boot.h"
#include "host/qt/host_commands.h"
#include "host/qt/host_keyboard.h"
#include "host/qt/host_lcd_size.h"
#include "host/qt/host_screen.h"
#include "host/qt/popup_keypad.h"
#include "host/qt/resizable_lcd_window.h"
#include "host/qt/tallimor_document.h"
#include "host/qt/transfer_and_show.h"
#include "host/qt/zoom_lcd_frame.h"
#include "os/os_application.h"
#include "os/os_keyboard.h"

namespace tl {

namespace {

// The frame and the windows it owns.
void HideWithPopups(CHostFrame& frame) {
    frame.Widget()->hide();
    HostState& s = HostGlobals();
    if (s.zoomLcdFrame) s.zoomLcdFrame->hide();
    if (s.popupKeypad) s.popupKeypad->hide();
    if (s.floatingMenu) s.floatingMenu->hide();
}

HostScreen* Screen() {
    return dynamic_cast<HostScreen*>(GuiGetScreen());
}

}  // namespace

void CHandheldRunMode::SwitchWindowKind() {
    if (!HostIsHandheldActive()) return;
    int32_t& kind = HostBridgeGlobals().windowKind;
    bool resendKeyboard = kind == 1 && HostPopupKeypadVisible();

    std::unique_ptr<CHostFrame> old = std::move(frame_);
    if (old) {
        HideWithPopups(*old);
        if (HostScreen* screen = Screen())
            for (HostLcdTarget* view : old->LcdViews()) screen->RemoveView(view);
    }
    if (kind != 0) {
        HostSetLcdSize(160, 240);
        if (GuiMessageQueue* queue = GuiGetMessageQueue()) GuiRunModalLoop(queue);
        kind = 0;
        OsInstallKeyboardFactory();
        frame_ = std::make_unique<CQCalculatorWindow>();
    } else {
        // The calculator's soft keyboard has no place in the resizable
        // window; the pop-up keypad shows it there instead.
        if (OsCurrentApplication() && OsKeyboardIsShown()) {
            OsKeyboardHide();
            resendKeyboard = true;
        }
        kind = 1;
        OsSetKeyboardFactory(new HostKeyboardFactory);
        frame_ = std::make_unique<CQResizableLCDWindow>();
    }

    CHostFrame* frame = frame_.get();
    frame->LoadHostFrame();
    if (HostScreen* screen = Screen())
        for (HostLcdTarget* view : frame->LcdViews()) screen->AddView(view);
    if (HostBootContext* boot = HostCurrentBootContext()) boot->frame = frame;
    HostSetMainFrame(frame);
    if (CQTallimorDocument* document = HostGetDocument()) document->ShowTitle();
    frame->ShowFrame();
    HostPostRedraw();
    if (resendKeyboard) frame->OnCommand(HostCmd::kSoftKeyboard);
    // The assistant belongs to the old frame: it closes keeping its restore
    // path and opens again beside the new one.
    if (HostCloseTransferAndShowForSwitch()) frame->OnCommand(kTransferAndShowCommand);

    // The old frame may be the one whose menu asked for the switch: it goes
    // once that event is over.
    replaced_ = std::move(old);
    if (!switchContext_) switchContext_ = std::make_unique<QObject>();
    QMetaObject::invokeMethod(
        switchContext_.get(), [this] { replaced_.reset(); }, Qt::QueuedConnection);
}

}  // namespace tl
