// The Sequence application's definitions and table on the headless host:
// the formula rewriting, the names, the table of each type against the
// sympy table of ten sequences, the range rules, the derived columns, the
// sums of the run window, and the table window's error for no selection.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../graph/graph_app_fixture.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "apps/graphfamily/seq_definitions.h"
#include "apps/graphfamily/seq_run_parse.h"
#include "apps/graphfamily/seq_table_compute.h"
#include "apps/graphfamily/sequence_editor.h"
#include "apps/graphfamily/sequence_table_window.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "gui/gui_prompt.h"
#include "mathdisplay/mth_line_field.h"
#include "numbers/bcd_real.h"
#include "os/os_messages.h"

#ifndef TL_TEST_DATA_DIR
#define TL_TEST_DATA_DIR "tests/data"
#endif

namespace tl {
namespace {

const std::string kSubN = "\xEC\xFE";
const std::string kNext = "\xEC\xFA\xEC\xF1";

// {a} aₙ, {a1} aₙ₊₁, {aE} aₙE in the handheld's characters.
std::string Handheld(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') {
            out += text[i];
            continue;
        }
        const std::size_t close = text.find('}', i);
        const std::string inner = text.substr(i + 1, close - i - 1);
        out += inner[0] + kSubN;
        if (inner.size() > 1) out += inner[1] == 'E' ? std::string("E") : kNext;
        i = close;
    }
    return out;
}

class SequenceTest : public GraphAppFixture {
protected:
    void Define(int type, int sequence, const std::string& text, bool selected = true) {
        ASSERT_EQ(SeqWriteDefinition(sequence, type, Handheld(text)), 0);
        ASSERT_EQ(SeqSetSelected(sequence, type, selected), 0);
    }
    static void Initial(int type, int sequence, int k, int value) {
        GrfWriteCodeNumber(SeqDefinitionCode(type, sequence, k), GrfRealInt(value));
    }
    static void UseType(int type) {
        GrfSetSequenceSetting0(type == SeqType::kExplicit ? 1 : 0);
        if (type != SeqType::kExplicit) OsSetSetupFlag(30, std::uint8_t(type - SeqType::kNext));
    }
    static void Range(int start, int end) {
        GrfWriteCodeNumber(kSeqStartCode, GrfRealInt(start));
        GrfWriteCodeNumber(kSeqEndCode, GrfRealInt(end));
    }
    // The cell's text ("U" Undefined, "E" another non-finite value).
    static std::string Cell(int row, int column) {
        BcdReal v{};
        if (GrfReadResultCell("system", kSeqResultName, row, column, &v) != 0) return "?";
        if (GrfIsFinite(v)) return Text(v);
        return BcdClassify(v) == kBcdClassUndefined ? "U" : "E";
    }
    static int Rows() {
        std::uint32_t size = 0;
        McsAddr data = 0, record = 0;
        int rows = 0, columns = 0;
        if (OsGetMatrixSize("system", kSeqResultName, &size, &data, &record, &rows, &columns) != 0)
            return -1;
        return rows;
    }
    static double Number(const std::string& text) { return std::stod(text); }
};

TEST_F(SequenceTest, FormulaRewritesNAndTerms) {
    EXPECT_EQ(SeqBuildFormula("2n(n+1)"), "2nSeq*(nSeq+1)");
    // n inside a longer name stays.
    EXPECT_EQ(SeqBuildFormula("nm+n"), "nm+nSeq");
    EXPECT_EQ(SeqBuildFormula(Handheld("{a}+2")), "a" + kSubN + "\xEC\xF0+2");
    EXPECT_EQ(SeqBuildFormula(Handheld("{a1}+{b}")), "a" + kSubN + "\xEC\xF1+b" + kSubN + "\xEC\xF0");
    EXPECT_EQ(SeqBuildFormula(Handheld("{bE}+1")), "b" + kSubN + "E\xEC\xF0(nSeq)+1");
    EXPECT_EQ(SeqBuildFormula(""), "");
    EXPECT_EQ(SeqInsertTimesAfterN("n(n+1)+nm(2)"), "n\xEE\x92(n+1)+nm(2)");
}

TEST_F(SequenceTest, NamesOfDefinitionsInitialValuesAndRows) {
    EXPECT_EQ(SeqDefinitionCode(3136, 1, 0), 0xE437);
    EXPECT_EQ(SeqDefinitionCode(3137, 3, 0), 0xE441);
    EXPECT_EQ(SeqDefinitionCode(3139, 2, 0), 0xE43D);
    EXPECT_EQ(SeqDefinitionCode(3140, 3, 0), 0xE457);
    EXPECT_EQ(SeqDefinitionCode(3136, 2, 1), 0xE44C);  // b₀
    EXPECT_EQ(SeqDefinitionCode(3139, 3, 3), 0xE451);  // c₂
    EXPECT_EQ(SeqDefinitionCode(3141, 1, 0), 0);
    EXPECT_EQ(SeqLabelName(3138, 2, 0), "b" + kSubN + "\xEC\xFA\xEC\xF2");
    EXPECT_EQ(SeqLabelName(3140, 3, 0), "c" + kSubN + "E");
    EXPECT_EQ(SeqLabelName(3139, 1, 3), "a\xEC\xF2");
}

TEST_F(SequenceTest, ReadSettingReportsTextAndSelectionPerTypeGroup) {
    std::string text;
    bool selected = true;
    EXPECT_EQ(SeqReadSettingForCommand(1, text, selected, 3136), 0);
    EXPECT_FALSE(selected);
    Define(3136, 1, "{a}+2");
    ASSERT_EQ(SeqReadSettingForCommand(1, text, selected, 3137), 1);
    EXPECT_EQ(text, Handheld("{a}+2"));
    EXPECT_TRUE(selected);
    // Another type group's selection byte is its own.
    Define(3140, 1, "n", false);
    EXPECT_TRUE(SeqIsSelected(1, 3136));
    EXPECT_FALSE(SeqIsSelected(1, 3140));
    EXPECT_EQ(SeqReadSettingForCommand(1, text, selected, 3000), 0);
    // The graph library reads through the registered hook.
    ASSERT_EQ(GrfGlobals().sequences.readSettingForCommand(1, text, selected, 3136), 1);
    Initial(3136, 1, 1, 7);
    SeqClearDefinition(1, 3136, true);
    EXPECT_EQ(SeqReadSettingForCommand(1, text, selected, 3136), 0);
    BcdReal a0{};
    GrfReadCodeNumber(0xE449, &a0);
    EXPECT_EQ(Text(a0), "0");
}

TEST_F(SequenceTest, OddNumbersWithSums) {
    UseType(3136);
    Define(3136, 1, "{a}+2");
    Initial(3136, 1, 1, 1);
    Range(0, 5);
    ASSERT_EQ(SeqTableGenerate(0, true), 0);
    ASSERT_EQ(Rows(), 6);
    const char* terms[] = {"1", "3", "5", "7", "9", "11"};
    const char* sums[] = {"1", "4", "9", "16", "25", "36"};
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(Cell(r + 1, 1), std::to_string(r));
        EXPECT_EQ(Cell(r + 1, 2), terms[r]);
        EXPECT_EQ(Cell(r + 1, 3), sums[r]);
    }
}

TEST_F(SequenceTest, OneStepShiftsTheStateAndStoresOnlyFromSqStart) {
    UseType(3138);
    Define(3138, 1, "{a1}+{a}");
    // a0 = a1 = 1 as the state before the step that computes a2.
    SeqRecVariableAccess(SeqCurrentTermCode(1), GrfRealInt(1));
    SeqRecVariableAccess(SeqNextTermCode(1), GrfRealInt(1));
    SeqRecVariableAccess(SeqRec::kSumA, GrfRealInt(2));
    SeqRecVariableAccess(SeqRec::kNextN, GrfRealInt(2));
    Range(3, 5);
    SeqTableRun run;
    run.type = 3138;
    run.flags = 0x01 | 0x40;
    SeqStepRow row;
    struct Step {
        int result;
        const char* n;
        const char* term;
        const char* sum;
        const char* current;
        const char* next;
    };
    // n = 2 lies before SqStart: computed, not to be stored.
    const Step steps[] = {{0, "2", "2", "4", "1", "2"}, {1, "3", "3", "7", "2", "3"},
                          {1, "4", "5", "12", "3", "5"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.n);
        ASSERT_EQ(SeqComputeStep(run, row), step.result);
        EXPECT_EQ(Text(row.n), step.n);
        EXPECT_EQ(Text(row.term[0]), step.term);
        EXPECT_EQ(Text(row.sum[0]), step.sum);
        EXPECT_EQ(Text(SeqRecVariableRead(SeqCurrentTermCode(1))), step.current);
        EXPECT_EQ(Text(SeqRecVariableRead(SeqNextTermCode(1))), step.next);
        BcdReal nSeq{};
        GrfReadCodeNumber(kSeqStepCode, &nSeq);
        EXPECT_EQ(Text(nSeq), std::to_string(std::stoi(step.n) - 2));
    }
    EXPECT_EQ(Text(SeqRecVariableRead(SeqRec::kNextN)), "5");
    // A failed evaluation ends the step with its negated code and leaves n.
    Define(3138, 1, "{a1}+");
    EXPECT_LT(SeqComputeStep(run, row), 0);
    EXPECT_EQ(Text(SeqRecVariableRead(SeqRec::kNextN)), "5");
    // A math error is an Undefined term, and the step goes on.
    Define(3138, 1, "{a1}/0");
    ASSERT_EQ(SeqComputeStep(run, row), 1);
    EXPECT_EQ(BcdClassify(row.term[0]), kBcdClassUndefined);
    EXPECT_EQ(Text(SeqRecVariableRead(SeqRec::kNextN)), "6");
}

TEST_F(SequenceTest, RangeRules) {
    UseType(3137);
    Define(3137, 1, "{a}+1");
    Range(0, 5);
    EXPECT_EQ(SeqTableGenerate(0, false), 118);
    EXPECT_EQ(Rows(), -1);
    UseType(3136);
    Define(3136, 1, "{a}+2");
    Initial(3136, 1, 1, 1);
    // The rows start at SqStart though the recursion runs from n = 1.
    Range(3, 5);
    ASSERT_EQ(SeqTableGenerate(0, true), 0);
    ASSERT_EQ(Rows(), 3);
    EXPECT_EQ(Cell(1, 1), "3");
    EXPECT_EQ(Cell(1, 2), "7");
    EXPECT_EQ(Cell(1, 3), "16");
    EXPECT_EQ(Cell(3, 2), "11");
    Range(5, 3);
    EXPECT_EQ(SeqTableGenerate(0, false), 118);
    Range(0, 10000);
    EXPECT_EQ(SeqTableGenerate(0, false), 118);
    // Nothing selected: nothing to display.
    Define(3136, 1, "{a}+2", false);
    Range(0, 5);
    EXPECT_EQ(SeqTableGenerate(0, false), 4);
}

TEST_F(SequenceTest, QuotWithAZeroTermIsNotFinite) {
    UseType(3136);
    Define(3136, 1, "{a}-1");
    Initial(3136, 1, 1, 1);
    Range(0, 3);
    ASSERT_EQ(SeqTableGenerate(2, false), 0);
    EXPECT_EQ(Cell(1, 3), "U");
    EXPECT_EQ(Cell(2, 2), "0");
    const std::string quot = Cell(3, 3);  // -1 / 0
    EXPECT_TRUE(quot == "U" || quot == "E") << quot;
    // The table window, asked for Quot, shows such a cell as "Error".
    auto* w = new SequenceTableWindow(OsFullAppRect(), app);
    app->AddWindow(w, false);
    GuiMessage quotient;
    quotient.type = GuiSignalType(3106, 8);
    w->Message(quotient);
    ASSERT_EQ(w->Panel()->Columns(), 3);
    ASSERT_GE(w->Panel()->RowsIn(2), 3);
    EXPECT_STREQ(w->Panel()->Cell(2, 2)->Text(), "0");
    EXPECT_STREQ(w->Panel()->Cell(2, 3)->Text(), "Error");
}

TEST_F(SequenceTest, MatchesTheSympyTableOfTenSequences) {
    std::ifstream in(TL_TEST_DATA_DIR "/graphfamily/sequence_cases.txt");
    ASSERT_TRUE(in.good());
    std::string line;
    int cases = 0;
    while (std::getline(in, line)) {
        std::istringstream head(line);
        std::string word;
        head >> word;
        if (word != "case") continue;
        int type = 0, start = 0, end = 0, derived = 0;
        std::string selected;
        head >> type >> start >> end >> derived >> selected;
        for (int t = 3136; t <= 3140; ++t)
            for (int q = 1; q <= 3; ++q) {
                SeqClearDefinition(q, t, true);
                SeqSetSelected(q, t, false);
            }
        UseType(type);
        Range(start, end);
        std::vector<std::vector<std::string>> rows;
        while (std::getline(in, line) && line != "end") {
            std::istringstream ls(line);
            std::string kind, s;
            ls >> kind;
            if (kind == "def") {
                ls >> s;
                std::string text;
                ls >> text;
                const int q = s[0] - 'a' + 1;
                Define(type, q, text, selected.find(s[0]) != std::string::npos);
            } else if (kind == "init") {
                ls >> s;
                int value = 0;
                for (int k = 1; ls >> value; ++k) Initial(type, s[0] - 'a' + 1, k, value);
            } else if (kind == "row") {
                std::vector<std::string> cells;
                while (ls >> s) cells.push_back(s);
                rows.push_back(cells);
            }
        }
        SCOPED_TRACE("case " + std::to_string(++cases) + " type " + std::to_string(type));
        ASSERT_EQ(SeqTableGenerate(derived, true), 0);
        ASSERT_EQ(Rows(), int(rows.size()));
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                const std::string want = rows[r][c], got = Cell(int(r + 1), int(c + 1));
                if (want == "U" || want == "E") {
                    // Not finite: the cell shows "Error".
                    EXPECT_TRUE(got == "U" || got == "E") << "row " << r << " column " << c;
                    continue;
                }
                ASSERT_NE(got, "?");
                ASSERT_TRUE(got != "U" && got != "E") << "row " << r << " column " << c;
                EXPECT_NEAR(Number(got), Number(want), 1e-9 * (1 + std::fabs(Number(want))))
                    << "row " << r << " column " << c;
            }
    }
    EXPECT_EQ(cases, 10);
}

TEST_F(SequenceTest, SumsKeepTheTableRange) {
    UseType(3136);
    Define(3136, 1, "{a}+2");
    Initial(3136, 1, 1, 1);
    BcdReal sum{};
    // Never set: SqStart 0 and SqEnd 5.
    McsDeleteVar("system", "\xE4\x45");
    McsDeleteVar("system", "\xE4\x46");
    ASSERT_EQ(SeqSumTerms(1, sum, -1, -1, 3136), 0);
    EXPECT_EQ(Text(sum), "36");
    Range(1, 9);
    ASSERT_EQ(SeqSumTerms(1, sum, 2, 4, 3136), 0);
    EXPECT_EQ(Text(sum), "21");  // 5 + 7 + 9
    BcdReal start{}, end{};
    GrfReadCodeNumber(kSeqStartCode, &start);
    GrfReadCodeNumber(kSeqEndCode, &end);
    EXPECT_EQ(Text(start), "1");
    EXPECT_EQ(Text(end), "9");
    // A failing sum restores them too.
    EXPECT_EQ(SeqSumTerms(1, sum, 4, 2, 3136), 118);
    GrfReadCodeNumber(kSeqEndCode, &end);
    EXPECT_EQ(Text(end), "9");
    // Two-step sums take in both initial terms.
    UseType(3138);
    Define(3138, 1, "{a1}+{a}");
    Initial(3138, 1, 1, 0);
    Initial(3138, 1, 2, 1);
    ASSERT_EQ(SeqSumTerms(1, sum, 0, 5, 3138), 0);
    EXPECT_EQ(Text(sum), "12");  // 0+1+1+2+3+5
}

TEST_F(SequenceTest, RunWindowRewritesSums) {
    UseType(3136);
    Define(3136, 1, "{a}+2");
    Initial(3136, 1, 1, 1);
    const std::string sigma = "\xEE\x51(";
    std::string out;
    // No range: SqStart to SqEnd, 0 to 5 when never set.
    McsDeleteVar("system", "\xE4\x45");
    McsDeleteVar("system", "\xE4\x46");
    ASSERT_EQ(SeqParseDefinition(sigma + "a" + kSubN + ")+1", out), 0);
    EXPECT_EQ(out, "36+1");
    Range(1, 4);
    ASSERT_EQ(SeqParseDefinition(sigma + "a" + kSubN + ",2,4)", out), 0);
    EXPECT_EQ(out, "21");
    BcdReal start{}, end{};
    GrfReadCodeNumber(kSeqStartCode, &start);
    GrfReadCodeNumber(kSeqEndCode, &end);
    EXPECT_EQ(Text(start), "1");
    EXPECT_EQ(Text(end), "4");
    // A negative first index, last below first, an undefined sequence: as typed.
    for (const std::string& bad : {sigma + "a" + kSubN + ",-1,4)", sigma + "a" + kSubN + ",4,2)",
                                  sigma + "b" + kSubN + ")"}) {
        EXPECT_EQ(SeqParseDefinition(bad, out), 1);
        EXPECT_EQ(out, bad);
    }
    // rSolve gets the stored recursions and initial values.
    Define(3136, 2, "2{b}");
    Initial(3136, 2, 1, 3);
    ASSERT_EQ(SeqParseDefinition("rSolve({a" + kSubN + kNext + ",b" + kSubN + kNext +
                                     "},{a\xEC\xF0,b\xEC\xF0})",
                                 out),
              0);
    EXPECT_EQ(out, "rSolve({a" + kSubN + kNext + "=a" + kSubN + "+2,b" + kSubN + kNext + "=2b" +
                       kSubN + "},{a\xEC\xF0=1,b\xEC\xF0=3})");
}

TEST_F(SequenceTest, WindowShowsError52WithoutASelectedSequence) {
    UseType(3136);
    Define(3136, 1, "{a}+2", false);
    auto* w = new SequenceTableWindow(OsFullAppRect(), app);
    app->AddWindow(w, false);
    script.Then([w] { w->Regenerate(); });
    AnswerBox();
    script.Run(*pm);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], OsGetMessage(OsErrorMessageId(52)));
    EXPECT_EQ(boxes[0], "No Sequences Selected");
    EXPECT_EQ(w->ItemCount(), 0);
    // Selected: the labels follow the items and the sums.
    SeqSetSelected(1, 3136, true);
    OsSetSetupFlag(7, 1);
    Initial(3136, 1, 1, 1);
    Range(0, 5);
    EXPECT_EQ(w->Regenerate(), 0);
    EXPECT_EQ(w->ColumnLabel(0), "n");
    EXPECT_EQ(w->ColumnLabel(1), "a" + kSubN);
    EXPECT_EQ(w->ColumnLabel(2), "\xEC\x78" "a" + kSubN);
}

TEST_F(SequenceTest, ExplicitSequencesAreStoredFunctionsThatCallEachOther) {
    UseType(3140);
    Define(3140, 1, "n^2+1");
    Define(3140, 2, "{aE}*2");
    Range(0, 3);
    ASSERT_EQ(SeqTableGenerate(0, false), 0);
    EXPECT_EQ(Cell(4, 3), "20");  // b at n = 3
    // Each is a function of its own argument, callable from any entry.
    for (const auto& [call, want] : {std::pair<std::string, std::string>{"a\xEC\xFE" "E\xEC\xF0(5)", "26"},
                                     {"b\xEC\xFE" "E\xEC\xF0(2)+1", "11"}}) {
        BcdReal v{};
        ASSERT_EQ(GrfTextToReal(call.c_str(), v, false), 0) << call;
        EXPECT_EQ(Text(v), want);
    }
    // Two that call each other never end: the table reports an error, not a
    // value.
    Define(3140, 1, "{bE}+1");
    Define(3140, 2, "{aE}+1");
    EXPECT_NE(SeqTableGenerate(0, false), 0);
    EXPECT_EQ(Rows(), -1);
}

TEST_F(SequenceTest, LeavingStoresEveryRowSilentlyUnderTheMeter) {
    UseType(3138);
    auto* w = new SequenceEditorWindow(OsFullAppRect(), app);
    app->AddWindow(w, false);
    const auto& rows = w->Panel()->Rows();
    ASSERT_EQ(rows.size(), 9u);
    rows[0]->Box()->SetLinearText(MbString(Handheld("{a1}+{a}").c_str()), false, false);
    rows[1]->Box()->SetLinearText(MbString("2"), false, false);
    rows[2]->Box()->SetLinearText(MbString("1/0"), false, false);  // fails: no box, no stop
    rows[4]->Box()->SetLinearText(MbString("5"), false, false);
    EXPECT_TRUE(w->Panel()->StoreAllRows(false));
    EXPECT_TRUE(boxes.empty());
    // Nine rows: the meter moves by 11 a row.
    EXPECT_EQ(SeqEditorLastStoreMeter(), 99);
    std::string text;
    bool selected = true;
    ASSERT_EQ(SeqReadSettingForCommand(1, text, selected, 3138), 1);
    EXPECT_EQ(text, Handheld("{a1}+{a}"));
    BcdReal a0{}, b0{};
    GrfReadCodeNumber(SeqDefinitionCode(3138, 1, 1), &a0);
    GrfReadCodeNumber(SeqDefinitionCode(3138, 2, 1), &b0);
    EXPECT_EQ(Text(a0), "2");
    EXPECT_EQ(Text(b0), "5");
}

// The editor's commands for the sum columns (set-up flag 7) and for what a
// finished sketch shows (flag 26: 1, 0 and 2).
TEST_F(SequenceTest, EditorCommandsSetTheSumAndSketchFlags) {
    auto* w = new SequenceEditorWindow(OsFullAppRect(), app);
    app->AddWindow(w, false);
    const struct {
        int command, flag, value;
    } cases[] = {{3192, 7, 1}, {3193, 7, 0}, {3194, 26, 1}, {3195, 26, 0}, {3196, 26, 2}};
    for (const auto& c : cases) {
        OsSetSetupFlag(c.flag, 9);
        EXPECT_EQ(w->RunCommand(c.command), 0) << c.command;
        EXPECT_EQ(OsGetSetupFlag(c.flag), c.value) << c.command;
    }
}

}  // namespace
}  // namespace tl
