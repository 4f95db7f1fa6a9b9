// The virtual handheld in one place, without the desktop: each library's
// registration into the layers below it, and the return of every subsystem's
// process-wide state to program start. The program and the test fixtures
// register and reset through these two calls only.
#pragma once

#include <span>

namespace tl {

// One library of the handheld: its folder, the call that registers its
// services at start-up, and the reset of its process-wide state (either may
// be null).
struct HandheldLibrary {
    const char* folder;
    void (*registerServices)();
    void (*reset)();
};

// The libraries in subsystem order.
std::span<const HandheldLibrary> HandheldLibraries();

// Every library registers, in subsystem order.
void HandheldRegisterAll();
// Every subsystem's state back to program start, top down: the services and
// handlers registered, the kernel heap and text buffer, the main memory, the
// installed host and every hook at its default.
void HandheldResetAll();

}  // namespace tl
