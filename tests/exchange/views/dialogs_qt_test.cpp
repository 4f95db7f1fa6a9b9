// The Exchange dialogs as a person meets them under Qt: buttons, the check
// box, Escape and the close box of the prompts, the "Error" box, and progress
// dialogs ended by their jobs or cancelled while the work runs.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "exchange/items/xch_backend.h"
#include "exchange/views/glyph_label.h"
#include "exchange/views/views_fixture.h"
#include "exchange/views/xch_qt_window.h"
#include "exchange/xch_job_scope.h"
#include "exchange/xch_messages.h"
#include "support/xch_fake_items.h"
#include "support/xch_fake_ui.h"

namespace tl::test {
namespace {

using DialogsQtTest = ViewsFixture;

TEST_F(DialogsQtTest, PromptButtonsWithTheCheckBoxAnswerAsTheTableSays) {
    struct Case {
        int button;
        bool checked;
        int answer;
    };
    for (const Case& c : {Case{kXchIdOverwrite, true, 17}, Case{kXchIdSkip, true, 18}, Case{kXchIdOverwrite, false, 1},
                          Case{kXchIdSkip, false, 2}, Case{kXchIdCancel, true, 3}}) {
        COverwritePromptDialog prompt;
        prompt.SetTitle("Overwrite Existing File?");
        const int answer = WithModal(
            [&](CQXchDialog& window) {
                EXPECT_EQ(window.windowTitle(), "Overwrite Existing File?");
                ASSERT_NE(window.ApplyToAll(), nullptr);
                EXPECT_EQ(window.ApplyToAll()->text(), "&Apply to all");
                EXPECT_TRUE(window.Button(kXchIdOverwrite)->isDefault());
                window.ApplyToAll()->setChecked(c.checked);
                QTest::mouseClick(window.Button(c.button), Qt::LeftButton);
            },
            [&] { return prompt.Run(); });
        EXPECT_EQ(answer, c.answer) << c.button << c.checked;
    }
}

TEST_F(DialogsQtTest, TheCloseBoxAndEscapeAnswerCancel) {
    CLockedFilePromptDialog locked;
    const int closed = WithModal(
        [](CQXchDialog& window) {
            EXPECT_EQ(window.Button(kXchIdOverwrite), nullptr);  // Skip and Cancel only
            EXPECT_TRUE(window.Button(kXchIdSkip)->isDefault());
            window.ApplyToAll()->setChecked(true);
            window.close();
        },
        [&] { return locked.Run(); });
    EXPECT_EQ(closed, kXchAnswerCancel);

    CReservedNamePromptDialog reserved;
    const int escaped = WithModal([](CQXchDialog& window) { QTest::keyClick(&window, Qt::Key_Escape); },
                                  [&] { return reserved.Run(); });
    EXPECT_EQ(escaped, kXchAnswerCancel);
}

TEST_F(DialogsQtTest, TheErrorBoxShowsItsTitleAndHandheldText) {
    CMessageDialog message;
    message.SetTitle("Error");
    message.SetText("Invalid folder name or folder limit reached", 1);
    const int ended = WithModal(
        [](CQXchDialog& window) {
            EXPECT_EQ(window.windowTitle(), "Error");
            EXPECT_EQ(window.Label()->Text(), "Invalid folder name or folder limit reached");
            EXPECT_EQ(window.Label()->objectName(), "control1046");
            QTest::mouseClick(window.Button(kXchIdOk), Qt::LeftButton);
        },
        [&] { return message.Run(); });
    EXPECT_EQ(ended, kXchIdOk);

    // An empty title leaves the caption empty; a text set while shown reaches it.
    CMessageDialog shown;
    ASSERT_EQ(shown.Show(), 1);
    CQXchDialog* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = dynamic_cast<CQXchDialog*>(w); dialog && dialog->isVisible()) window = dialog;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "");
    shown.SetText("Copying");
    EXPECT_EQ(window->Label()->Text(), "Copying");
}

TEST_F(DialogsQtTest, TwoNestedSuccessfulJobsEndTheProgressDialogOnceWithSuccess) {
    int ends = 0;
    bool visibleWhileWorking = false;
    WorkDialog dialog([&](WorkDialog& self) {
        auto* window = dynamic_cast<CQXchDialog*>(QApplication::activeModalWidget());
        visibleWhileWorking = window && window->isVisible();
        QObject::connect(window, &QDialog::finished, [&](int) { ++ends; });
        CJobScope outer(&self);
        {
            CJobScope inner(&self);
            inner.Succeed();
        }
        XchPumpMessages();  // nothing has ended the dialog yet
        EXPECT_TRUE(window->isVisible());
        outer.Succeed();
    });
    EXPECT_EQ(dialog.Run(), 1);
    EXPECT_TRUE(visibleWhileWorking);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(XchJobNestingCount(), 0);
}

TEST_F(DialogsQtTest, CancelInARunningProgressDialogEndsItAsFailed) {
    int rounds = 0;
    bool cancelledText = false;
    QProgressBar* bar = nullptr;
    int barValue = -1;
    WorkDialog dialog([&](WorkDialog& self) {
        auto* window = dynamic_cast<CQXchDialog*>(QApplication::activeModalWidget());
        bar = window->ProgressBar();
        CJobScope job(&self);
        self.SetRange(0, 50);
        self.ResetSteps(5);
        // The user presses Cancel while the work runs (during the third
        // round's pump); the work polls the flag between steps.
        while (!XchAbortFlag() && rounds < 100) {
            ++rounds;
            self.Step();
            if (rounds == 3)
                QTimer::singleShot(0, window, [window] { QTest::mouseClick(window->Button(kXchIdCancel), Qt::LeftButton); });
            if (!XchPumpMessages()) break;
        }
        barValue = bar->value();
        cancelledText = window->Label()->Text() == "Cancelling operation" && window->isVisible();
        if (!XchAbortFlag()) job.Succeed();
    });
    EXPECT_EQ(dialog.Run(), 0);
    EXPECT_TRUE(cancelledText);
    EXPECT_EQ(barValue, 15);
    EXPECT_EQ(XchAbortFlag(), 0);
    EXPECT_EQ(rounds, 3);
}

TEST_F(DialogsQtTest, TheProgressBarTakesSixteenBitRangesAndStartsOverPastTheEnd) {
    WorkDialog dialog([&](WorkDialog& self) {
        auto* window = dynamic_cast<CQXchDialog*>(QApplication::activeModalWidget());
        QProgressBar* bar = window->ProgressBar();
        self.SetRange(2, 0x10007);
        EXPECT_EQ(bar->minimum(), 2);
        EXPECT_EQ(bar->maximum(), 7);
        self.SetPosition(3);
        EXPECT_EQ(bar->value(), 2);
        self.Finish();
        EXPECT_EQ(bar->value(), 5);
        self.Finish();
        EXPECT_EQ(bar->value(), 2);
        CJobScope job(&self);
        job.Succeed();
    });
    EXPECT_EQ(dialog.Run(), 1);
}

TEST_F(DialogsQtTest, ThePumpReportsTheApplicationsQuit) {
    EXPECT_EQ(XchPumpMessages(), 1);
    // Sent to an object of its own, so the test's application goes on.
    QObject receiver;
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::Quit));
    EXPECT_EQ(XchPumpMessages(), 0);
    XchResetQtUi();
    EXPECT_EQ(XchPumpMessages(), 1);
}

TEST_F(DialogsQtTest, AnOverwritePromptShowsANameWithATwoByteCharacterInHandheldGlyphs) {
    FakeBackend backend;
    const CExchangeItemRef folder(new FakeItem({}, "main", document->BasicGlyphs(), document.get(), kXchKindHandheldFolder));
    folder->SetDisplayName("main");
    const CExchangeItemRef item(new FakeItem(folder, "x", document->BasicGlyphs(), document.get()));
    item->SetDisplayName("r\xEC\x41");
    QWidget mainWindow;
    XchSetMainWindow(XchWindowOf(&mainWindow));
    QImage shown;
    std::string text;
    const int answer = WithModal(
        [&](CQXchDialog& window) {
            EXPECT_EQ(window.parentWidget(), &mainWindow);
            text = window.Label()->Text();
            shown = window.Label()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QTest::mouseClick(window.Button(kXchIdSkip), Qt::LeftButton);
        },
        [&] { return XchAskVariableCondition(folder, XchMainWindow(), item, kXchConditionExists); });
    EXPECT_EQ(answer, kXchAnswerSkip);
    EXPECT_EQ(text, "Overwrite file \"r\xEC\x41\" in \"main\"?");
    // The two-byte character's ink is on the control, where the glyphs put it.
    CGlyphCache& glyphs = *document->BasicGlyphs();
    glyphs.AddTextRefs(text.c_str());
    glyphs.LoadNeeded();
    const int width = glyphs.Measure(text.c_str()).width;
    const int prefix = glyphs.Measure("Overwrite file \"r").width;
    glyphs.ReleaseTextRefs(text.c_str());
    const int left = GlyphLabel::TextLeft(shown.width(), width) + prefix;
    const auto ink = FontInk(0xEC41);
    const int top = shown.height() - GlyphLabel::kLineHeight;
    int matching = 0;
    for (std::size_t r = 0; r < ink.size(); ++r)
        for (std::size_t c = 0; c < ink[r].size(); ++c) {
            const bool dark = qGray(shown.pixel(left + int(c), top + int(r))) < 128;
            matching += dark == bool(ink[r][c]);
        }
    EXPECT_EQ(matching, int(ink.size() * ink[0].size()));
}

}  // namespace
}  // namespace tl::test
