#include "exchange/views/xch_qt_dialogs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdint>

#include "exchange/views/glyph_label.h"

namespace tl {

namespace {

constexpr int kTextWidth = 320;
constexpr int kTextHeight = 16;
constexpr int kDefaultStep = 10;  // a progress bar's step until told otherwise

QString ControlName(int id) {
    return QStringLiteral("control%1").arg(id);
}

}  // namespace

CQXchDialog::CQXchDialog(CMessageDialogBase& dialog, QWidget* parent)
    : QDialog(parent), dialog_(dialog), label_(new GlyphLabel(dialog.Glyphs(), this)), step_(kDefaultStep) {
    // The title is the dialog's, even when empty.
    setWindowTitle(QString::fromLatin1(dialog.Title().c_str()));
    label_->setObjectName(ControlName(kXchControlText));
    label_->setFixedSize(kTextWidth, kTextHeight);
    label_->SetText(dialog.Text());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    const int id = dialog.DialogId();
    if (id == kXchProgressDialogId) {
        progressBar_ = new QProgressBar(this);
        progressBar_->setObjectName(ControlName(kXchControlProgressBar));
        progressBar_->setTextVisible(false);
        progressBar_->setRange(0, 100);
        progressBar_->setValue(0);
        layout->addWidget(progressBar_);
    }
    if (id == kXchOverwritePromptId || id == kXchLockedFilePromptId || id == kXchReservedNamePromptId) {
        applyToAll_ = new QCheckBox(QStringLiteral("&Apply to all"), this);
        applyToAll_->setObjectName(ControlName(kXchControlApplyToAll));
        layout->addWidget(applyToAll_);
    }
    auto* row = new QHBoxLayout;
    row->addStretch();
    layout->addLayout(row);
    const auto add = [&](int buttonId, const char* text, bool isDefault) {
        auto* button = new QPushButton(QString::fromLatin1(text), this);
        button->setObjectName(ControlName(buttonId));
        button->setAutoDefault(false);
        button->setDefault(isDefault);
        connect(button, &QPushButton::clicked, this, [this, buttonId] { OnButton(buttonId); });
        buttons_[buttonId] = button;
        row->addWidget(button);
    };
    switch (id) {
        case kXchProgressDialogId:
            add(kXchIdCancel, "Cancel", false);
            break;
        case kXchOverwritePromptId:
            add(kXchIdOverwrite, "&Overwrite", true);
            add(kXchIdSkip, "&Skip", false);
            add(kXchIdCancel, "&Cancel", false);
            break;
        case kXchLockedFilePromptId:
        case kXchReservedNamePromptId:
            add(kXchIdSkip, "&Skip", true);
            add(kXchIdCancel, "&Cancel", false);
            break;
        default:
            if (!dialog.OkHidden()) add(kXchIdOk, "OK", true);
            break;
    }
    row->addStretch();
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QPushButton* CQXchDialog::Button(int id) const {
    const auto it = buttons_.find(id);
    return it == buttons_.end() ? nullptr : it->second;
}

void CQXchDialog::OnButton(int id) {
    if (id == kXchIdCancel) {
        dialog_.OnCancel();
    } else if (auto* prompt = dynamic_cast<CPromptDialog*>(&dialog_)) {
        prompt->OnAnswer(id, applyToAll_ && applyToAll_->isChecked() ? 1 : 0);
    } else {
        done(id);
    }
}

void CQXchDialog::reject() {
    dialog_.OnCancel();
}

void CQXchDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The work starts once the dialog is on screen.
    if (auto* progress = dynamic_cast<CProgressDialog*>(&dialog_); progress && !started_) {
        started_ = true;
        QTimer::singleShot(0, this, [progress] { progress->Start(); });
    }
}

void CQXchDialog::ShowText(const std::string& text) {
    label_->SetText(text);
    label_->repaint();
}

void CQXchDialog::PostEnd(int code) {
    QMetaObject::invokeMethod(this, [this, code] { done(code); }, Qt::QueuedConnection);
}

void CQXchDialog::SetRange(int low, int high) {
    // The bar's range travels as two 16-bit halves.
    if (progressBar_) progressBar_->setRange(static_cast<std::uint16_t>(low), static_cast<std::uint16_t>(high));
}

void CQXchDialog::ResetSteps(int step) {
    if (!progressBar_) return;
    progressBar_->setValue(progressBar_->minimum());
    step_ = step;
}

void CQXchDialog::Step() {
    if (!progressBar_) return;
    // Past the end the bar starts over.
    const int next = progressBar_->value() + step_;
    progressBar_->setValue(next > progressBar_->maximum() ? progressBar_->minimum() : next);
}

namespace {

class CQDialogView final : public XchDialogView {
public:
    explicit CQDialogView(CQXchDialog* window) : window_(window) {}
    ~CQDialogView() override { delete window_.data(); }

    void Show() override {
        if (!window_) return;
        window_->show();
        window_->raise();
        window_->repaint();
    }
    int Exec() override { return window_ ? window_->exec() : kXchIdCancel; }
    void End(int id) override {
        if (window_) window_->done(id);
    }
    void PostEnd(int code) override {
        if (window_) window_->PostEnd(code);
    }
    void ShowTitle(const std::string& title) override {
        if (window_) window_->setWindowTitle(QString::fromLatin1(title.c_str()));
    }
    void ShowText(const std::string& text) override {
        if (window_) window_->ShowText(text);
    }
    void SetRange(int low, int high) override {
        if (window_) window_->SetRange(low, high);
    }
    void ResetSteps(int step) override {
        if (window_) window_->ResetSteps(step);
    }
    void Step() override {
        if (window_) window_->Step();
    }
    void ActivateParent() override {
        if (window_ && window_->parentWidget()) window_->parentWidget()->activateWindow();
    }

private:
    QPointer<CQXchDialog> window_;
};

}  // namespace

std::unique_ptr<XchDialogView> XchMakeQtDialogView(CMessageDialogBase& dialog, QWidget* parent) {
    return std::make_unique<CQDialogView>(new CQXchDialog(dialog, parent));
}

}  // namespace tl
