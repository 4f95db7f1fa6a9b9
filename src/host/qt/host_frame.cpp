#include "host/qt/host_frame.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "base/host_bridge.h"
#include "documents/host_state.h"
#include "host/qt/desktop_host.h"
#include "host/qt/floating_menu.h"
#include "host/qt/frame_geometry.h"
#include "host/qt/host_app_commands.h"
#include "host/qt/host_applications_menu.h"
#include "host/qt/host_clipboard_commands.h"
#include "host/qt/host_commands.h"
#include "host/qt/host_menus.h"
#include "host/qt/host_rtf_output.h"
#include "host/qt/lcd_view_base.h"
#include "host/qt/palette_window.h"
#include "host/qt/popup_keypad.h"
#include "host/qt/tallimor_document.h"
#include "host/qt/transfer_and_show.h"
#include "host/qt/zoom_lcd_frame.h"

namespace tl {

namespace {

bool DocumentCommand(std::uint32_t id) {
    switch (id) {
        case DocCmd::kNew:
        case DocCmd::kOpen:
        case DocCmd::kSave:
        case DocCmd::kSaveAs:
        case DocCmd::kReset:
        case DocCmd::kChangeHomeFolder:
            return HostGetDocument() != nullptr;
        default:
            return false;
    }
}

}  // namespace

CHostFrame::CHostFrame(QWidget* self) : self_(self) {
    // Once for the program: a screen that goes or changes brings the windows back.
    static const bool watching = [] {
        const auto watch = [](QScreen* screen) {
            QObject::connect(screen, &QScreen::availableGeometryChanged, qApp,
                             [] { HostRefitWindows(); });
        };
        for (QScreen* screen : QGuiApplication::screens()) watch(screen);
        QObject::connect(qApp, &QGuiApplication::screenAdded, qApp, [watch](QScreen* screen) {
            watch(screen);
            HostRefitWindows();
        });
        QObject::connect(qApp, &QGuiApplication::screenRemoved, qApp, [] { HostRefitWindows(); });
        return true;
    }();
    (void)watching;
}

CHostFrame::~CHostFrame() {
    if (HostGlobals().mainFrame == this) HostGlobals().mainFrame = nullptr;
}

std::vector<HostLcdTarget*> CHostFrame::LcdViews() const {
    std::vector<HostLcdTarget*> views{ActiveView()};
    // The pop-up keypad shows the keyboard's part of the same screen.
    if (CPopupKeypadFrame* keypad = HostGlobals().popupKeypad) views.push_back(keypad->View());
    return views;
}

void CHostFrame::LoadHostFrame() {
    ActiveView()->OnInitialUpdate();
}

void CHostFrame::ShowFrame() {
    if (firstShow_) {
        firstShow_ = false;
        ShowFirstTime();
    } else {
        self_->show();
    }
}

void CHostFrame::ShowFirstTime() {
    self_->show();
}

void CHostFrame::SaveClassName(const char* name) {
    CSettingsValue(kWindowSettingsFile, "App", "CurrentClassName").Set(name);
}

void CHostFrame::ResizeClient(QSize size) {
    if (!size.isEmpty()) self_->resize(size);
}

bool CHostFrame::OnCommand(std::uint32_t id) {
    if (CLcdViewBase* view = ActiveView(); view && view->OnCommand(id)) return true;
    if (id == HostCmd::kExit) {
        HostQuitHandheld();
        return true;
    }
    if (DocumentCommand(id)) return HostGetDocument()->OnCommand(id);
    if (HostRtfCommand(id)) return true;
    if (HostClipboardCommand(id) || HostAppsCommand(id, *this)) return true;
    // The icon bar's keys.
    if (id >= HostCmd::kSettings && id <= HostCmd::kEscape)
        return HostCommand(id, QGuiApplication::keyboardModifiers() & Qt::ShiftModifier);
    // The handheld toggles its soft keyboard (message 46).
    if (id == HostCmd::kSoftKeyboard) return HostCommand(HostCmd::kKeyboard, false);
    if (HostPaletteCommand(id, self_)) return true;
    if (id == HostCmd::kSidePane) {
        ToggleSidePane();
        return true;
    }
    if (id == kTransferAndShowCommand) {
        HostTransferAndShowCommand(self_);
        return true;
    }
    return HostAppCommand(id);
}

void CHostFrame::UpdateCommand(std::uint32_t id, HostCommandUi& ui) {
    if (CLcdViewBase* view = ActiveView()) view->UpdateCommand(id, ui);
    if (ui.handled) return;
    if (HostRtfUpdateCommand(id, ui)) return;
    if (HostClipboardUpdateCommand(id, ui) || HostAppsUpdateCommand(id, ui)) return;
    if (id == kTransferAndShowCommand) return HostTransferAndShowUpdate(ui);
    ui.handled = id == HostCmd::kExit || DocumentCommand(id) ||
                 (id >= HostCmd::kSettings && id <= HostCmd::kEscape) || HostPaletteHandles(id);
    if (!ui.handled) HostAppUpdateCommand(id, ui);
}

void CHostFrame::ShowContextMenu(const QPoint& globalPos) {
    if ((QGuiApplication::mouseButtons() & Qt::LeftButton) || !HostIsHandheldActive()) return;
    QMenu* menu = LoadContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}

void CHostFrame::ShowStatus(const QString&, const QString& detail) {
    self_->setToolTip(detail);
}

void CHostFrame::ApplyAlwaysOnTop(bool on) {
    if (bool(self_->windowFlags() & Qt::WindowStaysOnTopHint) == on) return;
    // Changing the flags hides the window; it comes back where it was.
    const bool visible = self_->isVisible();
    const QPoint pos = self_->pos();
    self_->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (visible) {
        self_->move(pos);
        self_->show();
    }
}

void CHostFrame::PlaceOnCreate() {
    const HostPoint proposed = InitCreatePlacement();
    ApplyAlwaysOnTop(CSettingsInt(kWindowSettingsFile, "App", "AlwaysOnTop", 0, true).Get() != 0);
    std::int32_t x = proposed.x, y = proposed.y;
    if (x == kCwUseDefault || y == kCwUseDefault) return;
    const QSize frameSize = self_->frameGeometry().size();
    HostFitRectOnScreen(x, y, frameSize.width(), frameSize.height(), HostScreenWorkAreas());
    self_->move(x, y);
}

CHostFrame* HostMainFrame() {
    return HostGlobals().mainFrame;
}

void HostSetMainFrame(CHostFrame* frame) {
    HostGlobals().mainFrame = frame;
}

void HostFitWindowOnScreen(QWidget* window) {
    if (!window) return;
    const QRect frame = window->frameGeometry();
    std::int32_t x = frame.x(), y = frame.y();
    HostFitRectOnScreen(x, y, frame.width(), frame.height(), HostScreenWorkAreas());
    if (x != frame.x() || y != frame.y()) window->move(x, y);
}

void HostRefitWindows() {
    HostState& s = HostGlobals();
    if (s.mainFrame) HostFitWindowOnScreen(s.mainFrame->Widget());
    HostFitWindowOnScreen(s.zoomLcdFrame);
    HostFitWindowOnScreen(s.popupKeypad);
    HostFitWindowOnScreen(s.floatingMenu);
    HostRefitPalettes();
}

void HostKeepWindowInWorkArea(QWidget* window) {
    if (!window || !window->isWindow()) return;
    const std::vector<HostRect> areas = HostScreenWorkAreas();
    if (areas.empty()) return;
    const QRect frame = window->frameGeometry();
    const HostRect area = HostNearestWorkArea(HostRectOf(frame), areas);
    const int x = std::max(area.left, std::min(frame.x(), area.right - frame.width()));
    const int y = std::max(area.top, std::min(frame.y(), area.bottom - frame.height()));
    if (x != frame.x() || y != frame.y()) window->move(x, y);
}

HostRect HostRectOf(const QRect& r) {
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

QRect QRectOf(const HostRect& r) {
    return QRect(r.left, r.top, Width(r), Height(r));
}

std::vector<HostRect> HostScreenWorkAreas() {
    if (!HostGlobals().workAreas.empty()) return HostGlobals().workAreas;
    std::vector<HostRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        areas.push_back(HostRectOf(screen->availableGeometry()));
    }
    return areas;
}

}  // namespace tl
