// The Bitmap Import Wizard on the committed fixture files: choosing, the
// import into "Imported" with its log, and dropped files.
#include "host/qt/bitmap_import_wizard.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <vector>

#include "base/base_state.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "documents/picture_import.h"
#include "recording_ui.h"

namespace tl {
namespace {

std::string Fixture(const char* name) {
    return std::string(TL_HOST_BMP_DIR) + "/" + name;
}

class BitmapImportWizard : public ::testing::Test {
protected:
    BitmapImportWizard() {
        BaseResetAll();
        EXPECT_EQ(McsInit(), 0);
        HostSetUi(&ui);
    }
    ~BitmapImportWizard() override {
        HostSetUi(nullptr);
        BaseResetAll();
    }

    // The stored picture's width and height, or -1 when there is none.
    static std::pair<int, int> Stored(const char* name) {
        McsAddr data = 0;
        std::uint32_t size = 0;
        std::uint8_t type = 0;
        if (McsFindVar(kHostImportFolder, name, &type, nullptr, &data, &size) || type != 77 ||
            size < 16)
            return {-1, -1};
        const std::uint8_t* p = McsPtr(data, size);
        return {p[2] | (p[3] << 8), p[4] | (p[5] << 8)};
    }
    static QString Log(CBitmapImportSheet& sheet) {
        return sheet.ImportPage()->Log()->toPlainText();
    }

    test::RecordingUi ui;
};

TEST_F(BitmapImportWizard, AColourFileIsRefusedAndLeavesNextDisabled) {
    CBitmapImportSheet sheet(true);
    sheet.show();
    ui.choices.push_back({Fixture("colour_24bit.bmp")});
    sheet.ChoosePage()->ChooseButton()->click();
    ASSERT_EQ(ui.requests.size(), 1u);
    EXPECT_EQ(ui.requests[0].filter, "Bitmap Files (*.bmp)|*.bmp||");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_TRUE(ui.boxes[0].errorBox);
    EXPECT_EQ(ui.boxes[0].text, "Bitmap colour_24bit.bmp is not a monochrome bitmap");
    EXPECT_FALSE(sheet.button(QWizard::NextButton)->isEnabled());
    EXPECT_TRUE(sheet.paths.empty());

    // A good file among bad ones enables Next; the bad ones are reported.
    ui.choices.push_back(
        {Fixture("negative_width.bmp"), Fixture("mono_9x3.bmp"), Fixture("notes.txt")});
    sheet.ChoosePage()->ChooseButton()->click();
    EXPECT_EQ(ui.boxes.size(), 2u);
    EXPECT_TRUE(sheet.button(QWizard::NextButton)->isEnabled());
    EXPECT_EQ(sheet.paths, std::vector<std::string>{Fixture("mono_9x3.bmp")});
}

TEST_F(BitmapImportWizard, ImportPageStoresEveryFileAndLogsIt) {
    CBitmapImportSheet sheet(true);
    sheet.show();
    ui.choices.push_back({Fixture("holiday_photo.bmp"), Fixture("wide_1200x50.bmp")});
    sheet.ChoosePage()->ChooseButton()->click();
    sheet.next();
    EXPECT_EQ(sheet.currentPage(), sheet.ImportPage());
    EXPECT_EQ(Stored("holiday_"), std::make_pair(16, 4));
    EXPECT_EQ(Stored("wide_120"), std::make_pair(1000, 50));
    EXPECT_EQ(Log(sheet), QString::fromStdString(Fixture("holiday_photo.bmp") + " as holiday_\n" +
                                                 Fixture("wide_1200x50.bmp") + " as wide_120\n"));
    EXPECT_TRUE(ui.boxes.empty());

    // Back and forward again imports the list again, replacing the variables.
    ASSERT_EQ(McsDeleteVar(kHostImportFolder, "wide_120"), 0);
    sheet.back();
    sheet.next();
    EXPECT_EQ(Stored("wide_120"), std::make_pair(1000, 50));
    EXPECT_EQ(Log(sheet).count('\n'), 2);
    sheet.next();
    EXPECT_TRUE(sheet.button(QWizard::FinishButton)->isEnabled());
    EXPECT_FALSE(sheet.button(QWizard::BackButton)->isEnabled());
}

TEST_F(BitmapImportWizard, ALockedVariableIsReportedAndTheOthersStillImport) {
    CBitmapImportSheet sheet(false);
    ASSERT_TRUE(HostLoadImportBitmap(sheet, Fixture("holiday_photo.bmp")));
    ASSERT_TRUE(HostLoadImportBitmap(sheet, Fixture("mono_9x3.bmp")));
    int index = 0;
    ASSERT_EQ(McsCreateFolder(kHostImportFolder, &index), 0);
    const std::uint8_t old[4] = {};
    ASSERT_EQ(McsStoreVar(kHostImportFolder, "holiday_", 77, 4, old), 0);
    ASSERT_EQ(McsLockVar(kHostImportFolder, "holiday_"), 0);
    EXPECT_TRUE(HostImportBitmaps(sheet));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text,
              "Error creating variable holiday_ for file " + Fixture("holiday_photo.bmp") + "\n");
    EXPECT_EQ(Stored("holiday_"), std::make_pair(-1, -1));  // the old 4 bytes stay
    EXPECT_EQ(Stored("mono_9x3"), std::make_pair(9, 3));
}

// A bitmap imported over a picture when main memory is nearly full: the
// wizard reports it as any refused variable, and the old picture stays.
TEST_F(BitmapImportWizard, AnImportWithoutRoomReportsItAndKeepsTheOldPicture) {
    CBitmapImportSheet sheet(false);
    ASSERT_TRUE(HostLoadImportBitmap(sheet, Fixture("wide_1200x50.bmp")));
    int index = 0;
    ASSERT_EQ(McsCreateFolder(kHostImportFolder, &index), 0);
    const std::uint8_t old[24] = {0, 1, 9, 0, 3, 0};
    ASSERT_EQ(McsStoreVar(kHostImportFolder, "wide_120", 77, sizeof old, old), 0);
    const std::uint32_t filler = (McsGetDataArea(nullptr) - kMcsRecordBytes - 64) & ~3u;
    const std::vector<std::uint8_t> bytes(filler, 0xEE);
    ASSERT_EQ(McsStoreVar(kHostImportFolder, "filler", 4, filler, bytes.data()), 0);
    EXPECT_TRUE(HostImportBitmaps(sheet));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text,
              "Error creating variable wide_120 for file " + Fixture("wide_1200x50.bmp") + "\n");
    EXPECT_EQ(Stored("wide_120"), std::make_pair(9, 3));
}

TEST_F(BitmapImportWizard, DroppedFilesOpenOnTheImportPage) {
    // Only files that are not bitmaps: nothing opens.
    EXPECT_FALSE(HostImportDroppedBitmaps({Fixture("notes.txt"), "/tmp/picture.png"}));
    EXPECT_TRUE(ui.boxes.empty());

    QString log;
    bool onImportPage = false;
    QTimer::singleShot(0, [&] {
        auto* sheet = dynamic_cast<CBitmapImportSheet*>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        onImportPage = sheet->currentPage() == sheet->ImportPage() && !sheet->ChoosePage();
        log = Log(*sheet);
        sheet->next();
        sheet->accept();
    });
    EXPECT_TRUE(HostImportDroppedBitmaps({Fixture("mono_9x3.bmp")}));
    EXPECT_TRUE(onImportPage);
    EXPECT_EQ(log, QString::fromStdString(Fixture("mono_9x3.bmp") + " as mono_9x3\n"));
    EXPECT_EQ(Stored("mono_9x3"), std::make_pair(9, 3));
}

}  // namespace
}  // namespace tl
