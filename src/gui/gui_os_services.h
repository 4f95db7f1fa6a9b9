// The OS services that the event loop and the windows call, through the hooks
// of GuiOsHooks, each with the default that holds until the OS registers its
// own; and the two loop steps that the shared dialogs may replace.
#pragma once

#include <cstdint>

namespace tl {

class GuiObject;
struct GuiMessage;

// An object that the focus object of a window's modal loop may leave in the
// loop's context slot (the payload of message 57). When the loop has ended and
// the focus is back it runs its end action; then the loop deletes it.
struct GuiModalContext {
    virtual ~GuiModalContext() = default;
    virtual void Finish() = 0;
};

int GuiOsMinusIsShift();
void GuiOsShiftKeyCacheLoad();
int GuiOsShiftKeyCacheApply(GuiMessage& key, GuiObject* keyOwner);
uint8_t GuiOsShiftState();
void GuiOsSetShiftState(uint8_t state);
uint32_t GuiOsPendingSaveError();
void GuiOsClearPendingSaveError();
uint16_t GuiOsSaveErrorBox(uint32_t code);
void GuiOsOpenMemoryUsage();
void GuiOsPowerOff();
void GuiOsSetCurrentAppNumber(int number);
void GuiOsCloseAllModals();
void GuiOsCancelAppInput();
void GuiOsCloseErrorBox(uint32_t messageId);
void GuiOsDelayMs(uint32_t ms);
// The OS's text of the message id; null without one.
const char* GuiOsMessageText(uint32_t messageId);

// Runs the end action of the object in the slot, if any, and drops every
// message it queued meanwhile.
void GuiModalContextFinish(GuiModalContext** slot);
// At the end of the event loop: hands every queued deferred deletion (message
// 3) to the presentation manager, so that no object outlives the loop.
void GuiFlushFinalMessages();

}  // namespace tl
