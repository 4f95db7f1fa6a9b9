#include "handheld/handheld_boot.h"

#include "algebra/kernel/cas_memory.h"
#include "base/host_bridge.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "os/os_busy.h"
#include "os/os_keyboard.h"
#include "os/os_launcher.h"
#include "os/os_status.h"
#include "os/os_version_migration.h"

namespace tl {

namespace {

void AlgebraMemory(HandheldRun& r) {
    CasMemoryReset();
    CasTextBufferOpen();
    r.started = true;
}

// The OS status bytes as at power-on, the service flag off and no busy state.
void OsStatus(HandheldRun&) {
    OsInitState();
    OsSetDebugMode(0);
    OsBusyEnd();
}

void Queue(HandheldRun& r) {
    r.queue = std::make_unique<GuiMessageQueue>();
    GuiSetMessageQueue(r.queue.get());
}

void MainMemory(HandheldRun& r) {
    if (r.openMemory) r.openMemory();
}

// A main memory written by an older OS gets the settings it lacks.
void OsVersion(HandheldRun&) {
    OsCheckOsVersion();
}

void Redraw(HandheldRun& r) {
    if (GuiScreen* screen = GuiGetScreen()) screen->Invalidate(r.presentation->Frame());
}

void Presentation(HandheldRun& r) {
    r.presentation = std::make_unique<GuiPresentationManager>(r.screen);
    r.presentation->Resize(r.lcd);
    Redraw(r);
}

// The selected application (the icon menu unless a switch chose another).
void LaunchApplication(HandheldRun& r) {
    OsLaunchApplication(r.presentation.get());
    Redraw(r);
}

}  // namespace

HandheldRun::HandheldRun() = default;

HandheldRun::~HandheldRun() {
    HandheldEnd(*this);
}

const std::vector<HandheldBootStep>& HandheldBootSteps() {
    static const std::vector<HandheldBootStep> steps = {
        {"algebra memory", AlgebraMemory},
        {"os state", OsStatus},
        {"queue", Queue},
        {"main memory", MainMemory},
        {"os version", OsVersion},
        {"presentation manager", Presentation},
        {"launch application", LaunchApplication},
    };
    return steps;
}

void HandheldBoot(HandheldRun& run) {
    for (const HandheldBootStep& step : HandheldBootSteps()) step.run(run);
}

void HandheldEventLoop(HandheldRun& run) {
    // The soft keyboard's controller exists before the loop runs.
    OsKeyboardWindow();
    run.presentation->Run();
}

void HandheldEnd(HandheldRun& run) {
    if (!run.started) return;
    run.started = false;
    OsReleaseKeyboardController();
    if (run.presentation) {
        run.presentation.reset();
        GuiSetPresentation(nullptr);
    }
    if (run.queue) {
        run.queue.reset();
        GuiSetMessageQueue(nullptr);
    }
    CasTextBufferClose();
    HostSetSharedStrings("", "");
}

}  // namespace tl
