// The Home Folder and Create New Folder dialogs on Qt: browsing keeps the
// path unless a folder was chosen, and a name the parent refuses keeps the
// dialog open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "exchange/tree_test_support.h"
#include "exchange/views/xch_qt_services.h"
#include "exchange/xch_fake_services.h"

namespace tl::test {
namespace {

class CommandDialogsTest : public TreeFixture {
protected:
    void SetUp() override {
        TreeFixture::SetUp();
        XchSetPrompter(&prompter);
    }
    FakePrompter prompter;
};

TEST_F(CommandDialogsTest, BrowsingTakesTheChosenFolderAndACancelKeepsThePath) {
    CQHomeFolderDialog dialog("/home/user/old", nullptr);
    std::vector<std::string> offered;
    std::string answer = "/home/user/new";
    dialog.browse = [&](const std::string& current) {
        offered.push_back(current);
        return answer.empty() ? current : answer;
    };
    QPushButton* browse = nullptr;
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Browse...")) browse = button;
    ASSERT_TRUE(browse);
    browse->click();
    EXPECT_EQ(dialog.GetPath(), "/home/user/new");
    answer.clear();
    browse->click();
    EXPECT_EQ(dialog.GetPath(), "/home/user/new");
    EXPECT_EQ(offered, (std::vector<std::string>{"/home/user/old", "/home/user/new"}));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Home Folder"));
}

TEST_F(CommandDialogsTest, ANewFolderNameTheParentRefusesKeepsTheDialogOpen) {
    MakeFile("H.vtl");
    prepare = [](const std::string&, FakeHandheld&) {};
    const CExchangeItemRef area = Child(Child(FolderItem(dir), "H.vtl"), "Other Data");
    ASSERT_TRUE(area);
    CNewFolderDialog rules(area);
    CQNewFolderDialog dialog(rules, nullptr);
    EXPECT_EQ(dialog.Edit()->text(), QStringLiteral("NewFolde"));
    dialog.show();
    dialog.Edit()->setText(QString());
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(prompter.warnings,
              (std::vector<std::string>{"Invalid folder name: Name must start with a letter"}));
    dialog.Edit()->setText(QStringLiteral("data"));
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(rules.Name(), "data");
}

}  // namespace
}  // namespace tl::test
