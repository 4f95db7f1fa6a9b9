#include "gui/gui_state.h"

#include "gui/gui_caret.h"
#include "gui/gui_dispatcher.h"
#include "gui/gui_message.h"
#include "gui/gui_object.h"

namespace tl {

GuiState& GuiGlobals() {
    static GuiState state;
    return state;
}

void GuiResetState() {
    GuiCaretDestroy();
    GuiGlobals() = GuiState{};
}

void GuiSetScreen(GuiScreen* screen) {
    GuiGlobals().screen = screen;
}
GuiScreen* GuiGetScreen() {
    return GuiGlobals().screen;
}
void GuiSetMessageQueue(GuiMessageQueue* queue) {
    GuiGlobals().queue = queue;
}
GuiMessageQueue* GuiGetMessageQueue() {
    return GuiGlobals().queue;
}

void GuiSetPresentation(GuiObject* root, GuiDispatcher* dispatcher) {
    GuiGlobals().presentation = root;
    GuiGlobals().dispatcher = dispatcher;
}
GuiObject* GuiGetPresentation() {
    return GuiGlobals().presentation;
}
GuiDispatcher* GuiGetDispatcher() {
    return GuiGlobals().dispatcher;
}

GuiDispatcher::~GuiDispatcher() {
    if (GuiGlobals().dispatcher == this) GuiGlobals().dispatcher = nullptr;
}

uint16_t GuiDispatch(GuiMessage& message) {
    GuiState& s = GuiGlobals();
    if (s.dispatcher) return s.dispatcher->DispatchMessage(s.presentation, message);
    return message.target ? message.target->Message(message) : 0;
}

void GuiForgetObject(GuiObject* object) {
    if (GuiDispatcher* d = GuiGlobals().dispatcher) d->ForgetObject(object);
}

GuiPen& GuiGetDefaultPen() {
    return GuiGlobals().defaultPen;
}

bool GuiTakeAllocation() {
    int& budget = GuiGlobals().allocationBudget;
    if (budget < 0) return true;
    if (budget == 0) return false;
    --budget;
    return true;
}

}  // namespace tl
