// The Recent Backups chooser and the Handheld Assistant's question on Qt:
// what the controls offer and hand back, and how they look (goldens under
// tests/data/exchange; a missing or differing golden leaves the actual
// picture under the build folder's tests/output/exchange).
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <filesystem>
#include <fstream>

#include "exchange/views/xch_qt_services.h"
#include "exchange/tree_test_support.h"

namespace tl::test {
namespace {

void ExpectLooksAsGolden(QWidget& dialog, const std::string& name) {
    dialog.show();
    QApplication::processEvents();
    const QImage shot = dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const std::string golden = std::string(TL_TEST_DATA_DIR) + "/exchange/" + name + ".png";
    const QImage expected = QImage(QString::fromStdString(golden)).convertToFormat(QImage::Format_RGB32);
    if (expected == shot) return;
    const std::string actual = std::string(TL_TEST_OUTPUT_DIR) + "/exchange/" + name + ".actual.png";
    std::filesystem::create_directories(std::string(TL_TEST_OUTPUT_DIR) + "/exchange");
    shot.save(QString::fromStdString(actual));
    ADD_FAILURE() << name << " differs from " << golden << "; see " << actual;
}

class RestoreDialogsTest : public TempFolderFixture {
protected:
    void MakeBackups(int n) {
        for (int day = 1; day <= n; ++day)
            std::ofstream(Path("Tallimor1 01-" + std::string(day < 10 ? "0" : "") + std::to_string(day) +
                               "-2010 0930.vtl"))
                << "x";
    }
};

TEST_F(RestoreDialogsTest, TheChooserListsTheRecentBackupsAndExpandsToAll) {
    MakeBackups(8);
    CBackupListDialog rules(dir);
    rules.Initialize();
    CQBackupListDialog dialog(rules, nullptr);
    ASSERT_EQ(dialog.Combo()->count(), 8);
    EXPECT_EQ(dialog.Combo()->itemText(0), QStringLiteral("Tallimor1 01-08-2010 0930"));
    EXPECT_EQ(dialog.Combo()->itemText(7), QStringLiteral("Show all backups..."));
    EXPECT_TRUE(dialog.Ok()->isEnabled());
    ExpectLooksAsGolden(dialog, "backup_chooser");
    emit dialog.Combo()->activated(7);
    ASSERT_EQ(dialog.Combo()->count(), 8);
    EXPECT_EQ(dialog.Combo()->itemText(7), QStringLiteral("Tallimor1 01-01-2010 0930"));
    dialog.Combo()->setCurrentIndex(7);
    dialog.accept();
    EXPECT_EQ(rules.ChosenName(), "Tallimor1 01-01-2010 0930");
    dialog.hide();
}

TEST_F(RestoreDialogsTest, WithNoBackupsOnlyCancelIsLeft) {
    CBackupListDialog rules(dir);
    rules.Initialize();
    CQBackupListDialog dialog(rules, nullptr);
    EXPECT_EQ(dialog.Combo()->currentText(), QStringLiteral("no backups found"));
    EXPECT_FALSE(dialog.Ok()->isEnabled());
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(rules.ChosenName(), "");
}

TEST_F(RestoreDialogsTest, TheQuestionHandsBackTheChoiceAndOnly269AsksAboutAddIns) {
    CAssistantOptionsDialog plainRules(0);
    CQAssistantOptionsDialog plain(plainRules, nullptr);
    EXPECT_EQ(plain.AddIns(), nullptr);
    EXPECT_EQ(plain.Choices()->checkedId(), CAssistantOptionsDialog::kKeep);
    ExpectLooksAsGolden(plain, "assistant_options");
    plain.Choices()->button(CAssistantOptionsDialog::kErase)->click();
    plain.accept();
    EXPECT_EQ(plainRules.Choice(), CAssistantOptionsDialog::kErase);
    plain.hide();
    CAssistantOptionsDialog addInRules(1);
    CQAssistantOptionsDialog withAddIns(addInRules, nullptr);
    ASSERT_NE(withAddIns.AddIns(), nullptr);
    withAddIns.AddIns()->setChecked(true);
    withAddIns.accept();
    EXPECT_EQ(addInRules.Choice(), CAssistantOptionsDialog::kKeep);
    EXPECT_EQ(addInRules.AddInsFirst(), 1);
}

// A wait dialog that records what it is handed.
class RecordingWait final : public CHandheldWaitDialog {
public:
    explicit RecordingWait(CQExchangeDocument* document) : CHandheldWaitDialog(kXchAutoBackupWaitId, document) {}
    std::vector<std::string> handled;

private:
    void HandleHandheld(CExchangeItemRef handheld) override { handled.push_back(handheld->GetDisplayName()); }
};

class WaitDialogTest : public TreeFixture {};

TEST_F(WaitDialogTest, OnceShownItHandlesTheConnectedHandheldsAndLooksAsItsGolden) {
    document.AddRealHandheld(1, 101, "dev1");
    RecordingWait rules(&document);
    rules.ScanConnected();
    CQHandheldWaitDialog dialog(rules, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Auto-backup"));
    ExpectLooksAsGolden(dialog, "auto_backup_wait");
    QApplication::processEvents();
    EXPECT_EQ(rules.handled, std::vector<std::string>{"Tallimor1"});
    // One plugged in while it waits is handled at once.
    document.AddRealHandheld(2, 102, "dev2");
    EXPECT_EQ(rules.handled, (std::vector<std::string>{"Tallimor1", "Tallimor2"}));
    dialog.hide();
}

TEST_F(WaitDialogTest, TheHandheldAssistantsWaitDialogLooksAsItsGolden) {
    document.GetTallimorsRoot()->Populate();
    CAssistantWaitDialog rules(&document, document.AssistantFolder(), 0, 0);
    CQHandheldWaitDialog dialog(rules, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Handheld Assistant"));
    ExpectLooksAsGolden(dialog, "assistant_wait");
    dialog.hide();
}

}  // namespace
}  // namespace tl::test
