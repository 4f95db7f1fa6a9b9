#include "xch_fake_ui.h"

namespace tl::test {

namespace {

class FakeView final : public XchDialogView {
public:
    FakeView(FakeXchUi& ui, CMessageDialogBase& dialog) : ui_(ui), dialog_(dialog) {}

    void Show() override { ui_.shown.push_back({dialog_.DialogId(), dialog_.Title(), dialog_.Text(), false}); }
    int Exec() override {
        ui_.shown.push_back({dialog_.DialogId(), dialog_.Title(), dialog_.Text(), true});
        if (auto* progress = dynamic_cast<CProgressDialog*>(&dialog_)) {
            progress->Start();
            return ended_ ? endedWith_ : kXchJobFailed;
        }
        FakeXchUi::Answer answer;
        if (!ui_.answers.empty()) {
            answer = ui_.answers.front();
            ui_.answers.pop_front();
        } else if (dynamic_cast<CPromptDialog*>(&dialog_)) {
            answer.id = kXchIdCancel;
        }
        if (auto* prompt = dynamic_cast<CPromptDialog*>(&dialog_); prompt && answer.id != kXchIdCancel)
            prompt->OnAnswer(answer.id, answer.applyToAll);
        else if (answer.id == kXchIdCancel)
            dialog_.OnCancel();
        else
            End(answer.id);
        return ended_ ? endedWith_ : answer.id;
    }
    void End(int id) override {
        if (ended_) return;
        ended_ = true;
        endedWith_ = id;
    }
    void PostEnd(int code) override {
        ui_.progress.posted.push_back(code);
        End(code);
    }
    void ShowTitle(const std::string&) override {}
    void ShowText(const std::string& text) override { ui_.progress.texts.push_back(text); }
    void SetRange(int low, int high) override { ui_.progress.ranges.emplace_back(low, high); }
    void ResetSteps(int step) override { ui_.progress.resets.push_back(step); }
    void Step() override { ++ui_.progress.steps; }
    void ActivateParent() override {}

private:
    FakeXchUi& ui_;
    CMessageDialogBase& dialog_;
    bool ended_ = false;
    int endedWith_ = 0;
};

}  // namespace

FakeXchUi::FakeXchUi() {
    XchSetUi(this);
}

FakeXchUi::~FakeXchUi() {
    if (&XchCurrentUi() == this) XchSetUi(nullptr);
}

std::unique_ptr<XchDialogView> FakeXchUi::CreateDialogView(CMessageDialogBase& dialog, XchWindow* parent) {
    if (failCreate) return nullptr;
    parents.push_back(parent);
    return std::make_unique<FakeView>(*this, dialog);
}

int FakeXchUi::PumpMessages() {
    ++pumps;
    if (onPump) onPump();
    return quitting ? 0 : 1;
}

int FakeXchUi::PromptCount() const {
    int count = 0;
    for (const Shown& s : shown)
        if (s.dialogId == kXchOverwritePromptId || s.dialogId == kXchLockedFilePromptId ||
            s.dialogId == kXchReservedNamePromptId)
            ++count;
    return count;
}

}  // namespace tl::test
