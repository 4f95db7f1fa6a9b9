#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/os_clip_data.h"
#include "gui/gui_pen.h"
#include "gui/gui_status_indicator.h"

namespace tl {

class GuiCaret;
class GuiCaretInterface;
class GuiDispatcher;
struct GuiFont;
class GuiMessageQueue;
class GuiObject;
class GuiPresentationManager;
class GuiScreen;
class GuiWatch;
class OsClientHook;
struct GuiMessage;
struct GuiModalContext;

// The handheld OS services the toolkit calls. The OS library registers them at
// start-up; until then they do nothing (and the box answers 0).
struct GuiOsHooks {
    // The OS's message texts and boxes are base-level hooks (BaseOsHooks).
    std::function<void()> busyEnd;  // OsBusyEnd
    std::function<GuiIndicatorBytes()>
        indicatorBytes;  // the state bytes the status indicator shows
    std::function<int()> fontSet;           // OsGetFontSet: 0, 1 or 2
    std::function<int()> imageCharSetting;  // OsGetImageCharSetting: non-zero shows EE01 as EEAF

    // What the event loop asks of the OS (gui_os_services.h calls them). Unset:
    // the (-) key is not Shift and there is no shift-key cache, the toolkit
    // keeps the shift state itself, no save error is ever pending, boxes and
    // windows show nothing and answer 0, closing all modals pops the modal
    // stack, and there is no application input to cancel.
    std::function<int()> minusIsShift;       // ShiftKeyMinusIsShift
    std::function<void()> shiftKeyCacheLoad;  // ShiftKeyCacheLoad
    // ShiftKeyCacheApply: non-zero when the cache handled the key.
    std::function<int(GuiMessage& key, GuiObject* keyOwner)> shiftKeyCacheApply;
    std::function<uint8_t()> getShiftState;             // OsGetShiftState: 0 or 3
    std::function<void(uint8_t)> setShiftState;         // OsSetShiftState
    std::function<uint32_t()> pendingSaveError;         // OsGetPendingSaveError: 0 = none
    std::function<void()> clearPendingSaveError;        // OsClearPendingSaveError
    std::function<uint16_t(uint32_t)> saveErrorBox;     // OsSaveErrorBox: 1003 or 1008
    std::function<void()> openMemoryUsage;              // OsOpenMemoryUsage
    std::function<void()> powerOff;                     // OsPowerOff
    std::function<void(int)> setCurrentAppNumber;       // OsSetCurrentAppNumber
    std::function<void()> closeAllModals;               // OsCloseAllModals
    std::function<void()> cancelAppInput;               // OsCancelAppInput
    // Replaces the message window that the event loop runs for a close error
    // (title "ERROR!", the message of the id, OK); unset: the toolkit's box.
    std::function<void(uint32_t messageId)> closeErrorBox;
    // GuiModalContextFinish and GuiFlushFinalMessages; unset: the toolkit's own.
    std::function<void(GuiModalContext** slot)> modalContextFinish;
    std::function<void()> flushFinalMessages;
    // OsDelayMs; unset: waits on the host's clock, processing host messages.
    std::function<void(uint32_t ms)> delayMs;
    // The running application's input handler (os_client_hook.h). Unset: no
    // application runs, so nothing is installed and there is none.
    // setInputHandler: OsApplication::SetInputHandler. clearInputHandler: the
    // application forgets the handler if it is its own; called from the
    // handler's destructor, so it neither finishes nor deletes it.
    std::function<void(OsClientHook*)> setInputHandler;
    std::function<void(OsClientHook*)> clearInputHandler;
    std::function<OsClientHook*()> inputHandler;
};

// How an application hands over to the next one: the restart hook and the
// names of the last imported file.
struct GuiHandover {
    std::function<void(GuiPresentationManager*)> restart;  // OsRememberLauncher
    bool restartPending = false;
    std::optional<std::string> lastFolder;
    std::optional<std::string> lastFile;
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

    GuiPen defaultPen;  // GuiGetDefaultPen
    // The presentation manager's globals: the clipboard object, the last key
    // word, whether the (-) key is Shift, and the shift state while the OS
    // keeps none.
    std::unique_ptr<OsClipData> clipboard;
    uint32_t lastKeyWord = 0;
    bool minusIsShift = false;
    uint8_t shiftState = 0;
    GuiHandover handover;
    GuiWatch* watches = nullptr;  // the live watches (gui_object_watch.h)
    // The shared text caret (gui_caret.h): the object and its references, the
    // edit widget that owns it, the interface it attached through, and whether
    // scrolling has suspended it.
    GuiCaret* caret = nullptr;
    int caretRefs = 0;
    GuiObject* activeEdit = nullptr;
    GuiCaretInterface* activeCaret = nullptr;
    bool caretSuspended = false;
    // GeoTracking: set while the geometry window tracks a drag; the host then
    // holds a left-button release back until the tracking ends.
    uint8_t geoTracking = 0;
};

GuiState& GuiGlobals();
// Forgets every singleton and hook and deletes the clipboard object and the
// caret; deletes no singleton.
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

// The pen that drawing operations share.
GuiPen& GuiGetDefaultPen();

}  // namespace tl
