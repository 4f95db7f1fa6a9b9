// Process-wide state of the OS services: the language choice, the status
// values behind the busy indicator and the power-off screen's buffers, in one
// place with one reset. The busy byte itself is OsSetupGlobals().busy, which
// the base library's OsBusyGuard swaps.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gui/gui_captured_image.h"
#include "gui/gui_message.h"
#include "gui/gui_object_watch.h"
#include "os/os_window_registry.h"

namespace tl {

class GuiObject;
struct GuiRect;
class GuiWindow;
class OsKeyboardController;
class OsKeyboardFactory;

using OsAddInTextHook = const char* (*)(int id);
using OsKeyboardFactoryMaker = OsKeyboardFactory* (*)();
using OsKeyboardWindowMaker = GuiObject* (*)(const GuiRect& rect);

// The wall-clock second and minute (UTC) that the busy animation steps on.
struct OsClockTime {
    std::uint8_t second = 0;
    std::uint8_t minute = 0;
};

struct OsSystemStatus {
    std::uint8_t busyPhase = 0;  // 0 idle; 1 or 2 the two frames of the busy animation
    std::uint8_t busyMark = 0;   // chooses how the end of the busy state is drawn
    std::uint8_t breakFlag = 0;  // a break key was seen by the host's break poll
    std::uint8_t pausedFlag = 0;
    std::uint8_t tickCounter = 0;  // 55 ms host ticks since the last periodic redraw
    std::int32_t busyCount = 0;    // a changing seed for the statistics random numbers
    std::uint8_t stampedSecond = 0;
    std::uint8_t stampedMinute = 0;
    std::uint8_t shiftIndicator = 0;  // 0, or 3 while the minus key's shift is latched
    std::uint8_t debugFlag = 0;
    std::uint8_t captureFlag = 0;
    // A save error recorded while a window closed; 0 = none.
    std::uint32_t pendingSaveError = 0;
    // 1 while the program's 38400-bps port is open.
    std::uint8_t portMode = 0;
    // Seconds before the handheld switches itself off.
    std::int32_t powerOffDelay = 720;
};

// What the application-data registry (os_app_data.h) asks of later libraries.
// An unset hook does nothing and sizes nothing.
struct OsAppDataHooks {
    std::function<void(int function)> deleteParametricPair;  // functions 1 to 100
    std::function<void()> numSolveReadBounds;
    std::function<void()> statClearAnswer;
    std::function<std::uint32_t()> statAnswerSize;
    std::function<void()> statSysReset;
    std::function<void()> listSysReset;
    std::function<void()> geoResetMeasureDefaults;
};

// What catalog insertion (os_command_text.h) asks of later libraries.
struct OsCommandTextHooks {
    // Types the text into the editing object; the math editor fills it.
    std::function<void(GuiObject& editor, const char* text)> typeText;
};

struct OsState {
    // The message table in use: 0 and 1 English, 2 French, 3 German,
    // 4 Portuguese, 5 Spanish.
    std::int32_t tableNumber = 0;
    // The user's choice (OsSetLanguage), -1 until one is made.
    std::int32_t languageIndex = -1;
    // Serves ids 8000 to 8999; nothing in this system installs one.
    OsAddInTextHook addInTextHook = nullptr;
    // The shared buffer that OsNativeLanguageName answers in.
    char nativeName[32] = {};

    OsSystemStatus status;
    // The busy phase the indicator last showed; -1 before the first drawing.
    int drawnPhase = -1;
    // Set while the ending picture is drawn: the indicator is not painted.
    std::uint8_t drawingEndingPicture = 0;
    // Null: the system clock in UTC. Tests cross seconds and minutes with their own.
    std::function<OsClockTime()> clock;
    // The screen as it was when the handheld was switched off.
    CapturedImage savedScreen;

    // The soft keyboard (os_keyboard.h): the installed factory and the
    // controller it made, both owned here; the lock keeps the controller while
    // its window is replaced.
    OsKeyboardFactory* keyboardFactory = nullptr;
    OsKeyboardController* keyboardController = nullptr;
    std::uint8_t keyboardLocked = 0;
    // Makes the default factory; the soft keyboard registers it. Unset: there
    // is no keyboard.
    OsKeyboardFactoryMaker defaultKeyboardFactory = nullptr;
    // Makes the keyboard's window in a rectangle, for a host's own controller
    // (the desktop's resizable LCD window); the soft keyboard registers it.
    // Unset: such a controller has no window.
    OsKeyboardWindowMaker keyboardWindowMaker = nullptr;
    // The common window command handler of views, pages and command windows.
    // Unset: the toolkit window's own handling.
    std::function<std::uint16_t(GuiWindow&, GuiMessage&)> windowCommand;

    // Open OS dialogs (os_dialog.h) and the keyboard-state words of levels 0
    // to 4; deeper levels keep none.
    std::int32_t dialogNesting = 0;
    std::uint32_t dialogKeyboardState[5] = {};
    // Set while an error box is on the screen.
    std::uint8_t errorBoxOpen = 0;
    // The windows and dialogs of later libraries (os_window_registry.h).
    OsWindowRegistry windows;
    // The vertical scrollers that windows named for their auto-scroll
    // (OsWindowSetScroller): window and scroller, both watched.
    std::vector<std::pair<std::unique_ptr<GuiWatch>, std::unique_ptr<GuiWatch>>> scrollers;

    // The cached "@REV3" settings (os_settings.h); -1 until read.
    std::int32_t fontSetCache = -1;
    std::int32_t imageCharCache = -1;
    std::int32_t echoAnsCache = -1;
    // The application that the next OsLaunchApplication starts (0 the icon menu).
    std::int32_t currentAppNumber = 0;

    OsAppDataHooks appData;
    OsCommandTextHooks commandText;
    // Writes a saved item back into the exported-data file it came from
    // (os_write_back.h); the desktop's Exchange side fills it. Unset: nothing.
    std::function<void(const std::string&, const std::string&, std::uint32_t)> writeBackOpenedFile;
};

OsState& OsGlobals();
// Back to program start: English, no language chosen, every status value 0,
// the system clock, no saved screen, no keyboard factory or controller (both
// deleted), no window command handler, no open dialog or error box and no
// registered window or dialog maker, no cached setting, the icon menu as the
// application to launch, no application-data or catalog hook and no
// write-back into an exported-data file.
void OsResetState();

}  // namespace tl
