// The Exchange window's message, prompt and progress dialogs. Their texts are
// handheld text, drawn with the handheld's glyphs; the windows themselves come
// from the user interface (XchUi), these objects hold what they show and decide
// what their answers mean.
#pragma once

#include <memory>
#include <string>

#include "exchange/xch_ui.h"

namespace tl {

class CGlyphCache;

// Dialog resources and their controls.
inline constexpr int kXchProgressDialogId = 164;
inline constexpr int kXchOverwritePromptId = 182;
inline constexpr int kXchErrorDialogId = 184;
inline constexpr int kXchLockedFilePromptId = 185;
inline constexpr int kXchReservedNamePromptId = 267;

inline constexpr int kXchIdOk = 1;
inline constexpr int kXchIdCancel = 2;
inline constexpr int kXchIdOverwrite = 1053;
inline constexpr int kXchIdSkip = 1055;
inline constexpr int kXchControlProgressBar = 1045;
inline constexpr int kXchControlText = 1046;
inline constexpr int kXchControlApplyToAll = 1091;

// Prompt answers; kXchApplyToAll is added when "&Apply to all" was checked.
inline constexpr int kXchAnswerGoOn = 0;
inline constexpr int kXchAnswerOverwrite = 1;
inline constexpr int kXchAnswerSkip = 2;
inline constexpr int kXchAnswerCancel = 3;
inline constexpr int kXchApplyToAll = 16;

// Ends of a progress dialog posted by the outermost job.
inline constexpr int kXchJobSucceeded = 1;
inline constexpr int kXchJobFailed = 2;

class CMessageDialogBase {
public:
    CMessageDialogBase(int dialogId, XchWindow* parent);
    virtual ~CMessageDialogBase();
    CMessageDialogBase(const CMessageDialogBase&) = delete;
    CMessageDialogBase& operator=(const CMessageDialogBase&) = delete;

    // Shows the dialog modeless; 0 when its window could not be made.
    virtual int Show();
    // Runs the dialog modally; the id that ended it.
    virtual int Run();

    // A null title counts as empty.
    void SetTitle(const char* title);
    // With token 1 the text is in the handheld's token form and is shown as
    // its display text.
    void SetText(const std::string& text, int token = 0);

    int DialogId() const { return dialogId_; }
    XchWindow* Parent() const { return parent_; }
    const std::string& Title() const { return title_; }
    const std::string& Text() const { return text_; }
    // The window while it exists, else null.
    XchDialogView* View() const { return view_; }
    // The cache that draws the title and the text (XchDefaultGlyphs when set).
    CGlyphCache* Glyphs() const { return glyphs_; }

    // A notice shown while work goes on offers no OK button; set before Show.
    void HideOk() { okHidden_ = true; }
    bool OkHidden() const { return okHidden_; }

    // Called by the window when the user closes it with Cancel, Escape or the
    // close box while it runs.
    virtual void OnCancel();

protected:
    // Makes the window, or keeps the one made; false when it cannot be made.
    bool EnsureWindow();
    int RunModal();

private:
    void Replace(std::string& field, std::string value);

    int dialogId_;
    XchWindow* parent_;
    std::string title_;
    std::string text_;
    CGlyphCache* glyphs_;
    std::unique_ptr<XchDialogView> window_;
    XchDialogView* view_ = nullptr;
    bool okHidden_ = false;
};

// The "Error" box: "OK" ends it when run modally; shown modeless it stays
// while work goes on and goes with the object.
class CMessageDialog : public CMessageDialogBase {
public:
    CMessageDialog();
    explicit CMessageDialog(XchWindow* parent);
};

// The answer of a prompt from the id that ended it and its check box.
int XchPromptAnswer(int endId, int applyToAll);

class CPromptDialog : public CMessageDialogBase {
public:
    // Runs modally; the answer code.
    int Run() override;
    // An answer button: keeps the check box state and ends the dialog with id.
    void OnAnswer(int id, int applyToAll);
    int ApplyToAll() const { return applyToAll_; }

protected:
    CPromptDialog(int dialogId, XchWindow* parent) : CMessageDialogBase(dialogId, parent) {}

private:
    int applyToAll_ = 0;
};

class COverwritePromptDialog final : public CPromptDialog {
public:
    explicit COverwritePromptDialog(XchWindow* parent = XchMainWindow())
        : CPromptDialog(kXchOverwritePromptId, parent) {}
};

class CLockedFilePromptDialog final : public CPromptDialog {
public:
    explicit CLockedFilePromptDialog(XchWindow* parent = XchMainWindow())
        : CPromptDialog(kXchLockedFilePromptId, parent) {}
};

class CReservedNamePromptDialog final : public CPromptDialog {
public:
    explicit CReservedNamePromptDialog(XchWindow* parent = XchMainWindow())
        : CPromptDialog(kXchReservedNamePromptId, parent) {}
};

// A dialog that runs one long operation while it is shown. The work starts
// once the window is on screen, wraps itself in a CJobScope naming this
// dialog, and the outermost scope ends the dialog.
class CProgressDialog : public CMessageDialogBase {
public:
    explicit CProgressDialog(XchWindow* parent = XchMainWindow());

    // Runs modally; 1 when the work ended the dialog with success, else 0.
    int Run() override;

    // The long operation.
    virtual void DoWork() = 0;
    // Called by the window once it is shown: runs the work.
    void Start();
    // Ends the dialog with kXchJobSucceeded or kXchJobFailed once the work
    // has returned to the message loop.
    void PostEnd(int code);
    // The last end posted, 0 while none.
    int PostedEnd() const { return postedEnd_; }

    void SetRange(int low, int high);
    void ResetSteps(int step);
    void Step();
    // Other names of the same two operations.
    void SetPosition(int step) { ResetSteps(step); }
    void Finish() { Step(); }

    // Cancel asks the running work to stop: it sets the cancel-requested flag
    // and says so; the work ends the dialog when it has stopped.
    void OnCancel() override;

private:
    int postedEnd_ = 0;
};

}  // namespace tl
