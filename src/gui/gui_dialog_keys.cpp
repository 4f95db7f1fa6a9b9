#include "gui/gui_dialog_keys.h"

#include "gui/gui_decorated_window.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_object.h"
#include "gui/gui_os_services.h"
#include "gui/gui_spinner.h"
#include "gui/gui_state.h"

namespace tl {

namespace {

constexpr int kTopDefault = 999;
constexpr int kTopCancel = -999;

struct Priority {
    uint16_t id;
    int priority;
};

constexpr Priority kPriorities[] = {
    {1020, 999}, {1002, 5},   {1006, 4},   {1023, 3},   {1004, 2},     {1022, 1},
    {1000, -1},  {1005, -2},  {1007, -3},  {1003, -4},  {1021, -999},
};

// The search keeps the best of each kind; it ends once both top ones are known.
struct Search {
    GuiObject* best = nullptr;
    int bestPriority = 0;
    GuiObject* worst = nullptr;
    int worstPriority = 0;
    bool wantDefault;
    bool wantCancel;

    bool Done() const {
        return (!wantDefault || bestPriority == kTopDefault) &&
               (!wantCancel || worstPriority == kTopCancel);
    }

    // True when the walk may stop.
    bool Visit(GuiObject* o) {
        // A tab panel's spinner carries the Close id too: ESC would scroll the
        // tabs instead of closing the dialog.
        if (o->TypeCode() == GuiType::kSpinner) return false;
        const int p = GuiDialogButtonPriority(o->Id());
        if (wantDefault && p > bestPriority) {
            best = o;
            bestPriority = p;
        }
        if (wantCancel && p < worstPriority) {
            worst = o;
            worstPriority = p;
        }
        if (Done()) return true;
        // A list box's drop button carries the Close id but is the box's own
        // part: taken as the cancel button, ESC would open the list.
        if (o->TypeCode() == GuiType::kListBox) return false;
        for (GuiObject* c = o->FirstChild(); c; c = c->NextSibling()) {
            if (Visit(c)) return true;
        }
        return false;
    }
};

void PostPen(uint16_t type, uint32_t point) {
    GuiMessageQueue* queue = GuiGetMessageQueue();
    if (!queue) return;
    GuiMessage m;
    m.type = type;
    m.SetWord0(point);
    queue->Push(m);
}

}  // namespace

int GuiDialogButtonPriority(uint16_t id) {
    for (const Priority& p : kPriorities) {
        if (p.id == id) return p.priority;
    }
    return 0;
}

void GuiDialogKeys::FindButtons(GuiObject* root) {
    if (!root) return;
    Search search;
    search.wantDefault = DefaultButton() == nullptr;
    search.wantCancel = CancelButton() == nullptr;
    if (!search.wantDefault && !search.wantCancel) return;
    search.Visit(root);
    if (search.best) default_ = std::make_unique<GuiWatch>(search.best);
    if (search.worst) cancel_ = std::make_unique<GuiWatch>(search.worst);
}

int GuiDialogKeys::HandleKey(GuiMessage& m) {
    if (m.type != GuiMsg::kKey || (m.data != kExeCode && m.data != kEscCode)) return 0;
    const bool exe = m.data == kExeCode;
    const uint8_t latch = exe ? kExeLatch : kEscLatch;
    if (state_ & latch) return 0;
    state_ |= latch;
    GuiObject* button = exe ? DefaultButton() : CancelButton();
    if (!button || !button->IsShown()) return 0;

    const GuiRect& c = button->Client();
    const uint32_t centre =
        GuiPackPoint(int16_t((c.left + c.right) / 2), int16_t((c.top + c.bottom) / 2));
    PostPen(GuiMsg::kPenDown, centre);
    GuiRunModalLoop(GuiGetMessageQueue());
    GuiOsDelayMs(kPressMs);
    PostPen(GuiMsg::kPenUp, centre);
    return 1;
}

}  // namespace tl
