// The Exchange commands' questions and dialogs on Qt: message boxes, the
// Rename, Create New Folder and Home Folder dialogs, and the wait cursor.
#pragma once

#include <QDialog>
#include <QPushButton>
#include <QValidator>
#include <string>
#include <vector>

#include "exchange/xch_assistant_options.h"
#include "exchange/xch_backups.h"
#include "exchange/xch_edit_commands.h"
#include "exchange/xch_user_services.h"
#include "exchange/xch_wait_dialogs.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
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

// Dialog 195 "Recent Backups": the backups in a drop-down list.
class CQBackupListDialog final : public QDialog {
public:
    CQBackupListDialog(CBackupListDialog& rules, QWidget* parent);
    QComboBox* Combo() const { return combo_; }
    QPushButton* Ok() const { return ok_; }
    void accept() override;

private:
    void Fill();
    void OnPicked(int index);

    CBackupListDialog& rules_;
    QComboBox* combo_;
    QPushButton* ok_;
};

// Dialogs 254 and 269 of the Handheld Assistant: keep or erase, and (269)
// add-ins first.
class CQAssistantOptionsDialog final : public QDialog {
public:
    CQAssistantOptionsDialog(CAssistantOptionsDialog& rules, QWidget* parent);
    QButtonGroup* Choices() const { return choices_; }
    QCheckBox* AddIns() const { return addIns_; }
    void accept() override;

private:
    CAssistantOptionsDialog& rules_;
    QButtonGroup* choices_;
    QCheckBox* addIns_ = nullptr;
};

// Dialogs 246 and 258: waiting for handhelds until "Finished"; once shown,
// those already connected are handled.
class CQHandheldWaitDialog final : public QDialog {
public:
    CQHandheldWaitDialog(CHandheldWaitDialog& rules, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    CHandheldWaitDialog& rules_;
};

class XchQtPrompter final : public Prompter {
public:
    bool AskYesNo(const std::string& text) override;
    void Warn(const std::string& text) override;
    bool RunRename(CRenameDialog& dialog) override;
    bool RunNewFolder(CNewFolderDialog& dialog) override;
    bool RunBackupList(CBackupListDialog& dialog) override;
    bool RunAssistantOptions(CAssistantOptionsDialog& dialog) override;
    int RunAssistantWelcome() override;
    void RunWaitDialog(CHandheldWaitDialog& dialog) override;
    void SetWaitCursor(bool on) override;
};

class XchQtFileChooser final : public FileChooser {
public:
    std::optional<std::string> ChooseHomeFolder(const std::string& current) override;
    std::optional<std::string> ChooseOpenFile(const XchOpenFileRequest& request) override;
};

// Registers the Qt prompter, chooser, file manager and folder watch.
void XchRegisterQtServices();
// The names of a Copy or Cut as the desktop clipboard's text, beside the
// Exchange's own format.
void XchOfferNamesOnClipboard(const std::vector<std::string>& names);

}  // namespace tl
