#include "os/dialogs/kit/gui_progress.h"

#include "gui/gui_bar_window.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_meter.h"
#include "gui/gui_os_services.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "os/dialogs/kit/gui_kit_state.h"
#include "os/os_app_view.h"
#include "os/os_application.h"

namespace tl {

namespace {

GuiObject* AppBottomBar() {
    OsApplication* app = OsCurrentApplication();
    return app ? app->FindByType(GuiType::kBottomBar) : nullptr;
}

void Post(std::uint16_t type, std::uint16_t messageId) {
    GuiMessageQueue* queue = GuiGetMessageQueue();
    if (!queue) return;
    GuiMessage m;
    m.type = type;
    m.data = messageId;
    // The running application handles both.
    m.target = OsCurrentApplication();
    queue->PushReplace(m);
}

}  // namespace

// ---- progress meter ----

GuiMeter* GuiProgressMeter() {
    const GuiKitState& kit = GuiKitGlobals();
    return kit.meter ? static_cast<GuiMeter*>(kit.meter->Get()) : nullptr;
}

void GuiProgressBegin() {
    GuiKitState& kit = GuiKitGlobals();
    if (GuiProgressMeter()) return;
    GuiObject* bar = AppBottomBar();
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (!bar || !pm) return;
    GuiRect r = bar->Frame();
    r.top = std::int16_t(r.top + 1);
    r.bottom = std::int16_t(r.bottom - 1);
    auto* meter = new GuiMeter(r, GuiMeterStyle::kProgress, 0, 100, 0);
    meter->RemoveStatus(GuiStatus::kCanFocus);
    // In the topmost group, so it covers the bar.
    meter->AddStatus(GuiStatus::kTopmost | GuiStatus::kHasViewports);
    kit.meter = std::make_unique<GuiWatch>(meter);
    pm->Add(meter, true);
}

void GuiProgressSet(int value) {
    GuiMeter* meter = GuiProgressMeter();
    if (!meter) return;
    GuiScreen* screen = GuiGetScreen();
    if (screen) screen->BeginDraw(meter);
    meter->SetValue(std::int16_t(value), true);
    if (screen) screen->EndDraw();
}

void GuiProgressEnd() {
    GuiMeter* meter = GuiProgressMeter();
    GuiKitGlobals().meter.reset();
    if (!meter) return;
    GuiDestroyObject(GuiGetPresentation(), meter);
    if (GuiObject* bar = AppBottomBar()) {
        bar->InvalidateClient();
        bar->Draw();
    }
}

// ---- deferred messages ----

void OsPostDocumentChanged(std::uint16_t messageId) {
    Post(OsMsg::kErrorBox, messageId);
}

void OsPostBarText(std::uint16_t messageId) {
    Post(OsMsg::kBottomBarText, messageId);
}

void GuiSendOrPost(GuiMessage message, bool post) {
    if (post) {
        if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->PushOrMerge(message);
        return;
    }
    if (message.target) message.target->Message(message);
}

void OsSendToAppWindows(OsSendRequest request) {
    OsApplication* app = OsCurrentApplication();
    if (!app) return;
    OsAppView* upper = app->UpperWindow();
    OsAppView* other = app->OtherWindow(upper);
    OsAppView* active = app->ActiveWindow();
    if (active == upper || active == other) active = nullptr;
    if (other == upper) other = nullptr;
    for (OsAppView* window : {upper, other, active}) {
        if (!window || window == request.excluded || window->Document() != request.document)
            continue;
        GuiMessage m = request.message;
        m.target = window;
        GuiSendOrPost(m, request.post);
    }
}

// ---- the queue steps of the modal loops ----

void GuiDeliverPendingDeletes() {
    GuiMessageQueue* queue = GuiGetMessageQueue();
    GuiObject* root = GuiGetPresentation();
    if (!queue) return;
    // Taken out, not purged: a purge would carry the deletion out itself.
    GuiMessage captured;
    while (
        queue->Take([](const GuiMessage& m) { return m.type == GuiMsg::kDeleteObject && m.source; },
                    captured)) {
        GuiMessage copy;
        copy.type = captured.type;
        copy.target = captured.target;
        copy.source = captured.source;
        if (root) root->Message(copy);
    }
}

void GuiCallDiscardingPosts(GuiModalContext** holder) {
    if (!holder || !*holder) return;
    GuiMessageQueue* queue = GuiGetMessageQueue();
    const GuiMessage* last = nullptr;
    if (queue)
        for (const GuiMessage* m = queue->Head(); m; m = m->link) last = m;
    (*holder)->Finish();
    if (!queue) return;
    // Everything behind the remembered message came from the action.
    bool passed = last == nullptr;
    queue->PurgeMatching([&](const GuiMessage& m) {
        if (passed) return true;
        if (&m == last) passed = true;
        return false;
    });
}

}  // namespace tl
