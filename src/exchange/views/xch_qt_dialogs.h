// The windows of the Exchange dialogs: the "Error" box, the three prompts
// with "&Apply to all", and the progress dialog that starts its work once it
// is on screen and ends when the outermost job posts its end.
#pragma once

#include <QDialog>
#include <map>
#include <memory>

#include "exchange/xch_dialogs.h"

class QCheckBox;
class QProgressBar;
class QPushButton;

namespace tl {

class GlyphLabel;

class CQXchDialog : public QDialog {
public:
    // The window of the dialog's resource (its id), under that parent.
    CQXchDialog(CMessageDialogBase& dialog, QWidget* parent);

    void ShowText(const std::string& text);
    // Ends a modal run once the work in progress returns to the event loop.
    void PostEnd(int code);
    void SetRange(int low, int high);
    void ResetSteps(int step);
    void Step();

    GlyphLabel* Label() const { return label_; }
    QPushButton* Button(int id) const;
    QCheckBox* ApplyToAll() const { return applyToAll_; }
    QProgressBar* ProgressBar() const { return progressBar_; }

protected:
    // Escape and the close box are the dialog's Cancel.
    void reject() override;
    void showEvent(QShowEvent* event) override;

private:
    void OnButton(int id);

    CMessageDialogBase& dialog_;
    GlyphLabel* label_;
    QCheckBox* applyToAll_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    std::map<int, QPushButton*> buttons_;
    int step_ = 10;
    bool started_ = false;
};

// The core's view of a dialog window; the window may go with its parent first.
std::unique_ptr<XchDialogView> XchMakeQtDialogView(CMessageDialogBase& dialog, QWidget* parent);

}  // namespace tl
