// What the link needs of the Exchange window: its abort flag, its message
// pump, its message dialogs and the window that carries the idle timer. The
// Exchange window installs its implementation (LnkSetHost); until then the
// link runs on a host without windows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tl {

using LnkWindow = void*;  // a window of the program; null: none
using LnkTimerId = std::uintptr_t;

class LnkHost {
public:
    virtual ~LnkHost() = default;
    // The program-wide abort flag, set by the Cancel button of the running
    // job's progress dialog. The link reads it and never writes it.
    virtual bool AbortRequested() = 0;
    // Dispatches every pending window message; false when the program is ending.
    virtual bool PumpMessages() = 0;
    // The modal message dialog.
    virtual void ShowMessage(const std::string& title, const std::string& text) = 0;
    // An information box.
    virtual void ShowInformation(const std::string& text) = 0;
    // The window of the idle timer: the Exchange main window, else the
    // program's main window.
    virtual LnkWindow TimerWindow() = 0;
    // A repeating timer on the window that calls tick every periodMs until it
    // is killed; setting one with the same window and id replaces it.
    virtual void SetTimer(LnkWindow window, LnkTimerId id, std::uint32_t periodMs,
                          std::function<void()> tick) = 0;
    virtual void KillTimer(LnkWindow window, LnkTimerId id) = 0;
};

// No abort, nothing to pump, no window, no box shown, timers that never fire.
LnkHost& LnkDefaultHost();

}  // namespace tl
