#include "exchange/xch_dialogs.h"

#include "exchange/xch_glyph_cache.h"
#include "exchange/xch_job_scope.h"
#include "exchange/xch_text.h"

namespace tl {

CMessageDialogBase::CMessageDialogBase(int dialogId, XchWindow* parent)
    : dialogId_(dialogId), parent_(parent), glyphs_(XchDefaultGlyphs()) {}

CMessageDialogBase::~CMessageDialogBase() {
    view_ = nullptr;
    window_.reset();
    if (glyphs_) {
        glyphs_->ReleaseTextRefs(title_.c_str());
        glyphs_->ReleaseTextRefs(text_.c_str());
        glyphs_->PurgeUnused();
    }
}

void CMessageDialogBase::Replace(std::string& field, std::string value) {
    if (!glyphs_) {
        field = std::move(value);
        return;
    }
    glyphs_->ReleaseTextRefs(field.c_str());
    field = std::move(value);
    glyphs_->AddTextRefs(field.c_str());
    glyphs_->LoadNeeded();
    glyphs_->PurgeUnused();
}

void CMessageDialogBase::SetTitle(const char* title) {
    Replace(title_, title ? title : "");
    if (view_) view_->ShowTitle(title_);
}

void CMessageDialogBase::SetText(const std::string& text, int token) {
    Replace(text_, token == 1 ? XchTokensToText(text) : text);
    if (view_) view_->ShowText(text_);
}

bool CMessageDialogBase::EnsureWindow() {
    if (!window_) window_ = XchCurrentUi().CreateDialogView(*this, parent_);
    view_ = window_.get();
    return view_ != nullptr;
}

int CMessageDialogBase::Show() {
    if (!EnsureWindow()) return 0;
    view_->Show();
    return 1;
}

int CMessageDialogBase::RunModal() {
    std::unique_ptr<XchDialogView> modal;
    if (!window_) {
        modal = XchCurrentUi().CreateDialogView(*this, parent_);
        // A dialog that cannot be shown counts as cancelled, never as agreed.
        if (!modal) return kXchIdCancel;
        view_ = modal.get();
    }
    const int id = view_->Exec();
    if (modal) view_ = nullptr;
    return id;
}

int CMessageDialogBase::Run() {
    return RunModal();
}

void CMessageDialogBase::OnCancel() {
    if (view_) view_->End(kXchIdCancel);
}

CMessageDialog::CMessageDialog() : CMessageDialogBase(kXchErrorDialogId, XchMainWindow()) {}

CMessageDialog::CMessageDialog(XchWindow* parent) : CMessageDialogBase(kXchErrorDialogId, parent) {}

int XchPromptAnswer(int endId, int applyToAll) {
    const int all = applyToAll ? kXchApplyToAll : 0;
    switch (endId) {
        case kXchIdCancel:
            return kXchAnswerCancel;
        case kXchIdOverwrite:
            return kXchAnswerOverwrite + all;
        case kXchIdSkip:
            return kXchAnswerSkip + all;
        default:
            return kXchAnswerGoOn;
    }
}

int CPromptDialog::Run() {
    const int id = RunModal();  // sets the check box's state
    return XchPromptAnswer(id, applyToAll_);
}

void CPromptDialog::OnAnswer(int id, int applyToAll) {
    applyToAll_ = applyToAll ? 1 : 0;
    if (View()) View()->End(id);
}

CProgressDialog::CProgressDialog(XchWindow* parent) : CMessageDialogBase(kXchProgressDialogId, parent) {}

int CProgressDialog::Run() {
    postedEnd_ = 0;
    return RunModal() == kXchJobSucceeded ? 1 : 0;
}

void CProgressDialog::Start() {
    DoWork();
}

void CProgressDialog::PostEnd(int code) {
    postedEnd_ = code;
    if (View()) View()->PostEnd(code);
}

void CProgressDialog::SetRange(int low, int high) {
    if (View()) View()->SetRange(low, high);
}

void CProgressDialog::ResetSteps(int step) {
    if (View()) View()->ResetSteps(step);
}

void CProgressDialog::Step() {
    if (View()) View()->Step();
}

void CProgressDialog::OnCancel() {
    XchAbortFlag() = 1;
    SetText("Cancelling operation", 1);
}

}  // namespace tl
