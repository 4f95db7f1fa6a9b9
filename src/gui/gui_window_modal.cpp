// A window's modal loop. Loops nest: a handler may run another window's loop,
// which dispatches through the same routing. The loop holds the window, the
// focus object it restores and that object's end action only through watches
// and fields that the presentation manager clears, never as bare pointers
// across a dispatch.
#include "gui/gui_edit_keys.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_object_watch.h"
#include "gui/gui_os_services.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "gui/gui_window.h"

namespace tl {

namespace {

// Key 9 with modifier bit 0x04 never reaches a modal window.
constexpr uint16_t kDroppedKey = GuiEditKeys::Key::kTab;
constexpr uint16_t kDroppedKeyModifier = 0x04;

bool IsOwnDeletion(const GuiMessage& m, const GuiObject* window) {
    return m.type == GuiMsg::kDeleteObject && m.source == window;
}

}  // namespace

uint16_t GuiWindow::Execute(bool drainFirst, bool deleteAfter) {
    modalLoop_ = 1;
    GuiMessageQueue* queue = GuiGetMessageQueue();
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (!queue || !pm) return 0;
    const GuiWatch self(this);
    GuiModalContext* context = nullptr;
    // A window deleted under its own loop (by a handler that should have
    // deferred it) ends the loop without touching it again.
    auto gone = [&] {
        if (self) return false;
        delete context;
        return true;
    };

    if (drainFirst) GuiRunModalLoop(queue);
    if (gone()) return 0;

    GuiObject* focus = pm->GetFocusObject();
    if (focus && focus == pm->TopModal() && !focus->HasStatus(GuiStatus::kCanFocus))
        focus = nullptr;
    const bool focusSaved = focus != nullptr;
    if (focus) {
        pm->PushSavedFocus(focus);
        const GuiWatch watch(focus);
        GuiMessage start;
        start.type = GuiMsg::kModalStart;
        start.target = focus;
        start.source = this;
        start.SetPointer0(&context);
        GuiMessage copy = start;
        focus->Message(copy);
        start.type = GuiMsg::kModalStart2;
        if (watch) focus->Message(start);
        if (gone()) return 0;
    }
    if (!IsShown()) pm->AddWithFocus(this, true);

    uint16_t result = 0;
    while (result == 0) {
        if (gone()) return result;
        GuiMessage m;
        queue->Wait(m);
        result = ModalDispatch(m);
    }
    if (gone()) return result;

    // The window's own deferred deletion waits for the caller's decision.
    GuiMessage own;
    bool deletionPending = false;
    auto takeOwn = [&] {
        while (queue->Take([this](const GuiMessage& q) { return IsOwnDeletion(q, this); }, own))
            deletionPending = true;
    };
    takeOwn();
    if (!deletionPending && queue->QuitFlag()) {
        GuiDestroyObject(this, this);
        takeOwn();
    }

    if (focusSaved) {
        const GuiWatch restored(pm->PopSavedFocus());
        if (restored) {
            queue->PurgeType(GuiMsg::kSetKeyOwner);
            pm->MoveFocusTo(restored.Get());
            if (gone()) return result;
            GuiModalContextFinish(&context);
            if (gone()) return result;
            if (result == GuiButtonId::kInput && restored) PasteDeliveredText(restored.Get());
            if (gone()) return result;
        }
    }

    if (deleteAfter && deletionPending) {
        GuiMessage deletion;
        deletion.type = GuiMsg::kDeleteObject;
        deletion.target = GuiGetPresentation();
        deletion.source = this;
        queue->Push(deletion);
    }
    delete context;
    return result;
}

uint16_t GuiWindow::ModalDispatch(GuiMessage& m) {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (!pm) return GuiDispatch(m);
    switch (m.type) {
        case GuiMsg::kPenMove:
        case GuiMsg::kPenDown:
        case GuiMsg::kPenUp:
        case GuiMsg::kPenDown2:
        case GuiMsg::kPenUp2:
            // Pen input never ends the loop; outside the window it is ignored
            // unless an object holds the pen through the modal stack.
            if (!frame_.Contains(m.Point()) && pm->ModalCount() == 0) return 0;
            pm->DispatchMessage(pm, m);
            return 0;
        case GuiMsg::kEndLoop:
            // Every loop around this one ends as well.
            if (GuiMessageQueue* queue = GuiGetMessageQueue()) {
                GuiMessage end;
                end.type = GuiMsg::kEndLoop;
                end.target = pm;
                queue->Push(end);
                queue->Push(end);
            }
            return GuiMsg::kEndLoop;
        case GuiMsg::kKey:
            if (m.data == kDroppedKey && (m.Word0() & kDroppedKeyModifier)) return 0;
            break;
        case GuiMsg::kSettingsMenu:
            // Window kinds 151 and 155 take no settings-menu message.
            if (type_ == 151 || type_ == 155) return 0;
            break;
        default:
            break;
    }
    return pm->DispatchMessage(this, m);
}

}  // namespace tl
