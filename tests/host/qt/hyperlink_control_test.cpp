// The link control, the About box built of three of them, and the Help
// menu's manuals and licence opened beside the program.
#include "host/qt/hyperlink_control.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "host/qt/about_dialog.h"
#include "host/qt/host_app_commands.h"
#include "host/qt/host_shell.h"
#include "host/qt/host_ui.h"
#include "recording_ui.h"

namespace tl {
namespace {

class HyperlinkTest : public ::testing::Test {
protected:
    HyperlinkTest() { HostSetUi(&ui); }
    ~HyperlinkTest() override { HostSetUi(nullptr); }

    static void Send(QWidget* w, QEvent::Type type, QPoint at) {
        QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    static void Click(QWidget* w) {
        Send(w, QEvent::MouseButtonPress, QPoint(1, 1));
        Send(w, QEvent::MouseButtonRelease, QPoint(1, 1));
    }

    test::RecordingUi ui;
};

TEST_F(HyperlinkTest, EmptyTextShowsTheTargetAndAnEmptyTargetOpensTheText) {
    CHyperlinkControl shown("", "https://a.example/");
    EXPECT_EQ(shown.text(), "https://a.example/");
    EXPECT_EQ(shown.toolTip(), "https://a.example/");
    EXPECT_TRUE(shown.font().underline());
    EXPECT_EQ(shown.cursor().shape(), Qt::PointingHandCursor);

    CHyperlinkControl opened("https://b.example/", "");
    EXPECT_EQ(opened.Target(), "https://b.example/");
    EXPECT_EQ(opened.TextColour(), QColor(0, 0, 238));
    Click(&opened);
    EXPECT_EQ(ui.opened, std::vector<std::string>{"https://b.example/"});
    EXPECT_TRUE(opened.Visited());
    EXPECT_EQ(opened.TextColour(), QColor(85, 26, 139));
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(HyperlinkTest, LeavingTheControlEndsTheHoverAndReleasesTheMouse) {
    CHyperlinkControl link("Tallimor", "https://c.example/");
    link.SetColours(QColor(1, 2, 3), QColor(4, 5, 6), QColor(7, 8, 9));
    link.show();
    Send(&link, QEvent::MouseMove, QPoint(2, 2));
    EXPECT_TRUE(link.Hovering());
    EXPECT_EQ(QWidget::mouseGrabber(), &link);
    EXPECT_EQ(link.TextColour(), QColor(7, 8, 9));
    Send(&link, QEvent::MouseMove, QPoint(-5, link.height() + 5));
    EXPECT_FALSE(link.Hovering());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(link.TextColour(), QColor(1, 2, 3));
}

TEST_F(HyperlinkTest, AFailedOpenReportsTheCodesText) {
    ui.openSucceeds = false;
    CHyperlinkControl link("Tallimor", "https://d.example/");
    Click(&link);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text,
              "Unable to open hyperlink:\n\nThere is no application associated\nwith the given "
              "filename extension.");
    EXPECT_EQ(ui.boxes[0].icon, HostIcon::kWarning);
    EXPECT_FALSE(link.Visited());
    // A missing file is code 2; codes without a text say their number.
    EXPECT_EQ(CHyperlinkControl::Open("/nonexistent/file.pdf"), kHostShellFileNotFound);
    EXPECT_EQ(HostHyperlinkErrorMessage(99),
              "Unable to open hyperlink:\n\nUnknown Error (99) occurred.");
}

TEST_F(HyperlinkTest, AboutBoxCarriesThreeWorkingLinks) {
    CHostAboutDialog about;
    for (int id : {CHostAboutDialog::kWebLink, CHostAboutDialog::kSupportLink,
                   CHostAboutDialog::kMailLink}) {
        CHyperlinkControl* link = about.Link(id);
        ASSERT_NE(link, nullptr) << id;
        EXPECT_FALSE(link->text().isEmpty());
        Click(link);
        EXPECT_EQ(ui.opened.back(), link->Target().toStdString());
    }
    EXPECT_EQ(ui.opened.size(), 3u);
}

TEST_F(HyperlinkTest, MissingManualAndLicenceSayWhereTheyBelong) {
    HostAppCommand(AppCmd::kSearchManagerManual);
    HostAppCommand(AppCmd::kLicense);
    EXPECT_EQ(ui.Texts(),
              (std::vector<std::string>{
                  "You can press the Search button in Acrobat to bring up the Search Interface.",
                  "Please make sure the Manager Users's Guide from the original installation is in "
                  "the same directory as this program.",
                  "Please make sure the license.rtf file from the original installation is in the "
                  "same directory as this program."}));
    EXPECT_TRUE(ui.opened.empty());
}

}  // namespace
}  // namespace tl
