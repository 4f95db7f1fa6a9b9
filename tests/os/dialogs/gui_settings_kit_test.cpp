// The settings-row kit: rows laid out and fitted, controls numbered, fields
// that check their text, the validator chain and the focus it moves, the
// button band and the number-format codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/gui_decode_angle_unit.h"
#include "gui/gui_button.h"
#include "gui/gui_font.h"
#include "gui/gui_font_table.h"
#include "gui/gui_prompt.h"
#include "kit_fixture.h"
#include "numbers/bcd_real.h"
#include "os/dialogs/kit/gui_dialog_rows.h"
#include "os/dialogs/kit/gui_row_fields.h"
#include "os/dialogs/kit/gui_settings_dialog.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

// A parent that records what the rows window passes up.
class RecordingParent : public GuiWindow {
public:
    explicit RecordingParent(const GuiRect& r) : GuiWindow(r, 1) {}
    std::uint16_t Message(GuiMessage& m) override {
        std::uint16_t id = 0, n = 0;
        if (GuiDecodeSignal(m.type, &id, &n) && n == 8) passed.push_back(id);
        return GuiWindow::Message(m);
    }
    std::vector<std::uint16_t> passed;
};

class SettingsKitTest : public KitFixture {
protected:
    // A rows window filling a recording parent, shown under the root.
    GuiDialogRows* MakeRows(const GuiRect& frame = GuiRect(0, 40, 159, 200)) {
        parent = new RecordingParent(frame);
        pm->Add(parent, false);
        rows = new GuiDialogRows(parent->Client(), 1);
        parent->GuiObject::Add(rows, false);
        return rows;
    }
    static GuiMessage Signal(std::uint16_t id, unsigned n, GuiObject* source) {
        GuiMessage m;
        m.type = GuiSignalType(id, n);
        m.data = id;
        m.source = source;
        return m;
    }
    std::uint16_t Press(std::uint16_t id) {
        GuiMessage m = Signal(id, 8, nullptr);
        m.target = rows;
        return rows->Message(m);
    }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> out;
        for (const ShownBox& b : ShownBoxes()) out.push_back(b.title + "|" + b.text);
        return out;
    }

    RecordingParent* parent = nullptr;
    GuiDialogRows* rows = nullptr;
};

TEST_F(SettingsKitTest, ControlsWithoutAnIdAreNumberedInOrderAndGivenIdsAreKept) {
    MakeRows();
    auto* a = new GuiTextField(60, "a", 0, GuiRowField::kStyle, 10);
    auto* b = new GuiTextField(60, "b", 77, GuiRowField::kStyle, 10);
    auto* c = new GuiTextField(60, "c", 0, GuiRowField::kStyle, 10);
    rows->AddRow("A", a, 0);
    rows->AddRowById(0, b, 0);
    rows->AddRow(nullptr, c, 0);
    rows->AddRow(nullptr, nullptr, 0);  // nothing added
    EXPECT_EQ(a->Id(), 1);
    EXPECT_EQ(b->Id(), 77);
    EXPECT_EQ(c->Id(), 2);
    EXPECT_EQ(rows->NextId(), 2);
    EXPECT_EQ(rows->Column().Items().size(), 3u);
    // The prompt went in before its control, with id 0.
    ASSERT_EQ(rows->FirstChild()->TypeCode(), GuiType::kPrompt);
    EXPECT_EQ(rows->FirstChild()->Id(), 0);
    EXPECT_EQ(rows->FirstChild()->NextSibling(), a);
}

TEST_F(SettingsKitTest, AttachStacksRowsAndPlacesPromptThenControl) {
    MakeRows();
    auto* field = new GuiTextField(50, "x", 0, GuiRowField::kStyle, 10);
    auto* list = new GuiDialogList(70, 60, 0, 0);
    rows->AddRow("Name", field, GuiDialogRows::kFixedPrompt | GuiDialogRows::kFixedControl);
    rows->AddRow("Kind", list, GuiDialogRows::kFixedPrompt | GuiDialogRows::kFixedControl);
    rows->Attach();
    const GuiRect f = rows->Frame();
    GuiObject* prompt = field->PrevSibling();
    ASSERT_EQ(prompt->TypeCode(), GuiType::kPrompt);
    EXPECT_EQ(prompt->Frame().left, f.left + 4);
    EXPECT_EQ(prompt->Frame().top, f.top + 3);
    EXPECT_EQ(field->Frame().left, prompt->Frame().right + 4);
    EXPECT_EQ(field->Frame().top, f.top + 3);
    // The list row is one line of font 7 plus 2, whatever the list's height.
    const int line = GuiGetFont(7)->height + 2;
    EXPECT_EQ(GuiDialogRows::RowExtent(list).Height(), line + 1);
    EXPECT_EQ(list->Frame().top, field->Frame().bottom + 3);
}

TEST_F(SettingsKitTest, FittingShrinksToTheContentPlusFiveButNeverBelow88) {
    struct Case {
        int fieldWidth;
        int right;  // of the rows window after fitting, from its left
    } const cases[] = {{100, 4 + 100 - 1 + 5}, {30, 88}};
    for (const Case& c : cases) {
        MakeRows(GuiRect(0, 40, 159, 200));
        auto* field = new GuiTextField(c.fieldWidth, "1", 0, GuiRowField::kStyle, 10);
        rows->AddRow(nullptr, field, GuiDialogRows::kFixedControl);
        rows->Attach();
        const GuiRect before = rows->Frame();
        rows->FitToContent(true);
        const GuiRect after = rows->Frame();
        EXPECT_EQ(after.left, before.left);
        EXPECT_EQ(after.right - after.left, c.right) << c.fieldWidth;
        EXPECT_EQ(after.bottom, field->Frame().bottom + 5 + 20);
        // The parent's client area became the rows' frame.
        EXPECT_EQ(parent->Client(), after);
        pm->Remove(parent, false);
        delete parent;
    }
    // A window narrower than its content is not widened.
    MakeRows(GuiRect(0, 40, 59, 200));
    rows->AddRow(nullptr, new GuiTextField(100, "1", 0, GuiRowField::kStyle, 10), 2);
    rows->Attach();
    const int right = rows->Frame().right;
    rows->FitToContent(false);
    EXPECT_EQ(rows->Frame().right, right);
}

TEST_F(SettingsKitTest, TheButtonBandIsCentredInTheClientArea) {
    MakeRows(GuiRect(0, 40, 159, 140));
    const GuiRect c = rows->Client();
    ASSERT_EQ(c.Width(), 160);
    rows->AddOkCancel();
    GuiObject* ok = rows->Find(GuiButtonId::kOk, false);
    GuiObject* cancel = rows->Find(GuiButtonId::kCancel, false);
    ASSERT_TRUE(ok && cancel);
    EXPECT_EQ(ok->Frame(), GuiRect(c.left + 38, c.bottom - 14, c.left + 77, c.bottom - 2));
    EXPECT_EQ(cancel->Frame(), GuiRect(c.left + 82, c.bottom - 14, c.left + 121, c.bottom - 2));
    EXPECT_STREQ(static_cast<GuiTextButton*>(ok)->Text(), "OK");

    MakeRows(GuiRect(0, 40, 159, 140));
    rows->AddOkCancelWide();
    const int x = rows->Client().left + (160 - 135) / 2;
    EXPECT_EQ(rows->Find(GuiButtonId::kOk, false)->Frame().left, x);
    EXPECT_EQ(rows->Find(GuiButtonId::kCancel, false)->Frame().left, x + 44);
    GuiObject* def = rows->Find(1034, false);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->Frame().left, x + 88);
    EXPECT_EQ(def->Frame().Width(), 47);
    EXPECT_STREQ(static_cast<GuiTextButton*>(def)->Text(), "Default");
}

TEST_F(SettingsKitTest, AnEmptyFieldIsRefusedAndTakesTheFocus) {
    MakeRows();
    auto* first = new GuiTextField(60, "ok", 0, GuiRowField::kStyle, 10);
    auto* empty = new GuiValueField(60, "", 0);
    rows->AddRow(nullptr, first, 0);
    rows->AddRow(nullptr, empty, 0);
    rows->Attach();
    pm->MoveFocusTo(first);
    EXPECT_EQ(rows->Validator().ValidateRows(), 134);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"ERROR!|Please enter a value"});
    EXPECT_EQ(Focus(), empty);
    // Allowed empty, it passes as text; a value field still needs a number.
    ShownBoxes().clear();
    auto* optional = new GuiTextField(60, "", 0, GuiRowField::kStyle, 10);
    optional->SetAllowEmpty(true);
    rows->AddRow(nullptr, optional, 0);
    EXPECT_EQ(GuiFocusById(optional), 0);
    EXPECT_TRUE(ShownBoxes().empty());
}

TEST_F(SettingsKitTest, ValueChecksRefuseWhatIsNotAWholeNumberInItsLimits) {
    MakeRows();
    struct Case {
        const char* text;
        bool integer;
        int lower, upper;  // limits as given (reverse order for some)
        std::uint16_t code;
        const char* box;  // null: none
    } const cases[] = {
        {"2.5", true, 0, 0, 134, "Value must be an integer"},
        {"3", true, 0, 0, 0, nullptr},
        {"1+2", false, 10, 0, 0, nullptr},  // evaluated; limits reversed
        {"11", false, 10, 0, 134, "Value must be between 0 and 10"},
        {"-1", true, 5, -5, 0, nullptr},
        {"-6", true, 5, -5, 134, "Value must be between -5 and 5"},
    };
    for (const Case& c : cases) {
        ShownBoxes().clear();
        GuiValueField* field =
            c.integer ? new GuiIntField(60, "0", 0) : new GuiValueField(60, "0", 0);
        rows->AddRow(nullptr, field, 0);
        // Limits first: a text outside them set later is refused, not replaced.
        if (c.lower != c.upper) field->SetRangeInts(c.lower, c.upper);
        field->SetText(c.text);
        const std::uint16_t code = field->Validate();
        EXPECT_EQ(code, c.code) << c.text;
        if (c.box) {
            EXPECT_EQ(BoxTexts(), std::vector<std::string>{std::string("ERROR!|") + c.box})
                << c.text;
        } else {
            EXPECT_TRUE(ShownBoxes().empty()) << c.text;
        }
    }
}

TEST_F(SettingsKitTest, LimitsReplaceAShownValueOutsideThemButNotTheHeldValue) {
    auto* field = new GuiValueField(60, "50", 3);
    field->SetRangeInts(10, 0);
    EXPECT_STREQ(field->Text(), "10");
    EXPECT_EQ(field->GetValue(), 50);
    EXPECT_EQ(field->Validate(), 0);
    EXPECT_EQ(field->GetValue(), 10);
    auto* low = GuiValueField::GuiValueFieldEmpty(60, -7, 4);
    low->SetRangeInts(0, 9);
    EXPECT_STREQ(low->Text(), "0");
    delete field;
    delete low;
}

TEST_F(SettingsKitTest, AnExpressionFieldKeepsTheTreeItLastAccepted) {
    auto* field = new GuiExprField(80, ExprRef::ExprRefFromString("7", 0), 5);
    EXPECT_STREQ(field->Text(), "7");
    field->SetText("y");
    EXPECT_EQ(field->Validate(), 0);
    ASSERT_FALSE(field->Expression().IsEmpty());
    MbString text;
    field->Expression().GetText(text);
    EXPECT_STREQ(text.Text(), "y");
    field->SetText("3+");
    EXPECT_NE(field->Validate(), 0);
    EXPECT_TRUE(field->Expression().IsEmpty());
    EXPECT_TRUE(ShownBoxes().empty());
    delete field;
}

TEST_F(SettingsKitTest, AnAlgebraErrorIsShownOnceThroughTheErrorBox) {
    MakeRows();
    auto* field = new GuiValueField(60, "3+", 0);
    rows->AddRow(nullptr, field, 0);
    const std::uint16_t code = rows->Validator().ValidateControl(field);
    ASSERT_NE(code, 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"code|" + std::to_string(code)});
    EXPECT_EQ(Focus(), field);
    ShownBoxes().clear();
    EXPECT_EQ(GuiFocusById(field), code);
    EXPECT_EQ(ShownBoxes().size(), 1u);
}

TEST_F(SettingsKitTest, OkPassesOnlyWhenEveryRowPassesAndCancelAlways) {
    MakeRows();
    auto* field = new GuiIntField(60, "2.5", 0);
    rows->AddRow("n", field, 0);
    rows->AddOkCancel();
    EXPECT_EQ(Press(GuiButtonId::kOk), 0);
    EXPECT_TRUE(parent->passed.empty());
    Press(GuiButtonId::kCancel);
    EXPECT_EQ(parent->passed, std::vector<std::uint16_t>{GuiButtonId::kCancel});
    field->SetText("4");
    Press(GuiButtonId::kOk);
    EXPECT_EQ(parent->passed, (std::vector<std::uint16_t>{GuiButtonId::kCancel, GuiButtonId::kOk}));
    // Without a chained validator OK is swallowed.
    rows->Validator().SetChained(nullptr);
    Press(GuiButtonId::kOk);
    EXPECT_EQ(parent->passed.size(), 2u);
}

TEST_F(SettingsKitTest, EnterChecksTheRowAndMovesOnOrToTheRowsWindowAfterTheLast) {
    MakeRows();
    auto* a = new GuiValueField(60, "1", 0);
    auto* b = new GuiValueField(60, "x+", 0);
    rows->AddRow(nullptr, a, 0);
    rows->AddRow(nullptr, b, 0);
    rows->Attach();
    pm->MoveFocusTo(a);
    GuiMessage enter = Signal(a->Id(), 13, a);
    rows->Message(enter);
    EXPECT_EQ(Focus(), b);
    // A refused row keeps the focus.
    GuiMessage enterB = Signal(b->Id(), 13, b);
    rows->Message(enterB);
    EXPECT_EQ(Focus(), b);
    EXPECT_EQ(ShownBoxes().size(), 1u);
    // Mended, enter in the last row gives the focus to the window itself.
    b->SetText("2");
    rows->Message(enterB);
    EXPECT_EQ(Focus(), rows);
    // Up from the second row goes back to the first.
    GuiMessage up = Signal(b->Id(), 11, b);
    rows->Message(up);
    EXPECT_EQ(Focus(), a);
}

TEST_F(SettingsKitTest, KeysMoveTheFocusToTheFirstTheLastAndTheNextRow) {
    MakeRows();
    GuiValueField* fields[3];
    for (GuiValueField*& f : fields) {
        f = new GuiValueField(60, "1", 0);
        rows->AddRow(nullptr, f, 0);
    }
    rows->Attach();
    auto key = [this](std::uint16_t code) {
        GuiMessage m;
        m.type = GuiMsg::kKey;
        m.target = rows;
        m.SetKeyCode(code);
        rows->Message(m);
    };
    pm->MoveFocusTo(fields[1]);
    struct Step {
        std::uint16_t key;
        GuiObject* focus;
    } const steps[] = {{604, fields[0]}, {605, fields[2]}, {607, fields[0]},
                       {9, fields[1]},   {606, fields[2]}, {9, rows}};
    for (const Step& s : steps) {
        key(s.key);
        EXPECT_EQ(Focus(), s.focus) << s.key;
    }
}

// A list among the rows stays in front of the plain fields in the child list;
// the dialog still opens with the focus on the top row.
TEST_F(SettingsKitTest, ADialogOpensWithTheFocusOnItsTopRowWhateverTheRowsHold) {
    // f a text field, l a list; the top row first.
    for (const char* rows : {"flf", "ff", "lf", "fl"}) {
        auto* dialog = new GuiSettingsDialog(1, 0, "Rows", 0);
        GuiObject* top = nullptr;
        for (const char* r = rows; *r; ++r) {
            GuiObject* control = nullptr;
            if (*r == 'l') {
                auto* list = new GuiDialogList(59, 40, 0, 0);
                list->AddToEnd(new GuiPrompt(GuiRect(0, 0, 20, 8), "A", 1, 0xA041), false);
                control = list;
            } else {
                control = new GuiTextField(60, "", 0, GuiRowField::kStyle, 10);
            }
            if (!top) top = control;
            dialog->Rows()->AddRow("x", control, 0);
        }
        dialog->Rows()->AttachWithButtonsFocus();
        // As a modal run adds the dialog.
        pm->AddWithFocus(dialog, false);
        GuiObject* focus = Focus();
        EXPECT_TRUE(focus == top || (focus && top->Contains(focus))) << rows;
        delete dialog;
    }
}

TEST_F(SettingsKitTest, ASettingsDialogTakesRowsAndDrawsItsButtonBand) {
    auto* dialog = new GuiSettingsDialog(1, 0, "Options", 0);
    ASSERT_NE(dialog->Rows(), nullptr);
    EXPECT_EQ(dialog->Rows()->Validator().Chained(), &dialog->Validator());
    EXPECT_EQ(dialog->Validator().Owner(), dialog->Rows());
    // What the caller adds to the dialog lands among the rows.
    auto* extra = new GuiPrompt(GuiRect(0, 0, 10, 8), "", 0, 0);
    dialog->AddToEnd(extra, false);
    EXPECT_EQ(extra->Parent(), dialog->Rows());
    dialog->Rows()->Remove(extra, false);
    delete extra;

    dialog->Rows()->AddRow("Digits", GuiValueField::GuiValueFieldEmpty(40, 6, 0), 3);
    dialog->Rows()->AddRow("Label", new GuiTextField(60, "abc", 0, GuiRowField::kStyle, 10), 3);
    dialog->Rows()->AttachWithButtonsFocus();
    pm->Add(dialog, false);
    GuiPostRedraw(pm);
    GuiRunModalLoop(queue.get());
    EXPECT_TRUE(test::MatchesGolden(Raster(), "settings_dialog"));
}

TEST(NumberFormatTest, CodesEncodeAndDecodeWithTheOutOfRangeFlag) {
    struct Case {
        int code, mode, n, flag;
    } const cases[] = {{-4, 3, 1, 1}, {0, 3, 1, 1},  {1, 0, 1, 0},  {2, 0, 2, 0},   {3, 1, 0, 0},
                       {12, 1, 9, 0}, {13, 2, 0, 0}, {22, 2, 9, 0}, {23, 2, 10, 1}, {31, 2, 18, 1}};
    for (const Case& c : cases) {
        int mode = -1, n = -1;
        EXPECT_EQ(GuiKitDecodeNumberFormat(c.code, &mode, &n), c.flag) << c.code;
        EXPECT_EQ(mode, c.mode) << c.code;
        EXPECT_EQ(n, c.n) << c.code;
        if (c.flag == 0) EXPECT_EQ(GuiEncodeNumberFormat(c.mode, c.n), c.code);
    }
    EXPECT_EQ(GuiEncodeNumberFormat(0, 7), 2);
    EXPECT_EQ(GuiEncodeNumberFormat(5, 1), 0);
}

TEST_F(SettingsKitTest, TheSetupFlagsDecodeThroughTheKitOnceRegistered) {
    int mode = -1, n = -1;
    EXPECT_EQ(GuiDecodeAngleUnit(0, &mode, &n), 1);
    EXPECT_EQ(mode, 3);
    EXPECT_EQ(GuiDecodeAngleUnit(23, &mode, &n), 1);
    EXPECT_EQ(n, 10);
    // A stored geometry code out of range reads as none: the display format.
    OsSetSetupFlag(kFlagNumberMode, 1);
    OsSetSetupFlag(kFlagNumberDetail, 4);
    for (int code : {14, 25}) {
        OsSetFlags3839Field(0, code);
        OsGetGeometryNumberFormat(&mode, &n);
        EXPECT_EQ(mode, code == 14 ? 2 : 1) << code;
        EXPECT_EQ(n, code == 14 ? 1 : 4) << code;
    }
}

}  // namespace
}  // namespace tl
