#include "exchange/xch_ui.h"

#include "exchange/xch_dialogs.h"
#include "exchange/xch_state.h"

namespace tl {

namespace {

// With no user interface a modal dialog ends at once with Cancel and a
// progress dialog runs its work in place, ending as the work ends it.
class CHeadlessView final : public XchDialogView {
public:
    explicit CHeadlessView(CMessageDialogBase& dialog) : dialog_(dialog) {}
    void Show() override {}
    int Exec() override {
        auto* progress = dynamic_cast<CProgressDialog*>(&dialog_);
        if (!progress) return kXchIdCancel;
        progress->Start();
        return progress->PostedEnd() ? progress->PostedEnd() : kXchJobFailed;
    }
    void End(int) override {}
    void PostEnd(int) override {}
    void ShowTitle(const std::string&) override {}
    void ShowText(const std::string&) override {}
    void SetRange(int, int) override {}
    void ResetSteps(int) override {}
    void Step() override {}
    void ActivateParent() override {}

private:
    CMessageDialogBase& dialog_;
};

class CHeadlessUi final : public XchUi {
public:
    std::unique_ptr<XchDialogView> CreateDialogView(CMessageDialogBase& dialog, XchWindow*) override {
        return std::make_unique<CHeadlessView>(dialog);
    }
    int PumpMessages() override { return 1; }
};

}  // namespace

XchUi& XchCurrentUi() {
    static CHeadlessUi headless;
    XchUi* ui = XchGlobals().ui;
    return ui ? *ui : headless;
}

void XchSetUi(XchUi* ui) {
    XchGlobals().ui = ui;
}

int XchPumpMessages() {
    return XchCurrentUi().PumpMessages();
}

XchWindow* XchMainWindow() {
    return XchGlobals().mainWindow;
}

void XchSetMainWindow(XchWindow* window) {
    XchGlobals().mainWindow = window;
}

}  // namespace tl
