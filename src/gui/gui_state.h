#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "gui/gui_status_indicator.h"

namespace tl {

class GuiDispatcher;
struct GuiFont;
class GuiMessageQueue;
class GuiObject;
class GuiScreen;
struct GuiMessage;

// The handheld OS services the toolkit calls. The OS library registers them at
// start-up; until then they do nothing (and the box answers 0).
struct GuiOsHooks {
    // The OS's message texts and boxes are base-level hooks (BaseOsHooks).
    std::function<void()> busyEnd;  // OsBusyEnd
    std::function<GuiIndicatorBytes()>
        indicatorBytes;                     // the state bytes the status indicator shows
    std::function<int()> fontSet;           // OsGetFontSet: 0, 1 or 2
    std::function<int()> imageCharSetting;  // OsGetImageCharSetting: non-zero shows EE01 as EEAF
    std::function<void()> closeAllModals;   // OsCloseAllModals: pops the modal stack
    std::function<void()> cancelAppInput;   // OsCancelAppInput: ends the application's input
};

// Everything process-wide of the toolkit, in one place with one reset. The
// singletons are owned by whoever installs them (the host, or a test fixture);
// each one's destructor uninstalls it, so they may be deleted in any order.
struct GuiState {
    GuiScreen* screen = nullptr;
    GuiMessageQueue* queue = nullptr;
    GuiObject* presentation = nullptr;
    GuiDispatcher* dispatcher = nullptr;
    GuiOsHooks os;
    // Allocation budget of message pools and timer records; negative = unlimited.
    // Lets tests reach the out-of-memory paths.
    int allocationBudget = -1;
    // Fonts by id that applications set (GuiSetFontEntry); null: the built-in choice.
    std::array<const GuiFont*, 256> fonts{};
};

GuiState& GuiGlobals();
// Forgets every singleton and hook; deletes nothing.
void GuiResetState();

// The screen every object draws on (null: nothing is drawn).
void GuiSetScreen(GuiScreen* screen);
GuiScreen* GuiGetScreen();
void GuiSetMessageQueue(GuiMessageQueue* queue);
GuiMessageQueue* GuiGetMessageQueue();
// The root object; the dispatcher is its routing side (null: targeted messages
// only, as a bare root).
void GuiSetPresentation(GuiObject* root, GuiDispatcher* dispatcher = nullptr);
GuiObject* GuiGetPresentation();
GuiDispatcher* GuiGetDispatcher();

// Routes a message as the presentation manager does, or, without a dispatcher,
// hands a targeted message to its target (0 for an untargeted one).
uint16_t GuiDispatch(GuiMessage& message);
void GuiForgetObject(GuiObject* object);

// True when the toolkit may allocate one more pool or timer record.
bool GuiTakeAllocation();

}  // namespace tl
