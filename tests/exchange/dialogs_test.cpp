// The dialogs' side that the core decides: prompt answers, texts and their
// glyphs, and progress dialogs ended once by the outermost of nested jobs.
#include "exchange/xch_dialogs.h"

#include <gtest/gtest.h>

#include <functional>

#include "exchange/exchange_fixture.h"
#include "exchange/xch_glyph_cache.h"
#include "exchange/xch_job_scope.h"
#include "exchange/xch_state.h"
#include "support/xch_fake_ui.h"
#include "support/xch_test_glyphs.h"

namespace tl::test {
namespace {

using DialogsTest = ExchangeFixture;

TEST_F(DialogsTest, APromptAnswersByItsButtonAndTheApplyToAllBox) {
    struct Case {
        int id, applyToAll, answer;
    };
    for (const Case& c : {Case{kXchIdCancel, 0, 3}, Case{kXchIdCancel, 1, 3}, Case{kXchIdOverwrite, 0, 1},
                          Case{kXchIdOverwrite, 1, 17}, Case{kXchIdSkip, 0, 2}, Case{kXchIdSkip, 1, 18},
                          Case{kXchIdOk, 0, 0}, Case{1054, 1, 0}}) {
        EXPECT_EQ(XchPromptAnswer(c.id, c.applyToAll), c.answer) << c.id << "," << c.applyToAll;
        FakeXchUi ui;
        ui.answers.push_back({c.id, c.applyToAll});
        COverwritePromptDialog prompt;
        EXPECT_EQ(prompt.Run(), c.answer) << c.id << "," << c.applyToAll;
    }
}

TEST_F(DialogsTest, EachDialogHasItsResourceAndTheMainWindowAsParent) {
    FakeXchUi ui;
    auto* window = reinterpret_cast<XchWindow*>(&ui);
    XchSetMainWindow(window);
    EXPECT_EQ(XchMainWindow(), window);
    EXPECT_EQ(CMessageDialog().DialogId(), kXchErrorDialogId);
    EXPECT_EQ(CMessageDialog().Parent(), window);
    EXPECT_EQ(CMessageDialog(nullptr).Parent(), nullptr);
    EXPECT_EQ(COverwritePromptDialog().DialogId(), kXchOverwritePromptId);
    EXPECT_EQ(CLockedFilePromptDialog().DialogId(), kXchLockedFilePromptId);
    EXPECT_EQ(CReservedNamePromptDialog().DialogId(), kXchReservedNamePromptId);
    const WorkDialog progress([](WorkDialog&) {});
    EXPECT_EQ(progress.DialogId(), kXchProgressDialogId);
    EXPECT_EQ(progress.Parent(), window);
}

TEST_F(DialogsTest, TitleAndTextAreCountedInTheDefaultGlyphCache) {
    TestGlyphLibrary library;
    library.With('A', 3).With('x', 4).With(0xEE92, 5);
    CGlyphCache cache;
    cache.SetFontLibrary(&library);
    XchSetDefaultGlyphs(&cache);
    FakeXchUi ui;
    {
        CMessageDialog dialog;
        dialog.SetTitle("A");
        // Token text shows its display form: "*" is the multiplication sign.
        dialog.SetText("x*x", 1);
        EXPECT_EQ(dialog.Text(), "x\xEE\x92x");
        EXPECT_EQ(cache.EntryOf('x').refCount, 2);
        EXPECT_EQ(cache.EntryOf(0xEE92).refCount, 1);
        EXPECT_NE(cache.EntryOf(0xEE92).bitmap, nullptr);  // loaded at once

        dialog.SetText("x*x");  // plain text stays as it is
        EXPECT_EQ(dialog.Text(), "x*x");
        EXPECT_EQ(cache.EntryOf(0xEE92).refCount, 0);
        EXPECT_EQ(cache.EntryOf(0xEE92).bitmap, nullptr);  // purged at once

        dialog.SetTitle(nullptr);
        EXPECT_EQ(dialog.Title(), "");
        EXPECT_EQ(cache.EntryOf('A').refCount, 0);
        EXPECT_EQ(dialog.Run(), kXchIdOk);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, "x*x");
    }
    // The dialog gives its counts back when it goes.
    EXPECT_EQ(cache.EntryOf('x').refCount, 0);
}

TEST_F(DialogsTest, AMessageShownModelessStaysWithItsObject) {
    FakeXchUi ui;
    {
        CMessageDialog message;
        message.SetTitle("Error");
        EXPECT_EQ(message.View(), nullptr);
        EXPECT_EQ(message.Show(), 1);
        ASSERT_NE(message.View(), nullptr);
        EXPECT_FALSE(ui.shown.back().modal);
        EXPECT_EQ(ui.shown.back().title, "Error");
    }
    ui.failCreate = true;
    CMessageDialog lost;
    EXPECT_EQ(lost.Show(), 0);
    // A prompt that cannot be shown counts as cancelled, never as agreed.
    COverwritePromptDialog prompt;
    EXPECT_EQ(prompt.Run(), kXchAnswerCancel);
}

TEST_F(DialogsTest, TwoNestedSuccessfulJobsEndTheDialogOnceWithSuccess) {
    FakeXchUi ui;
    int nestingInside = 0;
    WorkDialog dialog([&](WorkDialog& self) {
        CJobScope outer(&self);
        {
            CJobScope inner(&self);
            nestingInside = XchJobNestingCount();
            inner.Succeed();
        }
        EXPECT_TRUE(ui.progress.posted.empty());
        outer.Succeed();
    });
    EXPECT_EQ(dialog.Run(), 1);
    EXPECT_EQ(ui.progress.posted, std::vector<int>{kXchJobSucceeded});
    EXPECT_EQ(nestingInside, 2);
    EXPECT_EQ(XchJobNestingCount(), 0);
}

TEST_F(DialogsTest, JobEndsFollowSuccessAndCancelRequests) {
    struct Case {
        const char* what;
        bool innerSucceeds, cancelBeforeInnerEnds, outerSucceeds;
        std::vector<int> posted;
        int run;
    };
    const Case cases[] = {
        {"inner fails, outer succeeds", false, true, true, {1}, 1},
        {"inner succeeds under a cancel, outer fails", true, true, false, {2}, 0},
        {"both fail", false, false, false, {2}, 0},
        {"both succeed", true, false, true, {1}, 1},
    };
    for (const Case& c : cases) {
        FakeXchUi ui;
        int cancelAfterInner = -1;
        WorkDialog dialog([&](WorkDialog& self) {
            CJobScope outer(&self);
            {
                CJobScope inner(&self);
                if (c.cancelBeforeInnerEnds) XchAbortFlag() = 1;
                if (c.innerSucceeds) inner.Succeed();
            }
            cancelAfterInner = XchAbortFlag();
            EXPECT_TRUE(ui.progress.posted.empty()) << c.what;
            if (c.outerSucceeds) outer.Succeed();
        });
        EXPECT_EQ(dialog.Run(), c.run) << c.what;
        EXPECT_EQ(ui.progress.posted, c.posted) << c.what;
        EXPECT_EQ(cancelAfterInner, 0) << c.what;
        EXPECT_EQ(XchAbortFlag(), 0) << c.what;
    }
}

TEST_F(DialogsTest, AJobWithoutADialogChangesOnlyTheNestingCount) {
    XchAbortFlag() = 1;
    {
        CJobScope scope(nullptr);
        EXPECT_EQ(XchJobNestingCount(), 1);
    }
    EXPECT_EQ(XchJobNestingCount(), 0);
    EXPECT_EQ(XchAbortFlag(), 1);
    EXPECT_EQ(XchJobState().cancelRequested, 1);
}

TEST_F(DialogsTest, CancelAsksTheWorkToStopAndTheDialogEndsAsFailed) {
    FakeXchUi ui;
    WorkDialog* running = nullptr;
    ui.onPump = [&] {
        if (ui.pumps == 3) running->OnCancel();
    };
    int rounds = 0;
    WorkDialog dialog([&](WorkDialog& self) {
        CJobScope job(&self);
        self.SetRange(0, 100);
        self.SetPosition(1);
        while (XchPumpMessages() && !XchAbortFlag()) {
            ++rounds;
            self.Finish();
        }
        if (!XchAbortFlag()) job.Succeed();
    });
    running = &dialog;
    EXPECT_EQ(dialog.Run(), 0);
    EXPECT_EQ(rounds, 2);
    EXPECT_EQ(dialog.Text(), "Cancelling operation");
    EXPECT_EQ(ui.progress.texts, std::vector<std::string>{"Cancelling operation"});
    EXPECT_EQ(ui.progress.ranges, (std::vector<std::pair<int, int>>{{0, 100}}));
    EXPECT_EQ(ui.progress.resets, std::vector<int>{1});
    EXPECT_EQ(ui.progress.steps, 2);
    EXPECT_EQ(ui.progress.posted, std::vector<int>{kXchJobFailed});
    EXPECT_EQ(XchAbortFlag(), 0);

    // A quitting application stops the pump.
    ui.quitting = true;
    EXPECT_EQ(XchPumpMessages(), 0);
}

TEST_F(DialogsTest, WithoutAUserInterfacePromptsAreCancelledAndWorkRunsInPlace) {
    EXPECT_EQ(XchPumpMessages(), 1);
    EXPECT_EQ(CLockedFilePromptDialog().Run(), kXchAnswerCancel);
    CMessageDialog message;
    EXPECT_EQ(message.Show(), 1);
    bool ran = false;
    WorkDialog dialog([&](WorkDialog& self) {
        CJobScope job(&self);
        ran = true;
        job.Succeed();
    });
    EXPECT_EQ(dialog.Run(), 1);
    EXPECT_TRUE(ran);
    WorkDialog silent([](WorkDialog&) {});
    EXPECT_EQ(silent.Run(), 0);
}

}  // namespace
}  // namespace tl::test
