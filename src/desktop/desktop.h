// The desktop side in one place, without Qt: the registration of the Exchange
// and link libraries into the layers below them, and the return of their
// process-wide state to program start. The program registers through
// DesktopRegisterAll after HandheldRegisterAll and before the Qt windows add
// their own; test fixtures reset through DesktopResetAll.
#pragma once

#include <span>

namespace tl {

// One desktop library: its folder, the call that registers its services at
// start-up, and the reset of its process-wide state (either may be null).
struct DesktopLibrary {
    const char* folder;
    void (*registerServices)();
    void (*reset)();
};

// The libraries in subsystem order.
std::span<const DesktopLibrary> DesktopLibraries();

// Every desktop library registers, in subsystem order.
void DesktopRegisterAll();
// Every desktop library's state back to program start, top down: no
// document, window, back-end, link transport or host hook of the Exchange.
void DesktopResetAll();

}  // namespace tl
