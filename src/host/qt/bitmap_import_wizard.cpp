#include "host/qt/bitmap_import_wizard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "documents/document_paths.h"
#include "documents/picture_import.h"
#include "host/qt/host_ui.h"

namespace tl {

namespace {

constexpr char kCaption[] = "Bitmap Import Wizard";

QLabel* Text(const char* text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

std::string Fill2(const char* format, const std::string& a, const std::string& b) {
    std::string out(format);
    std::size_t at = out.find("%s");
    if (at != std::string::npos) {
        out.replace(at, 2, a);
        at = out.find("%s", at + a.size());
        if (at != std::string::npos) out.replace(at, 2, b);
    }
    return out;
}

}  // namespace

// ---- pages ----

CBitmapChoosePage::CBitmapChoosePage(CBitmapImportSheet* sheet) : sheet_(sheet) {
    setTitle(kCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        Text("This wizard will guide you through the steps to import bitmaps into "
             "Tallimor or Tallimor Manager.",
             this));
    layout->addWidget(
        Text("First, click the Choose Bitmaps button on this page to select the "
             "bitmap(s) you wish to import.",
             this));
    choose_ = new QPushButton("Choose Bitmaps...", this);
    layout->addWidget(choose_, 0, Qt::AlignLeft);
    layout->addWidget(Text("Click the Next button after you've made your selections.", this));
    connect(choose_, &QPushButton::clicked, this, [this] { ChooseBitmaps(); });
}

bool CBitmapChoosePage::isComplete() const {
    return !sheet_->paths.empty();
}

void CBitmapChoosePage::ChooseBitmaps() {
    HostFileDialogRequest request;
    request.filter = "Bitmap Files (*.bmp)|*.bmp||";
    request.defaultExtension = "bmp";
    request.flags = kFileMustExist | kFileHideReadOnly;
    bool loaded = false;
    for (const std::string& path : HostCurrentUi().FileDialogMulti(request))
        loaded = HostLoadImportBitmap(*sheet_, path) || loaded;
    if (loaded) emit completeChanged();
}

CBitmapImportPage::CBitmapImportPage(CBitmapImportSheet* sheet) : sheet_(sheet) {
    setTitle(kCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text("Importing bitmap files to folder \"Imported\"", this));
    log_ = new QPlainTextEdit(this);
    log_->setReadOnly(true);
    log_->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(log_);
}

void CBitmapImportPage::initializePage() {
    log_->clear();
    HostImportBitmaps(*sheet_);
}

void CBitmapImportPage::cleanupPage() {
    log_->clear();
}

void CBitmapImportPage::AppendLog(const QString& line) {
    QTextCursor cursor = log_->textCursor();
    cursor.movePosition(QTextCursor::End);
    log_->setTextCursor(cursor);
    log_->insertPlainText(line);
    log_->ensureCursorVisible();
}

CBitmapFinishPage::CBitmapFinishPage() {
    setTitle(kCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text("Bitmap importing finished.", this));
    layout->addWidget(Text("Open the variable manager to view the imported bitmaps.", this));
    layout->addWidget(Text("Click finish to close this wizard.", this));
}

void CBitmapFinishPage::initializePage() {
    // Nothing is left to go back to.
    if (QAbstractButton* back = wizard()->button(QWizard::BackButton)) back->setEnabled(false);
}

CBitmapImportSheet::CBitmapImportSheet(bool withChoosePage, QWidget* parent) : QWizard(parent) {
    setWindowTitle(kCaption);
    setWizardStyle(QWizard::ClassicStyle);
    setOption(QWizard::DisabledBackButtonOnLastPage);
    if (withChoosePage) {
        choose_ = new CBitmapChoosePage(this);
        addPage(choose_);
    }
    import_ = new CBitmapImportPage(this);
    addPage(import_);
    addPage(new CBitmapFinishPage);
}

// ---- loading and importing ----

bool HostLoadImportBitmap(CBitmapImportSheet& sheet, const std::string& path) {
    if (!HostPathHasExtension(path, ".bmp")) return false;
    HostBmpPicture picture;
    const HostBmpError error = HostLoadMonochromeBmp(path, picture);
    if (error != HostBmpError::kNone) {
        HostErrorBox(HostBmpErrorMessage(error, HostFileNameOf(path)));
        return false;
    }
    sheet.pictures.push_back(std::move(picture));
    sheet.paths.push_back(path);
    return true;
}

bool HostImportBitmaps(CBitmapImportSheet& sheet) {
    if (!HostCreateImportFolder()) {
        HostErrorBox("Error creating import folder");
        return false;
    }
    for (std::size_t i = 0; i < sheet.paths.size() && i < sheet.pictures.size(); ++i) {
        const std::string& path = sheet.paths[i];
        const std::string name = HostPictureVariableName(path);
        if (HostStoreImportedPicture(name, sheet.pictures[i]) != 0) {
            HostErrorBox(Fill2("Error creating variable %s for file %s\n", name, path));
            continue;
        }
        if (CBitmapImportPage* page = sheet.ImportPage())
            page->AppendLog(QString::fromStdString(Fill2("%s as %s\n", path, name)));
    }
    return true;
}

bool HostRunBitmapImportWizard() {
    CBitmapImportSheet sheet(true, QApplication::activeWindow());
    return sheet.exec() == QDialog::Accepted;
}

bool HostImportDroppedBitmaps(const std::vector<std::string>& paths) {
    CBitmapImportSheet sheet(false, QApplication::activeWindow());
    bool loaded = false;
    for (const std::string& path : paths) loaded = HostLoadImportBitmap(sheet, path) || loaded;
    if (!loaded) return false;
    return sheet.exec() == QDialog::Accepted;
}

}  // namespace tl
