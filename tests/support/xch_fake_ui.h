// A user interface for the Exchange tests: it records every dialog that the
// core shows, answers prompts from a script, and runs progress dialogs in
// place. It is the core's user interface while it exists.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "exchange/xch_dialogs.h"
#include "exchange/xch_ui.h"

namespace tl::test {

class FakeXchUi final : public XchUi {
public:
    // How the user ends one modal dialog: the button's id and the state of
    // "&Apply to all". kXchIdCancel stands for Cancel, Escape and the close box.
    struct Answer {
        int id = kXchIdOk;
        int applyToAll = 0;
    };
    // One modal run or modeless show, as the user saw it.
    struct Shown {
        int dialogId = 0;
        std::string title;
        std::string text;
        bool modal = true;
    };
    // What a progress dialog's window was told.
    struct ProgressCalls {
        std::vector<std::pair<int, int>> ranges;
        std::vector<int> resets;
        int steps = 0;
        std::vector<int> posted;  // ends posted while it ran
        std::vector<std::string> texts;
    };

    FakeXchUi();
    ~FakeXchUi() override;
    FakeXchUi(const FakeXchUi&) = delete;
    FakeXchUi& operator=(const FakeXchUi&) = delete;

    std::unique_ptr<XchDialogView> CreateDialogView(CMessageDialogBase& dialog, XchWindow* parent) override;
    int PumpMessages() override;

    // Answers for the next modal prompts and message boxes, in order; with
    // none left a prompt is cancelled and a message box confirmed.
    std::deque<Answer> answers;
    std::vector<Shown> shown;
    std::vector<XchWindow*> parents;
    ProgressCalls progress;
    int pumps = 0;
    bool quitting = false;
    // Runs at every pump (a test's stand-in for a click during the work).
    std::function<void()> onPump;
    bool failCreate = false;

    int PromptCount() const;
};

// A progress dialog whose work is the test's.
class WorkDialog final : public CProgressDialog {
public:
    explicit WorkDialog(std::function<void(WorkDialog&)> work) : work_(std::move(work)) {}
    void DoWork() override { work_(*this); }

private:
    std::function<void(WorkDialog&)> work_;
};

}  // namespace tl::test
