// The editor's rows and fields: labels that follow the entry, commits that
// hand the entry on, the check box that needs a first entry, EXE moving on
// to the next row, and the page moving later rows when one grows.
#include <string>
#include <vector>

#include "apps/diffeq/deq_editor_rows.h"
#include "base/base_state.h"
#include "deq_fixture.h"
#include "gui/gui_prompt.h"
#include "gui/gui_toggle_button.h"
#include "mathdisplay/mth_edit_box.h"
#include "mathdisplay/mth_editor.h"
#include "support/pbm_golden.h"

namespace tl::test {
namespace {

std::vector<int>& ErrorCodes() {
    static std::vector<int> codes;
    return codes;
}

// A page that records what its rows tell it.
class RecordingPage : public DeqEditorPage {
public:
    explicit RecordingPage(const GuiRect& r) : DeqEditorPage(r) {}
    std::uint16_t Message(GuiMessage& m) override {
        seen.push_back({m.type, m.data});
        return DeqEditorPage::Message(m);
    }
    std::vector<std::pair<std::uint16_t, std::uint32_t>> seen;
    bool Saw(std::uint16_t type, std::uint32_t data) const {
        for (const auto& s : seen)
            if (s.first == type && s.second == data) return true;
        return false;
    }
};

class DeqEditorRowsTest : public DeqTest {
protected:
    // A shown page of two rows of an equation field and a numeric field.
    DeqEditorRowsTest() {
        BaseGlobals().os.errorBox = [](int code, bool) -> std::uint16_t {
            ErrorCodes().push_back(code);
            return 1002;
        };
        ErrorCodes().clear();
        page = new RecordingPage(GuiRect(0, 20, 159, 219));
        pm->Add(page, false);
        for (int i = 1; i <= 2; ++i) {
            auto* row = new DeqEditorRow(page->Client(), nullptr, i);
            row->AddField(0, "y", "'", "", false, false);
            row->AddField(1, "y", "0", "", false, true);
            page->AddRow(row);
        }
        GuiPostRedraw(pm);
        GuiRunModalLoop(queue.get());
    }

    static void Exe(DeqEditorField* field) {
        GuiMessage m;
        m.type = DeqEditorMsg::kExe;
        m.target = field;
        m.source = field->Box();
        field->Message(m);
    }
    static void Changed(DeqEditorField* field) {
        GuiMessage m;
        m.type = MthEditorMsg::kChanged;
        m.target = field;
        m.source = field->Box()->GetEditor();
        field->Message(m);
    }
    GuiObject* FocusedField() const {
        for (GuiObject* o = pm->KeyOwner(); o; o = o->Parent())
            if (dynamic_cast<DeqEditorField*>(o)) return o;
        return nullptr;
    }

    RecordingPage* page = nullptr;
};

TEST_F(DeqEditorRowsTest, LabelsEndInEqualsWithAnEntryAndColonWithout) {
    DeqEditorField* field = page->Row(0)->Field(0);
    EXPECT_EQ(field->Label(), "y1':");
    field->SetText("x-y");
    EXPECT_EQ(field->Label(), "y1'=");
    EXPECT_EQ(std::string(field->Prompt()->Text()), "y1'=");
    // A field without the index after its prefix.
    DeqEditorField* t0 = page->Row(1)->AddField(2, "t0", "", "0", true, true);
    EXPECT_EQ(t0->Label(), "t0=");
    // Renumbering: 0 becomes 1.
    page->Row(1)->SetIndex(0);
    EXPECT_EQ(page->Row(1)->Field(0)->Label(), "y1':");
}

TEST_F(DeqEditorRowsTest, ExeInARowsLastFieldMovesToTheNextRowsFirstField) {
    DeqEditorRow* first = page->Row(0);
    first->Field(0)->SetText("x-y");
    Exe(first->Field(0));
    EXPECT_EQ(FocusedField(), first->Field(1));
    EXPECT_TRUE(first->IsChecked());
    EXPECT_TRUE(page->Saw(DeqEditorMsg::kCommitted, 1));
    EXPECT_TRUE(page->Saw(DeqEditorMsg::kRowChecked, 1));
    first->Field(1)->SetText("2");
    Exe(first->Field(1));
    EXPECT_EQ(FocusedField(), page->Row(1)->Field(0));
    // The cursor keys move up and down across rows the same way.
    auto key = [&](std::uint16_t code) {
        GuiMessage m;
        m.type = DeqEditorMsg::kFocusKey;
        m.data = code;
        m.target = page->Row(1);
        m.source = FocusedField();
        page->Row(1)->Message(m);
    };
    key(DeqEditorMsg::kUpKey);
    EXPECT_EQ(FocusedField(), first->Field(1));
    key(DeqEditorMsg::kDownKey);
    EXPECT_EQ(FocusedField(), page->Row(1)->Field(0));
    key(DeqEditorMsg::kDownKey);
    EXPECT_EQ(FocusedField(), page->Row(1)->Field(1));
}

TEST_F(DeqEditorRowsTest, CheckingARowWithAnEmptyFirstFieldLeavesItUnchecked) {
    DeqEditorRow* row = page->Row(0);
    row->Field(1)->SetText("1");
    EXPECT_FALSE(row->SetChecked(true));
    EXPECT_FALSE(row->IsChecked());
    GuiMessage m;
    m.type = DeqEditorMsg::kCheckClicked;
    m.target = row;
    row->Message(m);
    EXPECT_FALSE(row->IsChecked());
    EXPECT_FALSE(page->Saw(DeqEditorMsg::kRowChecked, 1));
    // Nor does a tap on the box.
    const GuiRect box = row->CheckBox()->Frame();
    script.Tap((box.left + box.right) / 2, (box.top + box.bottom) / 2).Run(*pm);
    EXPECT_FALSE(row->IsChecked());
    // With an entry it checks; emptying the entry clears it again.
    row->Field(0)->SetText("y");
    script.Tap((box.left + box.right) / 2, (box.top + box.bottom) / 2).Run(*pm);
    EXPECT_TRUE(row->IsChecked());
    row->Field(0)->SetText("");
    Changed(row->Field(0));
    EXPECT_FALSE(row->IsChecked());
    EXPECT_TRUE(page->Saw(DeqEditorMsg::kRowUnchecked, 1));
}

TEST_F(DeqEditorRowsTest, ANumericFieldShowsTheDecimalTextOfAFraction) {
    DeqEditorField* field = page->Row(0)->Field(1);
    field->SetText("1/4");
    Exe(field);
    EXPECT_EQ(field->Text(), "0.25");
    EXPECT_TRUE(page->Saw(DeqEditorMsg::kCommitted, 1));
    // What does not convert stays as typed and is not handed on.
    page->seen.clear();
    field->SetText("1/0");
    const std::string typed = field->Text();
    Exe(field);
    EXPECT_EQ(field->Text(), typed);
    EXPECT_FALSE(page->Saw(DeqEditorMsg::kCommitted, 1));
    EXPECT_EQ(ErrorCodes().size(), 1u);
    EXPECT_EQ(page->ValidateRows(), 134);
    // An emptied field says so; one not changed since is only confirmed.
    field->SetText("");
    Changed(field);
    EXPECT_FALSE(field->Commit(false));
    EXPECT_TRUE(page->Saw(DeqEditorMsg::kEmptied, 0));
    field->SetText("3");
    EXPECT_FALSE(field->Commit(false));
    EXPECT_TRUE(page->Saw(DeqEditorMsg::kConfirmed, 1));
}

TEST_F(DeqEditorRowsTest, ATitledRowGrowsAndThePageMovesTheRowsBelow) {
    DeqEditorRow* first = page->Row(0);
    const int below = page->Row(1)->Frame().top;
    const int height = first->Frame().Height();
    first->SetShowIndex(true);
    first->SetTitle("IC");
    EXPECT_EQ(first->TitleText(), "IC 1");
    const int grown = first->Frame().Height() - height;
    EXPECT_GT(grown, 0);
    EXPECT_EQ(page->Row(1)->Frame().top, below + grown);
    EXPECT_EQ(page->Row(1)->Frame().top, first->Frame().bottom + 1);
    GuiPostRedraw(pm);
    GuiRunModalLoop(queue.get());
    EXPECT_TRUE(MatchesGolden(Raster(), "editor_rows_titled", "diffeq"));
}

// What the editor itself sends: its changes relabel, EXE commits and checks.
TEST_F(DeqEditorRowsTest, TypingAndExeInTheEditorReachTheFieldAndRow) {
    DeqEditorField* field = page->Row(0)->Field(0);
    MthEditor* editor = field->Box()->GetEditor();
    editor->Editing().TypeText(MbString("x"));
    GuiRunModalLoop(queue.get());
    EXPECT_EQ(field->Label(), "y1'=");
    EXPECT_EQ(std::string(field->Prompt()->Text()), "y1'=");
    editor->Keys().HandleChar(13, false);
    GuiRunModalLoop(queue.get());
    EXPECT_TRUE(page->Saw(DeqEditorMsg::kCommitted, 1));
    EXPECT_TRUE(page->Row(0)->IsChecked());
    GuiPostRedraw(pm);
    GuiRunModalLoop(queue.get());
    EXPECT_TRUE(MatchesGolden(Raster(), "editor_rows_one_checked", "diffeq"));
}

}  // namespace
}  // namespace tl::test
