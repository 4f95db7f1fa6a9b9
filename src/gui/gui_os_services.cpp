#include "gui/gui_os_services.h"

#include "base/base_state.h"
#include "base/host_services.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_message_window.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"

namespace tl {

namespace {

GuiOsHooks& Hooks() {
    return GuiGlobals().os;
}

}  // namespace

int GuiOsMinusIsShift() {
    return Hooks().minusIsShift ? Hooks().minusIsShift() : 0;
}

void GuiOsShiftKeyCacheLoad() {
    if (Hooks().shiftKeyCacheLoad) Hooks().shiftKeyCacheLoad();
}

int GuiOsShiftKeyCacheApply(GuiMessage& key, GuiObject* keyOwner) {
    return Hooks().shiftKeyCacheApply ? Hooks().shiftKeyCacheApply(key, keyOwner) : 0;
}

uint8_t GuiOsShiftState() {
    return Hooks().getShiftState ? Hooks().getShiftState() : GuiGlobals().shiftState;
}

void GuiOsSetShiftState(uint8_t state) {
    if (Hooks().setShiftState) {
        Hooks().setShiftState(state);
    } else {
        GuiGlobals().shiftState = state;
    }
}

uint32_t GuiOsPendingSaveError() {
    return Hooks().pendingSaveError ? Hooks().pendingSaveError() : 0;
}

void GuiOsClearPendingSaveError() {
    if (Hooks().clearPendingSaveError) Hooks().clearPendingSaveError();
}

uint16_t GuiOsSaveErrorBox(uint32_t code) {
    return Hooks().saveErrorBox ? Hooks().saveErrorBox(code) : 0;
}

void GuiOsOpenMemoryUsage() {
    if (Hooks().openMemoryUsage) Hooks().openMemoryUsage();
}

void GuiOsPowerOff() {
    if (Hooks().powerOff) Hooks().powerOff();
}

void GuiOsSetCurrentAppNumber(int number) {
    if (Hooks().setCurrentAppNumber) Hooks().setCurrentAppNumber(number);
}

void GuiOsCloseAllModals() {
    if (Hooks().closeAllModals) {
        Hooks().closeAllModals();
        return;
    }
    if (GuiPresentationManager* pm = GuiGetPresentationManager()) {
        while (GuiObject* top = pm->TopModal()) pm->PopModal(top);
    }
}

void GuiOsCancelAppInput() {
    if (Hooks().cancelAppInput) Hooks().cancelAppInput();
}

void GuiOsCloseErrorBox(uint32_t messageId) {
    if (Hooks().closeErrorBox) {
        Hooks().closeErrorBox(messageId);
        return;
    }
    GuiRunCloseErrorBox(messageId);
}

const char* GuiOsMessageText(uint32_t messageId) {
    const auto get = BaseGlobals().os.getMessage;
    return get && messageId <= 0xFFFF ? get(uint16_t(messageId)) : nullptr;
}

void GuiOsDelayMs(uint32_t ms) {
    if (Hooks().delayMs) {
        Hooks().delayMs(ms);
        return;
    }
    const uint32_t start = HostTickCount();
    for (;;) {
        const uint32_t elapsed = HostTickCount() - start;
        if (elapsed >= ms) return;
        // A host whose clock stands still and that has nothing to process
        // would keep the wait going for ever.
        if (!HostWaitMessage(ms - elapsed) && HostTickCount() - start == elapsed) return;
    }
}

void GuiModalContextFinish(GuiModalContext** slot) {
    if (Hooks().modalContextFinish) {
        Hooks().modalContextFinish(slot);
        return;
    }
    if (!slot || !*slot) return;
    GuiMessageQueue* queue = GuiGetMessageQueue();
    const GuiMessage* last = nullptr;
    if (queue) {
        for (const GuiMessage* m = queue->Head(); m; m = m->link) last = m;
    }
    (*slot)->Finish();
    if (!queue) return;
    // Everything behind the noted message came from the end action.
    bool behind = last == nullptr;
    queue->PurgeMatching([&](const GuiMessage& m) {
        if (behind) return true;
        if (&m == last) behind = true;
        return false;
    });
}

void GuiFlushFinalMessages() {
    if (Hooks().flushFinalMessages) {
        Hooks().flushFinalMessages();
        return;
    }
    GuiMessageQueue* queue = GuiGetMessageQueue();
    GuiObject* root = GuiGetPresentation();
    if (!queue || !root) return;
    GuiMessage m;
    while (queue->Take([](const GuiMessage& q) { return q.type == GuiMsg::kDeleteObject; }, m))
        root->Message(m);
}

}  // namespace tl
