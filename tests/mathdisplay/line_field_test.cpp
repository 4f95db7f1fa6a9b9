// Line fields: number modes, stored records, piecewise content, setting
// content from linear text and evaluating the line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_result_text.h"
#include "algebra/text/cas_service_frame.h"
#include "algebra/text/txt_services.h"
#include "algebra/text/txt_state.h"
#include "base/data_in_stream.h"
#include "base/setup_flags.h"
#include "field_fixture.h"
#include "mathdisplay/mth_grid_box.h"
#include "mathdisplay/mth_piecewise_box.h"
#include "mathdisplay/mth_stored.h"
#include "support/stream_test_support.h"

namespace tl {
namespace {

using MthLineFieldTest = test::FieldFixture;
using test::TextRun;

constexpr GuiRect kRow(10, 20, 149, 31);

std::vector<uint8_t> Record(const MthLineField& field) {
    return test::WriteTwoPass([&](DataOutStream& out) { field.Write(out); }).bytes;
}

// Reads the record into the field; the stream's error.
int32_t ReadInto(MthLineField& field, std::vector<uint8_t> bytes, bool withNumberMode) {
    DataInStream in;
    test::ReaderOver(in, std::move(bytes));
    field.Read(in, withNumberMode);
    return in.GetError();
}

RefHandle Piecewise(const char* value, const char* condition, const char* otherwise) {
    std::vector<RefHandle> cells{TextRun(value), TextRun(condition), TextRun(otherwise),
                                 TextRun("")};
    return RefHandle(new MthPiecewiseBox(RefHandle(MthGridBox::InitEmpty(std::move(cells), 2, 2))));
}

TEST_F(MthLineFieldTest, NumberModesFollowTheDecimalSetting) {
    MthLineField* field = NewField(kRow, MthAlign::kLeft);
    for (const int decimal : {0, 1}) {
        SCOPED_TRACE(decimal);
        CasSetDecimalMode(decimal);
        field->ResetNumberMode();
        field->CycleNumberMode();
        EXPECT_EQ(field->NumberMode(), decimal ? 1 : 2);
        field->CycleNumberMode();
        EXPECT_EQ(field->NumberMode(), 0);
        field->SetNumberMode(2);
        EXPECT_EQ(field->NumberMode(), decimal ? 0 : 2);
        field->SetNumberMode(1);
        EXPECT_EQ(field->NumberMode(), decimal ? 1 : 0);
    }
    // From 2 with the setting decimal the cycle goes to the exact form.
    CasSetDecimalMode(0);
    field->SetNumberMode(2);
    CasSetDecimalMode(1);
    field->CycleNumberMode();
    EXPECT_EQ(field->NumberMode(), 1);
}

TEST_F(MthLineFieldTest, RecordKeepsAlignmentReadOnlyNumberModeAndContent) {
    struct Case {
        int alignment;
        bool readOnly;
        int numberMode;
        const char* text;
    };
    for (const Case& c : {Case{0, false, 0, "1+2"}, Case{1, true, 2, "x^2"},
                          Case{3, false, 1, "abc"}, Case{2, true, 0, ""}}) {
        SCOPED_TRACE(c.text);
        // Mode 1 only stands with the decimal setting on, 2 with it off.
        CasSetDecimalMode(c.numberMode == 1 ? 1 : 0);
        MthLineField* source = NewField(kRow, c.alignment, c.readOnly);
        ASSERT_TRUE(source->GetEditor()->SetText(MbString(c.text), false));
        source->SetNumberMode(c.numberMode);
        const std::vector<uint8_t> bytes = Record(*source);
        ASSERT_GE(bytes.size(), 4u);
        EXPECT_EQ(bytes[0], 0);
        EXPECT_EQ(bytes[1], c.alignment);
        EXPECT_EQ(bytes[2], c.readOnly ? 1 : 0);
        EXPECT_EQ(bytes[3], c.numberMode);

        MthLineField* back = NewField(kRow, 0);
        ASSERT_EQ(ReadInto(*back, bytes, true), 0);
        EXPECT_EQ(back->Alignment(), c.alignment);
        EXPECT_EQ((back->GetEditor()->Flags1() & MthEditorFlag1::kReadOnly) != 0, c.readOnly);
        EXPECT_EQ(back->NumberMode(), c.numberMode);
        EXPECT_EQ(Text(back), c.text);
        EXPECT_EQ(Record(*back), bytes);
    }
}

TEST_F(MthLineFieldTest, OlderRecordsHaveNoNumberMode) {
    MthLineField* source = NewField(kRow, MthAlign::kRight, true);
    ASSERT_TRUE(source->GetEditor()->SetText(MbString("42"), false));
    std::vector<uint8_t> bytes = Record(*source);
    bytes.erase(bytes.begin() + 3);  // what an older writer stored
    MthLineField* back = NewField(kRow, 0);
    back->SetNumberMode(2);
    ASSERT_EQ(ReadInto(*back, bytes, false), 0);
    EXPECT_EQ(back->NumberMode(), 0);
    EXPECT_EQ(back->Alignment(), MthAlign::kRight);
    EXPECT_EQ(Text(back), "42");
}

TEST_F(MthLineFieldTest, DamagedRecordLeavesTheContent) {
    MthLineField* source = NewField(kRow, 0);
    ASSERT_TRUE(source->GetEditor()->SetText(MbString("123"), false));
    const std::vector<uint8_t> bytes = Record(*source);
    for (const std::size_t keep : {std::size_t{2}, std::size_t{4}, bytes.size() - 1}) {
        SCOPED_TRACE(keep);
        MthLineField* back = NewField(kRow, 1);
        ASSERT_TRUE(back->GetEditor()->SetText(MbString("old"), false));
        EXPECT_NE(ReadInto(*back, {bytes.begin(), bytes.begin() + std::ptrdiff_t(keep)}, true), 0);
        EXPECT_EQ(Text(back), "old");
    }
}

TEST_F(MthLineFieldTest, PiecewiseIsStoredAsTextAndComesBackAsABox) {
    // The parser's part: the piecewise line becomes the box again.
    MthFieldGlobals().services.lineToBox = [](const MbString& line, int, int, int, int*, int*) {
        return std::string(line.Text()) == "piecewise(p,a,b)" ? Piecewise("a", "p", "b")
                                                              : RefHandle();
    };
    MthLineField* source = NewField(kRow, 0);
    ASSERT_TRUE(source->SetExpression(Piecewise("a", "p", "b"), false));
    const std::vector<uint8_t> bytes = Record(*source);
    // After the 4 header bytes: a text run (kind 2) of the linear text.
    DataInStream in;
    test::ReaderOver(in, {bytes.begin() + 4, bytes.end()});
    const RefHandle stored = MthReadBoxChecked(in);
    ASSERT_TRUE(stored.IsSet());
    EXPECT_EQ(MthBoxOf(stored)->Kind(), MthKind::kText);
    EXPECT_EQ(std::string(MthBoxOf(stored)->GetLinearText(nullptr).Text()), "piecewise(p,a,b)");

    MthLineField* back = NewField(kRow, 0);
    ASSERT_EQ(ReadInto(*back, bytes, true), 0);
    EXPECT_EQ(back->GetEditor()->Root()->Kind(), MthKind::kPiecewise);
    EXPECT_EQ(Text(back), "piecewise(p,a,b)");
    // Other runs are left as they are.
    const RefHandle plain = TextRun("x+1");
    EXPECT_EQ(MthBoxOf(MthReparsePiecewise(plain)), MthBoxOf(plain));
}

TEST_F(MthLineFieldTest, StripSelectDropsWrappersWhereANameStarts) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"select(a+b)*select(c)", "a+b*c"},
        {"piecewise(select(x>(1)),2,3)", "piecewise(x>(1),2,3)"},
        {"select(select(x))", "x"},
        // Part of a longer name: left alone.
        {"myselect(x)+select(y)", "myselect(x)+y"},
        {"_select(x)", "_select(x)"},
        {"2select(x)", "2select(x)"},
        // Unbalanced: the rest stays.
        {"select(x+(y", "x+(y"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MthStripSelect(MbString(c.in)).Text(), std::string(c.out)) << c.in;
}

TEST_F(MthLineFieldTest, SetLinearText) {
    MthLineField* field = NewField(kRow, 0);
    std::vector<std::string> parsed;
    MthFieldGlobals().services.lineToBox = [&parsed](const MbString& line, int plain, int show,
                                                     int fresh, int*, int*) {
        parsed.push_back(std::string(line.Text()) + " " + std::to_string(plain) +
                         std::to_string(show) + std::to_string(fresh));
        // A parser in quiet mode gives an unparseable line back as a text run.
        if (std::string(line.Text()) == "1+") return show ? RefHandle() : TextRun("1+");
        return RefHandle(new test::TestStructBox({TextRun(line.Text())}));
    };
    EXPECT_FALSE(field->SetLinearText(MbString(""), false, false));
    EXPECT_TRUE(parsed.empty());
    EXPECT_TRUE(field->SetLinearText(MbString("x/2"), false, true));
    EXPECT_EQ(parsed.back(), "x/2 111");
    EXPECT_EQ(field->GetEditor()->Root()->Kind(), MthKind::kFraction);
    EXPECT_FALSE(field->SetLinearText(MbString("1+"), false, true));
    EXPECT_EQ(field->GetEditor()->Root()->Kind(), MthKind::kFraction);
    EXPECT_TRUE(field->SetLinearText(MbString("1+"), false, false));
    EXPECT_EQ(field->GetEditor()->Root()->Kind(), MthKind::kText);
    EXPECT_EQ(Text(field), "1+");
    // The slot variant shows a line that gives no box as it is, and empties
    // the editor for an empty line.
    EXPECT_TRUE(field->SetLinearTextSlot(MbString("1+"), false, true));
    EXPECT_EQ(Text(field), "1+");
    field->SetLinearTextSlot(MbString(""), false, false);
    EXPECT_EQ(Text(field), "");
    // Without a parser nothing is set.
    MthFieldGlobals().services.lineToBox = nullptr;
    EXPECT_FALSE(field->SetLinearText(MbString("x"), false, false));
}

TEST_F(MthLineFieldTest, CreateCopiesAField) {
    CasSetDecimalMode(0);
    MthLineField* source = NewField(kRow, MthAlign::kRight, true);
    ASSERT_TRUE(source->GetEditor()->SetText(MbString("3/4"), false));
    source->SetNumberMode(2);
    MthLineField* copy = MthLineField::Create(*source);
    ASSERT_NE(copy, nullptr);
    owner->Add(copy, false);
    EXPECT_EQ(copy->Frame(), source->Frame());
    EXPECT_EQ(copy->Alignment(), MthAlign::kRight);
    EXPECT_EQ(copy->Id(), source->Id());
    EXPECT_EQ(copy->NumberMode(), 2);
    EXPECT_EQ(Text(copy), "3/4");
    EXPECT_EQ(copy->GetEditor()->Id(), MthLineField::kCopiedEditorId);
}

// A line evaluated by a scripted service: the code, the text and the error
// position it gives, and what it saw of the decimal setting.
struct ScriptedEval {
    int code = 0;
    std::string text;
    int position = 0;
    bool raiseMoreSolutions = false;
    std::vector<std::string> seen;
    int decimalSeen = -1;
    int flagSeen = -1;
};

class MthLineFieldEval : public test::FieldFixture {
protected:
    MthLineFieldEval() {
        MthFieldGlobals().services.evalLine = [this](const MbString& line, MbString& text,
                                                     int* position) {
            script.seen.push_back(line.Text());
            Boxes().push_back("evaluated");
            script.decimalSeen = CasGetDecimalMode();
            script.flagSeen = OsGetSetupFlag(kFlagDecimal);
            if (script.raiseMoreSolutions) CasMoreSolutions() = 1;
            text = MbString(script.text.c_str());
            *position = script.position;
            return script.code;
        };
        field = NewField(kRow, MthAlign::kLeft);
        Focus(field);
        EXPECT_TRUE(field->GetEditor()->SetText(MbString("solve(x^2=1,x)"), false));
        field->GetEditor()->Caret().SetCursorEnd();
        Drain();
    }

    ScriptedEval script;
    MthLineField* field = nullptr;
};

TEST_F(MthLineFieldEval, MoreSolutionsWarningFollowsTheResult) {
    script.text = "{x=-1,x=1}";
    script.raiseMoreSolutions = true;
    MbString result;
    EXPECT_TRUE(field->Evaluate(result, false, false));
    EXPECT_EQ(std::string(result.Text()), "{x=-1,x=1}");
    EXPECT_EQ(script.seen, std::vector<std::string>{"solve(x^2=1,x)"});
    EXPECT_EQ(Boxes(),
              (std::vector<std::string>{"evaluated", "WARNING!|More solutions may exist"}));
    // Without the flag raised no warning comes.
    Boxes().clear();
    script.raiseMoreSolutions = false;
    EXPECT_TRUE(field->Evaluate(result, false, false));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"evaluated"});
}

TEST_F(MthLineFieldEval, ErrorPutsTheCursorAtItsByteOffset) {
    MthEditor* editor = field->GetEditor();
    script.code = 40;
    script.position = 6;
    MbString result("stale");
    EXPECT_FALSE(field->Evaluate(result, false, false));
    EXPECT_EQ(result.ByteLength(), 0);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"evaluated", "error 40"}));
    EXPECT_EQ(editor->Cursor().Offset(), 6);
    EXPECT_EQ(GuiGetPresentationManager()->KeyOwner(), editor);

    // The cursor stays: error 134 (nothing shown), a box answering 1000, and
    // a quiet evaluation while Main does not save.
    struct Case {
        int code;
        uint16_t answer;
        bool quiet;
        uint8_t noSave;
        bool boxShown;
    };
    for (const Case& c : {Case{134, 1002, false, 0, false}, Case{40, 1000, false, 0, true},
                          Case{40, 1002, true, 1, true}}) {
        SCOPED_TRACE(c.code);
        editor->Caret().SetCursorEnd();
        const int end = editor->Cursor().Offset();
        Boxes().clear();
        script.code = c.code;
        ErrorAnswer() = c.answer;
        MainNoSave() = c.noSave;
        EXPECT_FALSE(field->Evaluate(result, false, c.quiet));
        EXPECT_EQ(Boxes().size(), c.boxShown ? 2u : 1u);
        EXPECT_EQ(editor->Cursor().Offset(), end);
    }
}

TEST_F(MthLineFieldEval, SomeErrorsGiveTheirResultText) {
    for (const int code : {4, 15, 17}) {
        SCOPED_TRACE(code);
        script.code = code;
        MbString result;
        EXPECT_TRUE(field->Evaluate(result, false, false));
        std::vector<char> expected(15360);
        EXPECT_EQ(std::string(result.Text()), CasResultText(expected.data(), code));
        EXPECT_GT(result.ByteLength(), 0);
    }
}

TEST_F(MthLineFieldEval, NumberModeOverridesTheDecimalSettingForTheLine) {
    script.text = "1";
    struct Case {
        int decimal;
        int form;
        int during;
    };
    for (const Case& c : {Case{1, 1, 0}, Case{0, 2, 1}, Case{1, 2, 1}, Case{0, 1, 0}}) {
        SCOPED_TRACE(c.form);
        CasSetDecimalMode(c.decimal);
        OsSetSetupFlag(kFlagDecimal, uint8_t(c.decimal));
        field->SetNumberMode(0);
        field->ResetNumberMode();
        field->SetNumberMode(c.form);
        MbString result;
        EXPECT_TRUE(field->Evaluate(result, false, false));
        EXPECT_EQ(script.decimalSeen, c.during);
        EXPECT_EQ(script.flagSeen, c.during);
        EXPECT_EQ(CasGetDecimalMode(), c.decimal);
        EXPECT_EQ(OsGetSetupFlag(kFlagDecimal), c.decimal);
    }
}

TEST_F(MthLineFieldEval, NothingToEvaluate) {
    MbString result;
    // A read-only field, an empty line, no evaluation service.
    MthLineField* shown = NewField(kRow, MthAlign::kRight, true);
    ASSERT_TRUE(shown->GetEditor()->SetText(MbString("1"), false));
    EXPECT_FALSE(shown->Evaluate(result, false, false));
    MthLineField* empty = NewField(kRow, MthAlign::kLeft);
    EXPECT_FALSE(empty->Evaluate(result, false, false));
    EXPECT_TRUE(script.seen.empty());
    MthFieldGlobals().services.evalLine = nullptr;
    EXPECT_FALSE(field->Evaluate(result, false, false));
}

TEST_F(MthLineFieldEval, GuardedEvaluationMarksTheServiceBusy) {
    std::vector<int> busy;
    MthFieldGlobals().services.evalLine = [&busy](const MbString&, MbString& text, int*) {
        busy.push_back(int(CasServiceBusy()));
        text = MbString("2");
        return 0;
    };
    MbString result;
    EXPECT_TRUE(field->EvaluateGuarded(result, false, false));
    EXPECT_EQ(busy, std::vector<int>{1});
    EXPECT_EQ(CasServiceBusy(), 0u);
}

// The registered evaluation: the line runs through an expression handle.
class MthLineFieldAlgebra : public test::FieldFixture {
protected:
    MthLineFieldAlgebra() {
        TxtRegisterServices();
        CasProgramTextSession().Acquire();
    }
    ~MthLineFieldAlgebra() override { CasProgramTextSession().Release(); }
};

TEST_F(MthLineFieldAlgebra, EvaluatesTheLineAndShowsErrorsAtTheirPlace) {
    MthLineField* field = NewField(kRow, MthAlign::kLeft);
    Focus(field);
    MthEditor* editor = field->GetEditor();
    ASSERT_TRUE(editor->SetText(MbString("1/3+1/6"), false));
    MbString result;
    EXPECT_TRUE(field->Evaluate(result, false, false));
    EXPECT_EQ(std::string(result.Text()), "1/2");
    EXPECT_TRUE(Boxes().empty());

    ASSERT_TRUE(editor->SetText(MbString("1+"), false));
    editor->Caret().SetCursorHome();
    EXPECT_FALSE(field->Evaluate(result, false, false));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].rfind("error ", 0), 0u);
    EXPECT_EQ(result.ByteLength(), 0);
}

TEST_F(MthLineFieldAlgebra, LinearTextAndPiecewiseRecordsGoThroughTheParser) {
    MthLineField* field = NewField(kRow, MthAlign::kLeft);
    ASSERT_TRUE(field->SetLinearText(MbString("1/2"), false, false));
    EXPECT_EQ(field->GetEditor()->Root()->Kind(), MthKind::kFraction);
    // A line that does not parse: quietly a text run of itself.
    ASSERT_TRUE(field->SetLinearText(MbString("1+"), false, false));
    EXPECT_EQ(field->GetEditor()->Root()->Kind(), MthKind::kText);
    EXPECT_EQ(Text(field), "1+");

    ASSERT_TRUE(field->SetLinearText(MbString("piecewise(x>0,1,-1)"), false, false));
    ASSERT_EQ(field->GetEditor()->Root()->Kind(), MthKind::kPiecewise);
    const std::string shown = Text(field);
    const std::vector<uint8_t> bytes = Record(*field);
    EXPECT_EQ(bytes[4], MthKind::kText);
    MthLineField* back = NewField(kRow, 0);
    ASSERT_EQ(ReadInto(*back, bytes, true), 0);
    EXPECT_EQ(back->GetEditor()->Root()->Kind(), MthKind::kPiecewise);
    EXPECT_EQ(Text(back), shown);
}

// Found by the fuzz target: runs of different fonts that the editor gives
// one font stay side by side until the record is read again, which joins
// them. The text survives, and the second round writes what it read.
TEST_F(MthLineFieldTest, RecordOfRunsTheEditorJoinsKeepsItsText) {
    const std::vector<uint8_t> record{0x01, 0x39, 0x00, 0x09, 0x07, 0x01, 0x02, 0x03,
                                      0x27, 0x00, 0x00, 0x00, 0x01, 0x30, 0x02, 0xFE,
                                      0x00, 0x00, 0x00, 0x00, 0x01, 0x32};
    MthLineField* first = NewField(kRow, 0);
    ASSERT_EQ(ReadInto(*first, record, true), 0);
    EXPECT_EQ(first->NumberMode(), 9);
    MthLineField* second = NewField(kRow, 0);
    ASSERT_EQ(ReadInto(*second, Record(*first), true), 0);
    EXPECT_EQ(Text(second), Text(first));
    MthLineField* third = NewField(kRow, 0);
    ASSERT_EQ(ReadInto(*third, Record(*second), true), 0);
    EXPECT_EQ(Record(*third), Record(*second));
}

}  // namespace
}  // namespace tl
