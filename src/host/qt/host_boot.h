// Boot, run and teardown of the virtual handheld inside the desktop program,
// and the mode loop around it. A run builds the screen and hands the rest to
// the handheld's own boot (handheld/handheld_boot.h), which runs the event
// loop until the handheld asks to close (message 44); the desktop then ends
// its document's run, hides the frame and tears everything down. The mode
// loop boots again after a restart or ends the program.
#pragma once

#include <QSize>
#include <memory>
#include <string>
#include <vector>

#include "base/gui_rect.h"
#include "handheld/handheld_boot.h"
#include "host/qt/host_run_mode.h"
#include "documents/settings_store.h"

class QObject;

namespace tl {

class CHostFrame;
class HostScreen;

// The frame-buffer rectangle for a desktop of that size: the width rounded up
// to a multiple of 32; the height rounded up likewise, and 98 rows taller for
// the resizable window.
GuiRect HostScreenRectFor(int desktopWidth, int desktopHeight, int windowKind);

// What one handheld run builds, step by step.
struct HostBootContext {
    CHostFrame* frame = nullptr;  // the handheld mode's window
    QSize desktop;
    GuiRect screenRect;
    std::unique_ptr<HostScreen> screen;
    HandheldRun handheld;  // the queue and the presentation manager
};

struct HostBootStep {
    const char* name;
    void (*run)(HostBootContext& context);
};

// The desktop's steps of a run in their binding order: each uses what the
// earlier ones built. "handheld boot" runs the handheld's own steps
// (HandheldBootSteps), which call back for the document; "event loop" runs
// until the handheld asks to close.
const std::vector<HostBootStep>& HostBootSteps();

// One handheld run on the frame (boot, event loop, teardown).
void HostBootHandheld(CHostFrame* frame);
// The context of the run in progress, or null; a window-kind switch hands
// it the new frame.
HostBootContext* HostCurrentBootContext();

// Ends the handheld's run (HandheldEnd: the presentation manager and the
// queue deleted, the text buffer closed, the shared names emptied), then
// deletes the screen, clearing each singleton.
void HostTeardownHandheld(HostBootContext& context);

// The handheld mode: its window, created on first use (its view's first
// update applies the stored zoom; it becomes the main frame), and its runs.
// The window kind is read from the settings when the mode is made and
// written back when it goes.
class CHandheldRunMode final : public CHostRunMode {
public:
    CHandheldRunMode();
    ~CHandheldRunMode() override;
    // The resizable LCD window for window kind 1, else the calculator window.
    CHostFrame* GetMainWindow();
    QWidget* MainWidget() override;
    void Run() override;
    // Between the calculator window and the resizable LCD window, only while
    // the handheld takes input.
    void SwitchWindowKind() override;
    void Leave() override;

private:
    CSettingsInt lastWindow_;
    std::unique_ptr<CHostFrame> frame_;
    // The frame a switch replaced, destroyed once the event that asked for
    // the switch is over (or at the next boot).
    std::unique_ptr<CHostFrame> replaced_;
    // Carries the queued destruction of the replaced frame; going with the
    // mode, it takes that call along.
    std::unique_ptr<QObject> switchContext_;
};

// The handheld mode of the program, or null.
CHandheldRunMode* HostHandheldMode();

// Runs the modes until the keep-running flag is cleared: the handheld mode,
// and the Exchange mode while the run mode is 1 (when its library is there).
// The handheld's language comes from the settings at the start and goes back
// at the end.
void HostRunModeLoop(CHandheldRunMode& handheld);

// Keeps the algebra's text buffer open for the life of the program, so the
// runs' own opens and closes only add and drop a reference.
class HostTextSession {
public:
    HostTextSession();
    ~HostTextSession();
    HostTextSession(const HostTextSession&) = delete;
    HostTextSession& operator=(const HostTextSession&) = delete;
};

}  // namespace tl
