// How the Exchange core reaches the screen: one interface that makes the
// windows of its dialogs and pumps the user interface's messages. The Qt views
// implement it; the core keeps a headless default and tests fake it.
#pragma once

#include <memory>
#include <string>

namespace tl {

class CMessageDialogBase;

// A window handle of the user interface, opaque to the core.
class XchWindow;

// The shown window of one dialog. The dialog object forwards its changes to
// it while the window exists.
class XchDialogView {
public:
    virtual ~XchDialogView() = default;
    // Centres the window on its parent, shows it and paints it at once.
    virtual void Show() = 0;
    // Runs the window modally; the id that ended it.
    virtual int Exec() = 0;
    // Ends a modal run at once with that id.
    virtual void End(int id) = 0;
    // Ends a modal run with that code once the running work returns to the
    // message loop.
    virtual void PostEnd(int code) = 0;
    virtual void ShowTitle(const std::string& title) = 0;
    virtual void ShowText(const std::string& text) = 0;
    // The progress bar.
    virtual void SetRange(int low, int high) = 0;
    virtual void ResetSteps(int step) = 0;
    virtual void Step() = 0;
    // Brings the parent window to the front again.
    virtual void ActivateParent() = 0;
};

class XchUi {
public:
    virtual ~XchUi() = default;
    // The window of a dialog (its id says which), under that parent; null when
    // it cannot be made.
    virtual std::unique_ptr<XchDialogView> CreateDialogView(CMessageDialogBase& dialog, XchWindow* parent) = 0;
    // Handles the waiting messages; 0 once the application is quitting, else 1.
    virtual int PumpMessages() = 0;
};

// The user interface the core uses: the registered one, else a headless one
// whose modal dialogs end at once with Cancel (2), whose progress dialogs run
// their work in place, and whose pump reports nothing to do.
XchUi& XchCurrentUi();
void XchSetUi(XchUi* ui);

// Lets the user interface handle every waiting message; 0 as soon as the
// application is quitting, else 1.
int XchPumpMessages();

// The Exchange window's main window; null while it is not open.
XchWindow* XchMainWindow();
void XchSetMainWindow(XchWindow* window);

}  // namespace tl
