// The Bitmap Import Wizard: monochrome .bmp files become picture variables
// of the folder "Imported". Three pages (Choose, Import, Finish); dropped
// files skip the first. The variables are made when the Import page comes
// up, so cancelling afterwards keeps them.
#pragma once

#include <QWizard>
#include <QWizardPage>
#include <string>
#include <vector>

#include "documents/bmp_reader.h"

class QPlainTextEdit;
class QPushButton;

namespace tl {

class CBitmapImportSheet;

class CBitmapChoosePage final : public QWizardPage {
public:
    explicit CBitmapChoosePage(CBitmapImportSheet* sheet);
    // Next only once a file is loaded.
    bool isComplete() const override;
    QPushButton* ChooseButton() const { return choose_; }
    // The file dialog, then every chosen path through the loader.
    void ChooseBitmaps();

private:
    CBitmapImportSheet* sheet_;
    QPushButton* choose_;
};

class CBitmapImportPage final : public QWizardPage {
public:
    explicit CBitmapImportPage(CBitmapImportSheet* sheet);
    // Imports the whole list (again, after a way back).
    void initializePage() override;
    void cleanupPage() override;
    QPlainTextEdit* Log() const { return log_; }
    void AppendLog(const QString& line);

private:
    CBitmapImportSheet* sheet_;
    QPlainTextEdit* log_;
};

class CBitmapFinishPage final : public QWizardPage {
public:
    CBitmapFinishPage();
    void initializePage() override;
};

class CBitmapImportSheet final : public QWizard {
public:
    // With or without the Choose page.
    explicit CBitmapImportSheet(bool withChoosePage, QWidget* parent = nullptr);

    CBitmapChoosePage* ChoosePage() const { return choose_; }
    CBitmapImportPage* ImportPage() const { return import_; }
    // The two lists grow together: a path only with its picture.
    std::vector<std::string> paths;
    std::vector<HostBmpPicture> pictures;

private:
    CBitmapChoosePage* choose_ = nullptr;
    CBitmapImportPage* import_ = nullptr;
};

// True when the .bmp file was loaded into the sheet's lists; a failure shows
// its message. Paths of other files are passed over silently.
bool HostLoadImportBitmap(CBitmapImportSheet& sheet, const std::string& path);
// Stores every loaded picture; false only when "Imported" cannot be made.
bool HostImportBitmaps(CBitmapImportSheet& sheet);

// The wizard from its first page; true when it ended with Finish.
bool HostRunBitmapImportWizard();
// Dropped files: false at once when none loads, else the wizard from its
// Import page; true when it ended with Finish.
bool HostImportDroppedBitmaps(const std::vector<std::string>& paths);

}  // namespace tl
