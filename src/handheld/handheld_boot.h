// One run of the virtual handheld, without the desktop: the steps of a boot
// that need no display library, its event loop and its teardown. The host
// owns the screen (installed before the boot, removed after the end), opens
// the main memory when the boot asks for it, and does its own steps between
// these calls (showing its frame before the loop, ending its document's run
// after it).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/gui_rect.h"

namespace tl {

class GuiMessageQueue;
class GuiPresentationManager;

// What a run builds, step by step, and what it asks of the host.
struct HandheldRun {
    // The frame buffer's rectangle, which the presentation manager is made
    // on, and the LCD's, which it is resized to.
    GuiRect screen{0, 0, 159, 239};
    GuiRect lcd{0, 0, 159, 239};
    // Makes the main memory the run works on current (the document): after
    // the queue exists, before the OS version check reads the memory. Unset:
    // the current main memory stays.
    std::function<void()> openMemory;
    bool started = false;  // the text buffer is open for the run
    std::unique_ptr<GuiMessageQueue> queue;
    std::unique_ptr<GuiPresentationManager> presentation;

    HandheldRun();
    ~HandheldRun();
    HandheldRun(const HandheldRun&) = delete;
    HandheldRun& operator=(const HandheldRun&) = delete;
};

struct HandheldBootStep {
    const char* name;
    void (*run)(HandheldRun& run);
};

// The boot's steps in their binding order: each uses what the earlier ones
// built.
const std::vector<HandheldBootStep>& HandheldBootSteps();

// Runs the steps above: the algebra memory emptied and its text buffer open,
// the OS state as at power-on, the queue, the host's main memory, the OS
// version check, the presentation manager on the LCD and the selected
// application launched.
void HandheldBoot(HandheldRun& run);
// The soft keyboard's controller made, then the event loop until the
// handheld asks to close.
void HandheldEventLoop(HandheldRun& run);
// After the loop and the host's own end of run: the keyboard's controller
// released, the presentation manager and the queue deleted (each singleton
// cleared), the text buffer closed and the interpreter's shared names
// emptied. Safe on a run that only partly booted, and again after an end.
void HandheldEnd(HandheldRun& run);

}  // namespace tl
