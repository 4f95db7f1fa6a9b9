// Conditions of items arriving at a destination: the prompts, their texts,
// answers remembered for one operation, preset answers, and memory errors.
#include "exchange/xch_messages.h"

#include <gtest/gtest.h>

#include "exchange/item_test_support.h"
#include "exchange/items/xch_backend.h"
#include "exchange/xch_dialogs.h"
#include "exchange/xch_state.h"
#include "support/xch_fake_ui.h"

namespace tl::test {
namespace {

class MessagesTest : public DeviceFixture {
protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        XchSetUi(&ui);  // the reset above dropped it
        main = Folder("main");
        main->Populate();
        source = main->FindChild("abc");
    }
    int Ask(std::uint8_t flags) { return XchAskVariableCondition(main, nullptr, source, flags); }

    FakeXchUi ui;
    CExchangeItemRef main, source;
};

constexpr FakeXchUi::Answer kOverwriteAll{kXchIdOverwrite, 1};
constexpr FakeXchUi::Answer kOverwrite{kXchIdOverwrite, 0};
constexpr FakeXchUi::Answer kSkip{kXchIdSkip, 0};
constexpr FakeXchUi::Answer kSkipAll{kXchIdSkip, 1};
constexpr FakeXchUi::Answer kCancel{kXchIdCancel, 0};

TEST_F(MessagesTest, OverwriteForAllOnTheFirstOfThreeExistingFilesWritesTheRestWithoutAsking) {
    // Three variables of another device arrive in "main", which holds all three.
    FakeBackend other;
    for (const char* name : {"abc", "def", "ghi"}) {
        other.AddVariable(std::string("src\\") + name, {0x10}, {0x20});
        backend.AddVariable(std::string("main\\") + name, {0x11}, {0x21});
    }
    other.AddFolder("src");
    const CExchangeItemRef device(new FakeDeviceRoot(&other));
    device->Populate();
    const CExchangeItemRef folder = device->FindChild("src");
    folder->Populate();
    main->Populate();

    const auto copyAll = [&] {
        AnswerScope scope;
        for (const CExchangeItemRef& item : folder->Children()) {
            std::vector<std::uint8_t> header, data;
            item->ReadHeader(nullptr, header, 0);
            std::uint8_t condition = 0;
            ASSERT_EQ(main->CheckIncoming(nullptr, header, item->GetName(), condition, 0), 1);
            const int answer = XchAskVariableCondition(main, nullptr, item, condition);
            if (answer % kXchApplyToAll != kXchAnswerOverwrite && answer != kXchAnswerGoOn) continue;
            item->ReadData(nullptr, data);
            main->WriteChild(nullptr, header, data, item->GetName());
        }
    };
    ui.answers = {kOverwriteAll};
    copyAll();
    EXPECT_EQ(ui.PromptCount(), 1);
    EXPECT_EQ(ui.shown[0].title, "Overwrite Existing File?");
    EXPECT_EQ(ui.shown[0].text, "Overwrite file \"abc\" in \"main\"?");
    EXPECT_EQ(backend.writes.size(), 3u);
    EXPECT_EQ(backend.Find("main\\ghi")->data, std::vector<std::uint8_t>{0x20});

    // The next operation asks again.
    ui.answers = {kSkip, kSkip, kSkip};
    copyAll();
    EXPECT_EQ(ui.PromptCount(), 4);
    EXPECT_EQ(backend.writes.size(), 3u);
}

TEST_F(MessagesTest, ALockedFileSkippedIsAskedAgainSkippedForAllItIsNot) {
    AnswerScope scope;
    ui.answers = {kSkip, kSkipAll};
    EXPECT_EQ(Ask(kXchConditionLocked), 2);
    EXPECT_EQ(XchGlobals().answers.locked, 2);  // kept as given, which asks again
    EXPECT_EQ(Ask(kXchConditionLocked), 18);
    EXPECT_EQ(Ask(kXchConditionLocked), 18);
    EXPECT_EQ(ui.PromptCount(), 2);
}

TEST_F(MessagesTest, ExistingAndLockedTogetherShowOnlyTheLockedPrompt) {
    ui.answers = {kSkip};
    EXPECT_EQ(Ask(kXchConditionExists | kXchConditionLocked), 2);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].dialogId, kXchLockedFilePromptId);
    EXPECT_EQ(ui.shown[0].title, "Locked File");
    EXPECT_EQ(ui.shown[0].text, "Can't overwrite locked file \"abc\" in \"main\"");
}

TEST_F(MessagesTest, EachConditionHasItsPromptTitleAndText) {
    struct Case {
        std::uint8_t flags;
        int dialog;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {kXchConditionInUse, kXchOverwritePromptId, "Overwrite File In Use?",
         "Overwrite file \"abc\" in use in \"main\"?"},
        {kXchConditionUsed, kXchOverwritePromptId, "Overwrite Used File?", "Overwrite used file \"abc\" in \"main\"?"},
        {kXchConditionExists, kXchOverwritePromptId, "Overwrite Existing File?", "Overwrite file \"abc\" in \"main\"?"},
        // The first matching row decides.
        {kXchConditionInUse | kXchConditionExists, kXchOverwritePromptId, "Overwrite File In Use?",
         "Overwrite file \"abc\" in use in \"main\"?"},
        {kXchConditionReserved, kXchReservedNamePromptId, "Reserved Name", "\"abc\" is a reserved name"},
        {kXchConditionReserved | kXchConditionUsed, kXchOverwritePromptId, "Overwrite Used File?",
         "Overwrite used file \"abc\" in \"main\"?"},
        {32, kXchOverwritePromptId, "", "Unknown variable condition 20"},
        {0xE0, kXchOverwritePromptId, "", "Unknown variable condition e0"},
    };
    for (const Case& c : cases) {
        ui.shown.clear();
        ui.answers = {kCancel};
        EXPECT_EQ(Ask(c.flags), kXchAnswerCancel) << int(c.flags);
        ASSERT_EQ(ui.shown.size(), 1u) << int(c.flags);
        EXPECT_EQ(ui.shown[0].dialogId, c.dialog) << int(c.flags);
        EXPECT_EQ(ui.shown[0].title, c.title) << int(c.flags);
        EXPECT_EQ(ui.shown[0].text, c.text) << int(c.flags);
    }
}

TEST_F(MessagesTest, AnUnknownConditionIsAnsweredButNeverRemembered) {
    AnswerScope scope;
    ui.answers = {kOverwriteAll, kOverwrite};
    EXPECT_EQ(Ask(32), 17);
    EXPECT_EQ(Ask(32), 1);
    EXPECT_EQ(ui.PromptCount(), 2);
}

TEST_F(MessagesTest, OverwriteRowsRememberOnlyAnswersForAll) {
    AnswerScope scope;
    ui.answers = {kOverwrite, kSkipAll, kOverwriteAll};
    EXPECT_EQ(Ask(kXchConditionUsed), 1);
    EXPECT_EQ(Ask(kXchConditionUsed), 18);
    EXPECT_EQ(Ask(kXchConditionUsed), 18);
    // Each row keeps its own answer.
    EXPECT_EQ(Ask(kXchConditionInUse), 17);
    EXPECT_EQ(Ask(kXchConditionInUse), 17);
    EXPECT_EQ(Ask(kXchConditionExists), kXchAnswerCancel);  // asks: no answers left
    EXPECT_EQ(ui.PromptCount(), 4);
}

TEST_F(MessagesTest, OnlySkipForAllSilencesTheReservedNamePrompt) {
    AnswerScope scope;
    ui.answers = {kSkip, kSkipAll};
    EXPECT_EQ(Ask(kXchConditionReserved), 2);
    EXPECT_EQ(Ask(kXchConditionReserved), 18);
    EXPECT_EQ(Ask(kXchConditionReserved), 18);
    EXPECT_EQ(ui.PromptCount(), 2);
}

TEST_F(MessagesTest, APresetScopeAnswersEveryConditionWithoutPrompting) {
    {
        AnswerScope preset(1);
        EXPECT_EQ(Ask(kXchConditionLocked), 18);
        EXPECT_EQ(Ask(kXchConditionLocked | kXchConditionExists), 18);
        EXPECT_EQ(Ask(kXchConditionExists), 17);
        EXPECT_EQ(Ask(kXchConditionInUse), 17);
        EXPECT_EQ(Ask(kXchConditionUsed), 17);
        EXPECT_EQ(Ask(kXchConditionReserved), 18);
        {
            AnswerScope nested;  // a folder copy's own scope shares the answers
            EXPECT_EQ(Ask(kXchConditionExists), 17);
        }
        EXPECT_EQ(Ask(kXchConditionExists), 17);
    }
    EXPECT_EQ(ui.PromptCount(), 0);
    EXPECT_EQ(XchGlobals().answers.exists, 0);
    EXPECT_EQ(XchGlobals().answers.nesting, 0);
}

TEST_F(MessagesTest, OutsideAnyScopeEveryConditionAsksAgain) {
    ui.answers = {kOverwriteAll, kSkipAll, kOverwriteAll};
    EXPECT_EQ(Ask(kXchConditionExists), 17);
    EXPECT_EQ(Ask(kXchConditionLocked), 18);
    EXPECT_EQ(Ask(kXchConditionExists), 17);
    EXPECT_EQ(ui.PromptCount(), 3);
    EXPECT_EQ(XchGlobals().answers.exists, 0);
    EXPECT_EQ(XchGlobals().answers.locked, 0);
}

TEST_F(MessagesTest, NoConditionOrNoSourceAsksNothing) {
    EXPECT_EQ(Ask(0), 0);
    EXPECT_EQ(XchAskVariableCondition(main, nullptr, {}, kXchConditionExists), 0);
    EXPECT_TRUE(ui.shown.empty());
    // Without a destination the folder name is empty.
    ui.answers = {kSkip};
    EXPECT_EQ(XchAskVariableCondition({}, nullptr, source, kXchConditionExists), 2);
    EXPECT_EQ(ui.shown[0].text, "Overwrite file \"abc\" in \"\"?");
}

TEST_F(MessagesTest, NamesAreShownAsTheyAreNotReadAsPatterns) {
    source->SetDisplayName("%s%d\xEC\x41");
    ui.answers = {kSkip};
    Ask(kXchConditionExists);
    EXPECT_EQ(ui.shown[0].text, "Overwrite file \"%s%d\xEC\x41\" in \"main\"?");
}

TEST_F(MessagesTest, MemoryErrorsShowTheirTextInAnErrorBox) {
    const std::pair<std::uint8_t, const char*> cases[] = {
        {1, "Insufficient space"},
        {2, "File limit reached"},
        {4, "Invalid folder name or folder limit reached"},
        {3, "Unknown memory error 03"},
        {0, "Unknown memory error 00"},
        {0xAB, "Unknown memory error ab"},
    };
    for (const auto& [code, text] : cases) {
        ui.shown.clear();
        XchShowMemoryError(nullptr, code);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].dialogId, kXchErrorDialogId);
        EXPECT_EQ(ui.shown[0].title, "Error");
        EXPECT_EQ(ui.shown[0].text, text);
        EXPECT_TRUE(ui.shown[0].modal);
    }
}

TEST_F(MessagesTest, XchShowErrorShowsItsTitleAndTokenOrPlainText) {
    XchShowError("Rename", "a*b", 1);
    XchShowError("Rename", "a*b", 0);
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].title, "Rename");
    EXPECT_EQ(ui.shown[0].text, "a\xEE\x92" "b");
    EXPECT_EQ(ui.shown[1].text, "a*b");
}

}  // namespace
}  // namespace tl::test
