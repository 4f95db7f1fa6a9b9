// The graph family's data dialogs run modally: Store/Recall Data, the one-
// and two-value and text input dialogs, and Table Input, also as the OS opens
// them by request number.
#include <gtest/gtest.h>

#include "apps/graph/shared/dialogs/grf_dialog_rows.h"
#include "apps/graph/shared/dialogs/grf_edit_line.h"
#include "apps/graph/shared/dialogs/grf_input_dialogs.h"
#include "apps/graph/shared/dialogs/grf_store_recall_dialog.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "graph_app_fixture.h"
#include "gui/gui_list_box.h"
#include "gui/gui_message_queue.h"
#include "os/os_window_factory.h"
#include "os/os_window_registry.h"

namespace tl {
namespace {

class GraphDataDialogsTest : public GraphAppFixture {
protected:
    static void List(const char* folder, const char* name) {
        char f[9] = {}, n[9] = {};
        std::strncpy(f, folder, 8);
        std::strncpy(n, name, 8);
        ASSERT_EQ(OsCreateList(f, n, 12, 2, kMcsKindReal), 0) << name;
    }
    // The store form, the name typed and OK pressed; the answer.
    std::uint16_t Store(const std::string& typed, char folder[9], char name[9]) {
        auto* d = GrfStoreRecallDialog::GrfStoreRecallDialogStore("Store Data", folder, name,
                                                                  GrfStoreRecallDialog::kKindList);
        Type(typed);
        PressButton(d, GuiButtonId::kOk);
        return RunModal(d);
    }
};

TEST_F(GraphDataDialogsTest, StoringAStatisticsListNameGoesToItsSystemVariable) {
    struct Case {
        const char* typed;
        const char* folder;
        const char* name;
    };
    const Case cases[] = {
        {"LIST3", "system", "\xE4\x5F"},        {"list1", "system", "\xE4\x5D"},
        {"List6", "system", "\xE4\x62"},        {"list7", "main", "list7"},
        {"abcdefghi", "main", "abcdefgh"},       // nine characters: eight kept
        {"abcdefg\xED\x6E", "main", "abcdefg"},  // no half of a two-byte character
        {"ab\xED\x6E", "main", "ab\xED\x6E"},
    };
    for (const Case& c : cases) {
        char folder[9] = {}, name[9] = {};
        std::string typed;
        // Two-byte characters go in as one key.
        for (const char* p = c.typed; *p; ++p) typed += *p;
        auto* d = GrfStoreRecallDialog::GrfStoreRecallDialogStore("Store Data", folder, name,
                                                                  GrfStoreRecallDialog::kKindList);
        for (const char* p = c.typed; *p; ++p) {
            const auto b = static_cast<unsigned char>(*p);
            if (b >= 0xEC && b <= 0xEE) {
                script.Key(std::uint16_t(b << 8 | static_cast<unsigned char>(p[1])));
                ++p;
            } else {
                script.Key(b);
            }
        }
        PressButton(d, GuiButtonId::kOk);
        EXPECT_EQ(RunModal(d), GuiButtonId::kOk) << c.typed;
        EXPECT_STREQ(folder, c.folder) << c.typed;
        EXPECT_STREQ(name, c.name) << c.typed;
    }
}

TEST_F(GraphDataDialogsTest, StoringOverALockedVariableSaysSoAndStaysOpen) {
    List("main", "locked");
    ASSERT_EQ(McsSetVarFlags("main", "locked", kMcsFlagLocked), 0);
    char folder[9] = {}, name[9] = {};
    auto* d = GrfStoreRecallDialog::GrfStoreRecallDialogStore("Store Data", folder, name,
                                                              GrfStoreRecallDialog::kKindList);
    Type("locked");
    PressButton(d, GuiButtonId::kOk);
    AnswerBox();
    // An empty name keeps it open too, without a box.
    script.Then([d] { d->NameEdit()->SetText(""); });
    PressButton(d, GuiButtonId::kOk);
    PressButton(d, GuiButtonId::kCancel);
    EXPECT_EQ(RunModal(d), GuiButtonId::kCancel);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Locked or Protected"}));
    EXPECT_EQ(GrfCheckTargetLocked("main", "nothing"), 0);
}

TEST_F(GraphDataDialogsTest, RecallListsTheVariablesOfTheKindInTheChosenFolder) {
    ASSERT_EQ(McsCreateFolder("empty", nullptr), 0);
    ASSERT_EQ(McsCreateFolder("lists", nullptr), 0);
    List("lists", "one");
    List("lists", "two");
    const std::uint8_t real[12] = {};
    ASSERT_EQ(McsStoreVar("lists", "real", 1, 12, real), 0);
    char folder[9] = {}, name[9] = {};
    auto* d = new GrfStoreRecallDialog("Recall Data", folder, name, GrfStoreRecallDialog::kKindList,
                                       GrfStoreRecallDialog::kRecall);
    EXPECT_STREQ(folder, "main");  // the current folder, selected
    ASSERT_EQ(d->Folders(), (std::vector<std::string>{"main", "empty", "lists"}));
    EXPECT_TRUE(d->Names().empty());
    // A folder without lists: OK does nothing.
    PostTo(d, GuiSignalType(GrfStoreRecallDialog::kFolderListId, 13), 2);
    script.Then([d] { d->FolderList()->SelectByIndex(1); });
    PostTo(d, GuiSignalType(GrfStoreRecallDialog::kFolderListId, 13), 2);
    PressButton(d, GuiButtonId::kOk);
    script.Then([d] {
        EXPECT_TRUE(d->Names().empty());
        d->FolderList()->SelectByIndex(2);
    });
    PostTo(d, GuiSignalType(GrfStoreRecallDialog::kFolderListId, 13), 3);
    script.Then([d] {
        EXPECT_EQ(d->Names(), (std::vector<std::string>{"one", "two"}));
        d->NameList()->SelectByIndex(1);
    });
    PressButton(d, GuiButtonId::kOk);
    EXPECT_EQ(RunModal(d), GuiButtonId::kOk);
    EXPECT_STREQ(folder, "lists");
    EXPECT_STREQ(name, "two");
}

TEST_F(GraphDataDialogsTest, TheTwoValueFormStaysOpenWithAnEmptyRowAndWritesBothValues) {
    // Opened by the factory (request 3006) over the sequence range numbers.
    View(203);
    const auto dialog = [this]() -> GrfInputDialog* {
        for (GuiObject* c = pm->FirstChild(); c; c = c->NextSibling())
            if (auto* d = dynamic_cast<GrfInputDialog*>(c)) return d;
        return nullptr;
    };
    const auto ok = [this, dialog] {
        script.Then([dialog] {
            GrfInputDialog* d = dialog();
            ASSERT_NE(d, nullptr);
            const GuiRect& f = d->Find(GuiButtonId::kOk, true)->Frame();
            for (std::uint16_t type : {GuiMsg::kPenDown, GuiMsg::kPenUp}) {
                GuiMessage m;
                m.type = type;
                m.SetWord0(GuiPackPoint(std::int16_t(f.left + 5), std::int16_t(f.top + 5)));
                GuiGetMessageQueue()->Push(m);
            }
        });
    };
    script.Then([dialog] {
        ASSERT_NE(dialog(), nullptr);
        dialog()->Row(GrfInputDialog::kSecondId)->SetText("");
    });
    ok();
    script.Then([this, dialog] {
        ASSERT_NE(dialog(), nullptr);  // still open, and no box
        EXPECT_TRUE(boxes.empty());
        dialog()->Row(GrfInputDialog::kFirstId)->SetText("2^3");
        dialog()->Row(GrfInputDialog::kSecondId)->SetText("-1.5");
    });
    ok();
    EXPECT_EQ(OsOpenWindowOfType(OsWindowRequestNumber::kSequenceRange, 0, 0), nullptr);
    EXPECT_TRUE(script.UsedUp());
    EXPECT_EQ(dialog(), nullptr);
    BcdReal start{}, end{};
    ASSERT_EQ(GrfReadCodeNumber(0xE445, &start), 0);
    ASSERT_EQ(GrfReadCodeNumber(0xE446, &end), 0);
    EXPECT_EQ(Text(start), "8");
    EXPECT_EQ(Text(end), "-1.5");
}

TEST_F(GraphDataDialogsTest, TableInputConfirmsEachRowAndWritesTheNumbersOnOk) {
    StandInView* table = View(205);
    const auto dialog = [this]() -> GrfTableInputDialog* {
        for (GuiObject* c = pm->FirstChild(); c; c = c->NextSibling())
            if (auto* d = dynamic_cast<GrfTableInputDialog*>(c)) return d;
        return nullptr;
    };
    BcdReal before[3];
    for (int i = 0; i < 3; ++i) GrfReadCodeNumber(0xE42C + i, &before[i]);
    // An invalid step confirmed with EXE: its error, the step kept, the
    // focus left on it; Cancel writes nothing.
    script.Then([dialog] {
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(dialog()->Row(0)->Text(), Text(dialog()->Slot(0)));
        GrfFocus(dialog()->Row(2));
    });
    Type("0/0");
    script.Key(13);
    AnswerBox();
    script.Then([this, dialog, &before] {
        EXPECT_TRUE(GrfSameBytes(dialog()->Slot(2), before[2]));
        EXPECT_EQ(pm->GetFocusObject(), dialog()->Row(2));
        PressButton(dialog(), GuiButtonId::kCancel);
    });
    OsOpenWindowOfType(OsWindowRequestNumber::kTableInput, 0, 0);
    EXPECT_TRUE(script.UsedUp());
    EXPECT_EQ(boxes, (std::vector<std::string>{"Invalid Data Type"}));
    for (int i = 0; i < 3; ++i) {
        BcdReal now{};
        GrfReadCodeNumber(0xE42C + i, &now);
        EXPECT_TRUE(GrfSameBytes(now, before[i])) << i;
    }
    GuiGetMessageQueue()->PurgeType(OsMsg::kAfterLoop);

    // Start by EXE, end by the down key, then OK: both written, the step
    // kept, and the table told.
    Type("2");
    script.Key(13);
    Type("3*3");
    script.Key(607);
    script.Then([this, dialog] {
        EXPECT_EQ(pm->GetFocusObject(), dialog()->Row(2));
        EXPECT_STREQ(dialog()->Row(0)->Text(), "2");
        PressButton(dialog(), GuiButtonId::kOk);
    });
    OsOpenWindowOfType(OsWindowRequestNumber::kTableInput, 0, 0);
    EXPECT_TRUE(script.UsedUp());
    BcdReal now{};
    GrfReadCodeNumber(0xE42C, &now);
    EXPECT_EQ(Text(now), "2");
    GrfReadCodeNumber(0xE42D, &now);
    EXPECT_EQ(Text(now), "9");
    GrfReadCodeNumber(0xE42E, &now);
    EXPECT_TRUE(GrfSameBytes(now, before[2]));
    const GuiMessage* m = GuiGetMessageQueue()->Head();
    while (m && m->type != OsMsg::kAfterLoop) m = m->link;
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->data, 1914);
    EXPECT_EQ(m->target, table);
}

TEST_F(GraphDataDialogsTest, TheTextFormCutsOnlyAtItsBufferOnAWholeCharacter) {
    struct Case {
        int maxLength;
        std::vector<std::uint16_t> keys;
        const char* expected;
    };
    const Case cases[] = {
        // Twenty characters fit a buffer of twenty.
        {20, std::vector<std::uint16_t>(20, 'a'), "aaaaaaaaaaaaaaaaaaaa"},
        // Five characters, six bytes: the two-byte one does not fit.
        {5, {'a', 'b', 'c', 'd', 0xED6E}, "abcd"},
        {5, {}, ""},
    };
    for (const Case& c : cases) {
        char buffer[32];
        std::memset(buffer, 'z', sizeof buffer);
        auto* d = GrfInputDialog::GrfInputDialogText("Name", "Text", buffer, c.maxLength);
        for (std::uint16_t key : c.keys) script.Key(key);
        PressButton(d, GuiButtonId::kOk);
        EXPECT_EQ(RunModal(d), GuiButtonId::kOk);
        EXPECT_STREQ(buffer, c.expected);
    }
}

TEST_F(GraphDataDialogsTest, AnInitialKeyStartsTheValueAndTypingGoesOnAfterIt) {
    BcdReal value = Real("1");
    auto* d = GrfInputDialog::GrfInputDialogOne("Value", "x", &value, '3');
    EXPECT_STREQ(d->Row(GrfInputDialog::kFirstId)->Text(), "3");
    Type("5");
    script.Key(13);  // EXE: the row rewritten, the focus to the dialog
    script.Then([d] { EXPECT_STREQ(d->Row(GrfInputDialog::kFirstId)->Text(), "35"); });
    script.Key(13);  // EXE on the dialog presses OK
    EXPECT_EQ(RunModal(d), GuiButtonId::kOk);
    EXPECT_EQ(Text(value), "35");
    // A row that does not convert: the box, and the value left alone.
    auto* again = GrfInputDialog::GrfInputDialogOne("Value", "x", &value, 0);
    Type("x+");
    PressButton(again, GuiButtonId::kOk);
    AnswerBox();
    PressButton(again, GuiButtonId::kCancel);
    EXPECT_EQ(RunModal(again), GuiButtonId::kCancel);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Text(value), "35");
}

}  // namespace
}  // namespace tl
