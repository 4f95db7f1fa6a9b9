#include "gui/gui_decorated_window.h"

#include <algorithm>

#include "base/host_services.h"
#include "gui/gui_menu_bar.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_title_bar.h"
#include "gui/gui_widget_paint.h"

namespace tl {

namespace {

// The standard buttons whose press closes a dialog.
constexpr uint16_t kClosingIds[] = {1000, 1002, 1003, 1005, 1006, 1007,
                                    1008, 1020, 1021, 1022, 1023, 1024};
constexpr int kTitleBoxBottom = 12;

bool IsClosingId(uint16_t id) {
    return std::find(std::begin(kClosingIds), std::end(kClosingIds), id) != std::end(kClosingIds);
}

}  // namespace

GuiDecoratedWindow::GuiDecoratedWindow(const char* title, GuiObject* notifyTarget,
                                       uint16_t style)
    : GuiBarWindow(style) {
    Init(title, notifyTarget);
}

GuiDecoratedWindow::GuiDecoratedWindow(const GuiRect& rect, const char* title,
                                       GuiObject* notifyTarget, uint16_t style)
    : GuiBarWindow(rect, style) {
    Init(title, notifyTarget);
}

void GuiDecoratedWindow::Init(const char* title, GuiObject* notifyTarget) {
    if (notifyTarget) notify_ = std::make_unique<GuiWatch>(notifyTarget);
    type_ = GuiType::kDecoratedWindow;
    colors_[0] = 0;
    InitClient();
    if (title) AddDecoration(new GuiTitleBar(title, kTitleStyle), false);
}

void GuiDecoratedWindow::InitClient() {
    GuiBarWindow::InitClient();
    client_.right = int16_t(client_.right - 1);
    client_.bottom = int16_t(client_.bottom - 1);
}

void GuiDecoratedWindow::SetFocusTarget(GuiObject* object) {
    focus_ = object ? std::make_unique<GuiWatch>(object) : nullptr;
}

// ---- focus ----

int GuiDecoratedWindow::DelegatesFocus() const {
    GuiObject* object = Watched(focus_);
    if (!object) {
        GuiDispatcher* d = GuiGetDispatcher();
        object = d ? d->KeyOwner() : nullptr;
    }
    // A list box inside keeps the focus it has.
    if (object && object != this && Contains(object) && object->IsWithinType(GuiType::kListBox))
        return 0;
    return 1;
}

GuiObject* GuiDecoratedWindow::FocusTarget() {
    GuiObject* object = Watched(focus_);
    if (object && object != this && Contains(object)) return object;
    focus_.reset();
    return DefaultFocus();
}

// ---- drawing ----

void GuiDecoratedWindow::DrawSelf(GuiScreen& s) {
    const GuiRect f = frame_;
    frame_.right = int16_t(f.right - 1);
    frame_.bottom = int16_t(f.bottom - 1);
    GuiBarWindow::DrawSelf(s);
    frame_ = f;
    GuiPaintLine(s, this, f.left + 1, f.bottom, f.right, f.bottom, 1);
    GuiPaintLine(s, this, f.right, f.bottom, f.right, f.top + 1, 1);
    const GuiPen box{1, 0, 0};
    s.DrawRectangle(this,
                    GuiRect(int16_t(f.left + 1), int16_t(f.top + 1), int16_t(f.right - 1),
                            int16_t(f.top + kTitleBoxBottom)),
                    box, 1, kGuiModeCopy);
}

// ---- messages ----

void GuiDecoratedWindow::Notify(uint16_t id) {
    GuiSendTo(NotifyTarget(), this, GuiMsg::kDialogClosed, id);
}

void GuiDecoratedWindow::FollowScreenResize() {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (!pm || !HostIsResizableMode()) return;
    const GuiRect& before = pm->InitialClient();
    const GuiRect& now = pm->Client();
    const int dx = (now.Width() - before.Width()) / 2;
    const int dy = (now.Height() - before.Height()) / 2;
    GuiRect r = frame_;
    r.MoveTo(std::max(0, r.left + dx), std::max(0, r.top + dy));
    GuiSendResize(this, r);
}

uint16_t GuiDecoratedWindow::Execute(bool drainFirst, bool deleteAfter) {
    keys_.ClearState();
    return GuiBarWindow::Execute(drainFirst, deleteAfter);
}

uint16_t GuiDecoratedWindow::Message(GuiMessage& m) {
    if (keys_.HandleKey(m)) return 0;
    switch (m.type) {
        case GuiMsg::kShow: {
            const uint16_t answer = GuiBarWindow::Message(m);
            keys_.FindButtons(this);
            keys_.FindButtons(TitleBar());
            if (!NotifyTarget() && parent_) notify_ = std::make_unique<GuiWatch>(parent_);
            return answer;
        }
        case GuiMsg::kParentResized:
            if (GuiObject* bar = MenuBar(); bar && bar->TypeCode() == GuiType::kCompactMenuBar)
                static_cast<GuiMenuBar*>(bar)->CloseOtherEntries(nullptr);
            FollowScreenResize();
            return 0;
        case GuiMsg::kMayTakeFocus:
            keys_.ClearState();
            return GuiBarWindow::Message(m);
        default:
            break;
    }
    uint16_t id = 0;
    uint16_t n = 0;
    if (GuiDecodeSignal(m.type, &id, &n) && n == 8) {
        if (IsClosingId(id)) {
            if (ModalLoopFlag()) return GuiBarWindow::Message(m);
            Notify(id);
            GuiDestroyObject(this, this);
            return 0;
        }
        if (id == kReportId && !ModalLoopFlag()) {
            Notify(id);
            return 0;
        }
    }
    return GuiBarWindow::Message(m);
}

}  // namespace tl
