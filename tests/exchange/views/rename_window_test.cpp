// The Rename dialog in the real Exchange window: its look under the
// offscreen platform against a golden, and a scripted sequence of keys
// (select, F2, type, Enter) after which the list shows the new name in order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "base/host_bridge.h"
#include "exchange/tree_test_support.h"
#include "exchange/views/xch_frame.h"
#include "exchange/views/xch_list_view.h"
#include "exchange/views/xch_qt_services.h"
#include "exchange/views/xch_tree_view.h"
#include "exchange/xch_text.h"

namespace tl::test {
namespace {

class RenameWindowTest : public TreeFixture {
protected:
    void SetUp() override {
        TreeFixture::SetUp();
        XchSetPrompter(&prompter);
        MakeFolder("Home");
        for (const char* name : {"beta.xtl", "delta.xtl", "gamma.xtl"})
            MakeFile(std::string("Home/") + name);
        HostGlobals().homeFolder = Path("Home");
        HostSetRunMode(1);
        frame = std::make_unique<CExchangeFrame>();
        frame->resize(800, 600);
        frame->show();
        QApplication::setActiveWindow(frame.get());
        QApplication::processEvents();
        CQXTreeView* tree = frame->View()->ComputerPane()->Tree();
        CExchangeItemRef home;
        for (const CExchangeItemRef& child : frame->Document().GetComputerRoot()->Children())
            if (child->GetKind() == kXchKindPcPathFolder) home = child;
        ASSERT_TRUE(home);
        tree->setCurrentIndex(tree->Model()->IndexOf(home.Get()));
        QApplication::processEvents();
        list = frame->View()->ComputerPane()->List();
        ASSERT_TRUE(list);
    }
    void TearDown() override {
        frame.reset();
        TreeFixture::TearDown();
    }
    std::vector<std::string> RowNames() {
        std::vector<std::string> names;
        for (int row = 0; row < list->Model()->rowCount(); ++row)
            names.push_back(list->Model()->ItemAt(row)->GetDisplayName());
        return names;
    }
    int RowNamed(const std::string& name) {
        const std::vector<std::string> names = RowNames();
        return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
    }
    // Runs the action on the Rename dialog once it is up, while keys start it.
    void WhenRenameShows(std::function<void(CQRenameDialog&)> action) {
        poll = std::make_unique<QTimer>();
        poll->setInterval(1);
        QObject::connect(poll.get(), &QTimer::timeout, [this, action] {
            auto* dialog = dynamic_cast<CQRenameDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            poll->stop();
            action(*dialog);
        });
        poll->start();
    }

    XchQtPrompter prompter;
    std::unique_ptr<CExchangeFrame> frame;
    CQExchangeClientListView* list = nullptr;
    std::unique_ptr<QTimer> poll;
};

TEST_F(RenameWindowTest, SelectF2TypeEnterRenamesAndTheListSortsAgain) {
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"beta", "delta", "gamma"}));
    list->setFocus();
    list->setCurrentIndex(list->Model()->index(RowNamed("beta"), 0));
    QApplication::processEvents();
    bool shown = false;
    WhenRenameShows([&](CQRenameDialog& dialog) {
        shown = true;
        EXPECT_EQ(dialog.Edit()->text(), QStringLiteral("beta"));
        QTest::keyClicks(dialog.Edit(), QStringLiteral("zeta"));
        QTest::keyClick(dialog.Edit(), Qt::Key_Return);
    });
    QTest::keyClick(list, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(shown);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"delta", "gamma", "zeta"}));
    EXPECT_TRUE(std::filesystem::exists(Path("Home/zeta.xtl")));
    EXPECT_FALSE(std::filesystem::exists(Path("Home/beta.xtl")));
}

// Against tests/data/exchange/rename.png; a missing or differing golden
// leaves the actual picture under the build folder's tests/output/exchange.
TEST_F(RenameWindowTest, TheRenameDialogLooksAsItsGolden) {
    const CExchangeItemRef item(list->Model()->ItemAt(RowNamed("delta")));
    CRenameDialog rules(item);
    CQRenameDialog dialog(rules, frame.get());
    dialog.resize(320, 120);
    dialog.show();
    QApplication::processEvents();
    const QImage shot = dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const std::string golden = std::string(TL_TEST_DATA_DIR) + "/exchange/rename.png";
    const QImage expected =
        QImage(QString::fromStdString(golden)).convertToFormat(QImage::Format_RGB32);
    if (expected != shot) {
        const std::string actual = std::string(TL_TEST_OUTPUT_DIR) + "/exchange/rename.actual.png";
        std::filesystem::create_directories(std::string(TL_TEST_OUTPUT_DIR) + "/exchange");
        shot.save(QString::fromStdString(actual));
        ADD_FAILURE() << "the Rename dialog differs from " << golden << "; see " << actual;
    }
}

TEST_F(RenameWindowTest, TheEditTakesOnlyWhatFitsTheHandheldsBytes) {
    XchHandheldNameValidator validator(4, nullptr);
    int position = 0;
    struct Case {
        QString text;
        QValidator::State state;
    };
    const Case cases[] = {{QStringLiteral("abcd"), QValidator::Acceptable},
                          {QStringLiteral("abcde"), QValidator::Invalid},
                          // Without the character table only printable ASCII converts.
                          {QString::fromUtf8("\xc3\xa9"), QValidator::Invalid}};
    for (Case c : cases)
        EXPECT_EQ(validator.validate(c.text, position), c.state) << c.text.toStdString();
    // With a table, a character counts the bytes of its handheld form.
    XchSetTextToUnicode([](const std::string& character) {
        return character == "\xEC\x41" ? std::u16string(1, u'\u00e9') : std::u16string();
    });
    QString two = QString::fromUtf8("ab\xc3\xa9");
    EXPECT_EQ(validator.validate(two, position), QValidator::Acceptable);
    EXPECT_EQ(XchTypedText(two), std::optional<std::string>("ab\xEC\x41"));
    QString three = QString::fromUtf8("abc\xc3\xa9");
    EXPECT_EQ(validator.validate(three, position), QValidator::Invalid);
}

}  // namespace
}  // namespace tl::test
