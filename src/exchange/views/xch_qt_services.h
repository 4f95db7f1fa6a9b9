// The Exchange commands' questions and dialogs on Qt: message boxes, the
// Rename, Create New Folder and Home Folder dialogs, and the wait cursor.
#pragma once

#include <QDialog>
#include <QValidator>

#include "exchange/xch_edit_commands.h"
#include "exchange/xch_user_services.h"

class QLineEdit;

namespace tl {

// Accepts what converts to handheld text within a byte limit (the handheld
// counts bytes, not characters).
class XchHandheldNameValidator final : public QValidator {
public:
    XchHandheldNameValidator(int maxBytes, QObject* parent)
        : QValidator(parent), maxBytes_(maxBytes) {}
    State validate(QString& input, int& position) const override;

private:
    int maxBytes_;
};

// Dialog 219 "Rename".
class CQRenameDialog final : public QDialog {
public:
    CQRenameDialog(CRenameDialog& rules, QWidget* parent);
    ~CQRenameDialog() override { rules_.onItemGone = {}; }
    QLineEdit* Edit() const { return edit_; }
    void accept() override;

private:
    CRenameDialog& rules_;
    QLineEdit* edit_;
};

// Dialog 168 "Create New Folder".
class CQNewFolderDialog final : public QDialog {
public:
    CQNewFolderDialog(CNewFolderDialog& rules, QWidget* parent);
    QLineEdit* Edit() const { return edit_; }
    void accept() override;

private:
    CNewFolderDialog& rules_;
    QLineEdit* edit_;
};

// Dialog 262 "Home Folder": the path, with "Browse..." for another.
class CQHomeFolderDialog final : public QDialog {
public:
    CQHomeFolderDialog(const std::string& path, QWidget* parent);
    std::string GetPath() const { return path_; }
    // Browse: the chosen folder's path, or the current one when cancelled.
    std::function<std::string(const std::string& current)> browse;

private:
    void OnBrowse();
    std::string path_;
    QLineEdit* edit_;
};

// Handheld text shown in an edit, and what was typed back as handheld text.
QString XchEditText(const std::string& handheld);
std::optional<std::string> XchTypedText(const QString& typed);

class XchQtPrompter final : public Prompter {
public:
    bool AskYesNo(const std::string& text) override;
    void Warn(const std::string& text) override;
    bool RunRename(CRenameDialog& dialog) override;
    bool RunNewFolder(CNewFolderDialog& dialog) override;
    void SetWaitCursor(bool on) override;
};

class XchQtFileChooser final : public FileChooser {
public:
    std::optional<std::string> ChooseHomeFolder(const std::string& current) override;
};

// Registers the Qt prompter, chooser, file manager and folder watch.
void XchRegisterQtServices();

}  // namespace tl
