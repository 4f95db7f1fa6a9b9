#include "exchange/views/xch_qt_services.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "exchange/views/xch_drag_drop.h"
#include "exchange/views/xch_inotify_watch.h"
#include "exchange/views/xch_qt_window.h"
#include "exchange/views/xch_shell_launcher.h"
#include "exchange/xch_file_commands.h"
#include "exchange/xch_text.h"

namespace tl {

QString XchEditText(const std::string& handheld) {
    return QString::fromStdString(XchMessageText(handheld));
}

std::optional<std::string> XchTypedText(const QString& typed) {
    return XchUnicodeToHandheld(typed.toStdU16String());
}

QValidator::State XchHandheldNameValidator::validate(QString& input, int&) const {
    const std::optional<std::string> bytes = XchTypedText(input);
    if (!bytes || (maxBytes_ >= 0 && bytes->size() > static_cast<std::size_t>(maxBytes_)))
        return Invalid;
    return Acceptable;
}

namespace {

QDialogButtonBox* OkCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

}  // namespace

CQRenameDialog::CQRenameDialog(CRenameDialog& rules, QWidget* parent)
    : QDialog(parent), rules_(rules), edit_(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Rename"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Enter new name here:"), this));
    edit_->setText(XchEditText(rules.InitialText()));
    edit_->setValidator(new XchHandheldNameValidator(rules.MaxLength(), edit_));
    edit_->selectAll();
    layout->addWidget(edit_);
    layout->addWidget(OkCancel(this));
    // The item going away ends the dialog as a Cancel.
    rules_.onItemGone = [this] { reject(); };
}

void CQRenameDialog::accept() {
    const std::optional<std::string> name = XchTypedText(edit_->text());
    if (name && rules_.Accept(*name)) QDialog::accept();
}

CQNewFolderDialog::CQNewFolderDialog(CNewFolderDialog& rules, QWidget* parent)
    : QDialog(parent), rules_(rules), edit_(new QLineEdit) {
    setWindowTitle(QStringLiteral("Create New Folder"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("New Folder"), this);
    auto* inGroup = new QVBoxLayout(group);
    inGroup->addWidget(edit_);
    layout->addWidget(group);
    layout->addWidget(OkCancel(this));
    const std::string initial = rules.InitialText();
    edit_->setText(XchEditText(initial));
    edit_->setValidator(new XchHandheldNameValidator(rules.MaxLength(), edit_));
    edit_->selectAll();
    edit_->setFocus();
    // Filling the edit is an exchange too.
    rules_.Exchange(initial);
}

void CQNewFolderDialog::accept() {
    const std::optional<std::string> name = XchTypedText(edit_->text());
    if (name && rules_.Exchange(*name)) QDialog::accept();
}

CQBackupListDialog::CQBackupListDialog(CBackupListDialog& rules, QWidget* parent)
    : QDialog(parent), rules_(rules), combo_(new QComboBox) {
    setWindowTitle(QStringLiteral("Recent Backups"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Choose a backup"), this);
    auto* inGroup = new QVBoxLayout(group);
    inGroup->addWidget(new QLabel(
        QStringLiteral("Choose a backup to restore from the list of recent backups found below:")));
    inGroup->addWidget(combo_);
    layout->addWidget(group);
    QDialogButtonBox* buttons = OkCancel(this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    layout->addWidget(buttons);
    Fill();
    connect(combo_, &QComboBox::activated, this, [this](int index) { OnPicked(index); });
}

void CQBackupListDialog::Fill() {
    const QSignalBlocker quiet(combo_);
    combo_->clear();
    for (const std::string& entry : rules_.Entries()) combo_->addItem(XchEditText(entry));
    combo_->setCurrentIndex(rules_.Selected());
    ok_->setEnabled(rules_.OkEnabled());
}

void CQBackupListDialog::OnPicked(int index) {
    if (!rules_.Select(index)) return;
    Fill();
    // Deferred: the list that was just picked from is still closing.
    QMetaObject::invokeMethod(combo_, [this] { combo_->showPopup(); }, Qt::QueuedConnection);
}

void CQBackupListDialog::accept() {
    if (!rules_.OkEnabled()) return;
    rules_.Select(combo_->currentIndex());
    rules_.Accept();
    QDialog::accept();
}

CQAssistantOptionsDialog::CQAssistantOptionsDialog(CAssistantOptionsDialog& rules, QWidget* parent)
    : QDialog(parent), rules_(rules), choices_(new QButtonGroup(this)) {
    setWindowTitle(QString::fromLatin1(kXchAssistantOptionsTitle));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QString::fromLatin1(kXchAssistantOptionsGroup), this);
    auto* inGroup = new QVBoxLayout(group);
    auto* text = new QLabel(QString::fromLatin1(kXchAssistantOptionsText));
    text->setWordWrap(true);
    inGroup->addWidget(text);
    int id = CAssistantOptionsDialog::kKeep;
    for (const char* choice : {kXchAssistantOptionsKeep, kXchAssistantOptionsErase}) {
        auto* button = new QRadioButton(QString::fromLatin1(choice));
        choices_->addButton(button, id++);
        inGroup->addWidget(button);
    }
    choices_->button(rules.Choice())->setChecked(true);
    if (rules.HasAddInsBox()) {
        addIns_ = new QCheckBox(QString::fromLatin1(kXchAssistantOptionsAddIns));
        addIns_->setChecked(rules.AddInsFirst() != 0);
        inGroup->addWidget(addIns_);
    }
    layout->addWidget(group);
    layout->addWidget(OkCancel(this));
}

void CQAssistantOptionsDialog::accept() {
    rules_.Accept(choices_->checkedId(), addIns_ && addIns_->isChecked());
    QDialog::accept();
}

CQHandheldWaitDialog::CQHandheldWaitDialog(CHandheldWaitDialog& rules, QWidget* parent)
    : QDialog(parent), rules_(rules) {
    setWindowTitle(QString::fromStdString(rules.Title()));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QString::fromStdString(rules.Group()), this);
    auto* inGroup = new QVBoxLayout(group);
    auto* text = new QLabel(QString::fromStdString(rules.Text()));
    text->setWordWrap(true);
    inGroup->addWidget(text);
    layout->addWidget(group);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* finished = buttons->addButton(QStringLiteral("Finished"), QDialogButtonBox::AcceptRole);
    finished->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

void CQHandheldWaitDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // After the window is up, as the handling may run a while.
    QMetaObject::invokeMethod(this, [this] { rules_.ProcessPending(); }, Qt::QueuedConnection);
}

CQHomeFolderDialog::CQHomeFolderDialog(const std::string& path, QWidget* parent)
    : QDialog(parent), path_(path), edit_(new QLineEdit) {
    setWindowTitle(QStringLiteral("Home Folder"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral(
            "Tallimor Manager keeps your handheld files, exported data and backups in one "
            "folder on this computer, your home folder. Choose where it is."),
        this));
    auto* group = new QGroupBox(QStringLiteral("Choose your home folder"), this);
    auto* row = new QHBoxLayout(group);
    row->addWidget(new QLabel(QStringLiteral("Folder path"), group));
    edit_->setReadOnly(true);
    edit_->setText(QString::fromStdString(path));
    row->addWidget(edit_, 1);
    auto* browseButton = new QPushButton(QStringLiteral("Browse..."), group);
    row->addWidget(browseButton);
    layout->addWidget(group);
    layout->addWidget(OkCancel(this));
    connect(browseButton, &QPushButton::clicked, this, [this] { OnBrowse(); });
    browse = [this](const std::string& current) {
        const QString chosen = QFileDialog::getExistingDirectory(
            this, QStringLiteral("Browse for home folder"), QString::fromStdString(current));
        return chosen.isEmpty() ? current : chosen.toStdString();
    };
}

void CQHomeFolderDialog::OnBrowse() {
    path_ = edit_->text().toStdString();
    if (browse) path_ = browse(path_);
    edit_->setText(QString::fromStdString(path_));
}

bool XchQtPrompter::AskYesNo(const std::string& text) {
    return QMessageBox::question(XchMainWidget(), QStringLiteral("Tallimor Manager"),
                                 XchEditText(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void XchQtPrompter::Warn(const std::string& text) {
    QMessageBox::warning(
        QApplication::activeModalWidget() ? QApplication::activeModalWidget() : XchMainWidget(),
        QStringLiteral("Tallimor Manager"), XchEditText(text));
}

bool XchQtPrompter::RunRename(CRenameDialog& dialog) {
    CQRenameDialog window(dialog, XchMainWidget());
    return window.exec() == QDialog::Accepted && !dialog.ItemGone();
}

bool XchQtPrompter::RunNewFolder(CNewFolderDialog& dialog) {
    CQNewFolderDialog window(dialog, XchMainWidget());
    return window.exec() == QDialog::Accepted;
}

bool XchQtPrompter::RunBackupList(CBackupListDialog& dialog) {
    CQBackupListDialog window(dialog, XchMainWidget());
    return window.exec() == QDialog::Accepted;
}

bool XchQtPrompter::RunAssistantOptions(CAssistantOptionsDialog& dialog) {
    CQAssistantOptionsDialog window(dialog, XchMainWidget());
    return window.exec() == QDialog::Accepted;
}

int XchQtPrompter::RunAssistantWelcome() {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Handheld Assistant"),
                    QString::fromUtf8(kXchWelcomeText), QMessageBox::NoButton, XchMainWidget());
    QPushButton* start = box.addButton(QStringLiteral("&Start Assistant"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("&Add More Data"), QMessageBox::RejectRole);
    box.setDefaultButton(start);
    box.exec();
    return box.clickedButton() == start ? kXchWelcomeStart : kXchWelcomeAddMore;
}

void XchQtPrompter::RunWaitDialog(CHandheldWaitDialog& dialog) {
    CQHandheldWaitDialog window(dialog, XchMainWidget());
    window.exec();
}

void XchQtPrompter::SetWaitCursor(bool on) {
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

std::optional<std::string> XchQtFileChooser::ChooseHomeFolder(const std::string& current) {
    CQHomeFolderDialog dialog(current, XchMainWidget());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.GetPath();
}

std::optional<std::string> XchQtFileChooser::ChooseOpenFile(const XchOpenFileRequest& request) {
    QFileDialog dialog(XchMainWidget(), QString::fromStdString(request.title),
                       QString::fromStdString(request.folder));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    dialog.setNameFilter(QString::fromStdString(XchQtFileFilter(request.filter)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

void XchRegisterQtServices() {
    static XchQtPrompter prompter;
    static XchQtFileChooser chooser;
    static XchDesktopShellLauncher shell;
    XchSetPrompter(&prompter);
    XchSetFileChooser(&chooser);
    XchSetShell(&shell);
    XchSetFolderWatchMaker([] { return std::make_unique<XchInotifyWatch>(); });
    XchSetNameOffer(XchOfferNamesOnClipboard);
}

void XchOfferNamesOnClipboard(const std::vector<std::string>& names) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return;
    QStringList lines;
    for (const std::string& name : names) lines << QString::fromStdString(name);
    auto* data = new QMimeData;
    data->setText(lines.join('\n'));
    // Marked as the Exchange's own, like its drags; its Paste keeps its list.
    data->setData(QString::fromLatin1(kXchPackageFormat), QByteArray::number(QCoreApplication::applicationPid()));
    clipboard->setMimeData(data);
}

}  // namespace tl
