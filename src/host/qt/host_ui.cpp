#include "host/qt/host_ui.h"

#include <string>
#include <vector>

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "documents/host_state.h"

namespace tl {

namespace {

class SilentUi final : public HostUi {
public:
    int MessageBox(const std::string&, HostIcon, HostButtons buttons) override {
        if (buttons == HostButtons::kYesNoCancel) return kHostAnswerNo;
        return buttons == HostButtons::kYesNo ? kHostAnswerYes : kHostAnswerOk;
    }
    std::string FileDialog(const HostFileDialogRequest&) override { return {}; }
    std::string FolderDialog(const std::string&) override { return {}; }
};

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

HostUi& HostCurrentUi() {
    static SilentUi silent;
    HostUi* ui = HostGlobals().ui;
    return ui ? *ui : silent;
}

void HostSetUi(HostUi* ui) {
    HostGlobals().ui = ui;
}

std::string HostQtFilter(const std::string& filter) {
    // Qt takes the pattern from the parentheses ending the name, so the name is
    // rebuilt around the pattern half, which holds whatever the name shows.
    std::vector<std::string> parts;
    for (std::size_t start = 0; start < filter.size();) {
        std::size_t bar = filter.find('|', start);
        if (bar == std::string::npos) bar = filter.size();
        parts.push_back(filter.substr(start, bar - start));
        start = bar + 1;
    }
    std::string out;
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        std::string name = parts[i];
        std::string pattern = i + 1 < parts.size() ? parts[i + 1] : std::string();
        if (name.empty() || pattern.empty()) continue;
        if (name.back() == ')') {
            if (const std::size_t open = name.rfind('('); open != std::string::npos) {
                name.erase(open);
                while (!name.empty() && name.back() == ' ') name.pop_back();
            }
        }
        // "*.*" means every file where these lists come from; here it would
        // miss names without a dot.
        std::string patterns;
        for (std::size_t start = 0; start <= pattern.size();) {
            std::size_t semi = pattern.find(';', start);
            if (semi == std::string::npos) semi = pattern.size();
            std::string one = pattern.substr(start, semi - start);
            start = semi + 1;
            if (one.empty()) continue;
            if (one == "*.*") one = "*";
            if (!patterns.empty()) patterns += ' ';
            patterns += one;
        }
        if (patterns.empty()) continue;
        if (!out.empty()) out += ";;";
        out += name.empty() ? patterns : name + " (" + patterns + ")";
    }
    return out;
}

int QtHostUi::MessageBox(const std::string& text, HostIcon icon, HostButtons buttons) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(QApplication::applicationName());
    box.setText(Q(text));
    switch (icon) {
        case HostIcon::kInformation:
            box.setIcon(QMessageBox::Information);
            break;
        case HostIcon::kWarning:
            box.setIcon(QMessageBox::Warning);
            break;
        case HostIcon::kError:
            box.setIcon(QMessageBox::Critical);
            break;
        case HostIcon::kQuestion:
            box.setIcon(QMessageBox::Question);
            break;
    }
    if (buttons == HostButtons::kYesNoCancel) {
        // Closing the box, or Escape, is Cancel.
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        const int answer = box.exec();
        return answer == QMessageBox::Yes  ? kHostAnswerYes
               : answer == QMessageBox::No ? kHostAnswerNo
                                           : kHostAnswerCancel;
    }
    if (buttons == HostButtons::kYesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? kHostAnswerYes : kHostAnswerNo;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return kHostAnswerOk;
}

std::string QtHostUi::FileDialog(const HostFileDialogRequest& request) {
    QFileDialog dialog(QApplication::activeWindow(), Q(request.title), Q(request.folder),
                       Q(HostQtFilter(request.filter)));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.flags & kFileMustExist ? QFileDialog::ExistingFile
                                                      : QFileDialog::AnyFile);
    if (!(request.flags & kFileOverwritePrompt))
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.defaultExtension.empty()) dialog.setDefaultSuffix(Q(request.defaultExtension));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first().toStdString();
}

std::string QtHostUi::FolderDialog(const std::string& folder) {
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle("Home Folder");
    auto* layout = new QVBoxLayout(&dialog);
    auto* welcome = new QLabel(
        "Tallimor Manager keeps your virtual handhelds and the files you exchange with them in "
        "this home folder, which you can change later with File > Change Home Folder.",
        &dialog);
    welcome->setWordWrap(true);
    layout->addWidget(welcome);
    auto* group = new QGroupBox("Choose your home folder", &dialog);
    auto* row = new QHBoxLayout(group);
    row->addWidget(new QLabel("Folder path", group));
    auto* path = new QLineEdit(Q(folder), group);
    path->setReadOnly(true);
    path->setMinimumWidth(320);
    row->addWidget(path, 1);
    auto* browse = new QPushButton("Browse...", group);
    row->addWidget(browse);
    layout->addWidget(group);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(browse, &QPushButton::clicked, &dialog, [&dialog, path] {
        // The chooser starts from the nearest folder that exists.
        QString start = path->text();
        while (!start.isEmpty() && !QFileInfo(start).isDir()) start = QFileInfo(start).path();
        const QString chosen = QFileDialog::getExistingDirectory(&dialog, "Home Folder", start);
        if (!chosen.isEmpty()) path->setText(chosen);
    });
    if (dialog.exec() != QDialog::Accepted) return {};
    return path->text().toStdString();
}

std::vector<std::string> QtHostUi::FileDialogMulti(const HostFileDialogRequest& request) {
    QFileDialog dialog(QApplication::activeWindow(), Q(request.title), Q(request.folder),
                       Q(HostQtFilter(request.filter)));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setOption(QFileDialog::ReadOnly);
    if (!request.defaultExtension.empty()) dialog.setDefaultSuffix(Q(request.defaultExtension));
    std::vector<std::string> paths;
    if (dialog.exec() != QDialog::Accepted) return paths;
    for (const QString& path : dialog.selectedFiles()) paths.push_back(path.toStdString());
    return paths;
}

void QtHostUi::ErrorBox(const std::string& text) {
    QMessageBox box(QMessageBox::Critical, "Error", Q(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

bool QtHostUi::OpenUrl(const std::string& target) {
    const QString t = Q(target);
    // A path names a file; anything with a scheme is an address.
    const QUrl url = QFileInfo(t).isAbsolute() ? QUrl::fromLocalFile(t) : QUrl::fromUserInput(t);
    return url.isValid() && QDesktopServices::openUrl(url);
}

void HostErrorBox(const std::string& text) {
    HostCurrentUi().ErrorBox(text);
}

}  // namespace tl
