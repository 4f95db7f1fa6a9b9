#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "apps/main/main_history.h"
#include "base/setup_flags.h"
#include "main_fixture.h"
#include "mathdisplay/mth_edit_box.h"
#include "os/os_rtf_writer.h"
#include "os/os_screen_halves.h"
#include "os/os_window_ref.h"

namespace tl {
namespace {

using MainWorkAreaTest = MainFixture;

TEST_F(MainWorkAreaTest, LaunchingMainShowsOneEmptyPairWithTheEntryFocused) {
    MainWorkArea* area = Launch();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->TypeCode(), 203);
    EXPECT_EQ(area->HistoryFolder(), "@APLWORK");
    EXPECT_EQ(area->HistoryName(), "History");
    EXPECT_EQ(Rows(*area), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(area->FocusedRow(), 0);
    EXPECT_EQ(pm->KeyOwner(), area->Row(0)->GetEditor());
    EXPECT_EQ(area->Row(0)->Alignment(), MthAlign::kLeft);
    EXPECT_EQ(area->Row(1)->Alignment(), MthAlign::kRight);
    // The result row sits below the entry, both across the area.
    EXPECT_GT(area->Row(1)->Frame().top, area->Row(0)->Frame().bottom);
}

TEST_F(MainWorkAreaTest, ExeShowsTheResultRightAlignedAndOpensANewEntry) {
    MainWorkArea* area = Launch();
    ASSERT_NE(area, nullptr);
    Type("1+2");
    Run();
    EXPECT_EQ(Rows(*area), (std::vector<std::string>{"1+2", "3", "", ""}));
    EXPECT_EQ(area->FocusedRow(), 2);
    EXPECT_EQ(pm->KeyOwner(), area->Row(2)->GetEditor());
    // The result's last character ends at the right edge of its row.
    const MthLineField* result = area->Row(1);
    EXPECT_EQ(result->GetEditor()->Frame().right, result->VisibleRight());
    EXPECT_GT(result->GetEditor()->Frame().left,
              (result->Client().left + result->Client().right) / 2);
    // The new pair comes below the first.
    EXPECT_GT(area->Row(2)->Frame().top, area->Row(1)->Frame().bottom);
}

// Keys as the keypad sends them: its x key is the handheld's own x.
void TypeKeys(test::GuiEventScript& script, std::initializer_list<uint16_t> keys) {
    for (uint16_t k : keys) script.Key(k);
}

TEST_F(MainWorkAreaTest, ExactAlgebraFromKeyPressesToTheResultRow) {
    MainWorkArea* area = Launch();
    ASSERT_NE(area, nullptr);
    Type("1/3+1/6");
    TypeKeys(script, {0xEDB8, '+', 0xEDB8, 13});
    Type("2^100");
    // The root key of the soft keyboard.
    TypeKeys(script, {0xEE50, '(', '8', ')', 13});
    Run();
    ASSERT_EQ(area->RowCount(), 10);
    // A fraction box, whose linear text brackets its parts.
    EXPECT_EQ(RowText(*area, 1), "((1)/(2))");
    EXPECT_EQ(RowText(*area, 3), "2\xEE\x92x");
    EXPECT_EQ(RowText(*area, 5), "1267650600228229401496703205376");
    EXPECT_EQ(RowText(*area, 7), "2\xEE\x92\xEE\x50(2)");
}

TEST_F(MainWorkAreaTest, ReopeningRestoresTheRowsFromTheHistoryVariable) {
    MainWorkArea* area = Launch();
    ASSERT_NE(area, nullptr);
    Type("1+2");
    Type("2^3");
    Type("4", false);  // typed but not evaluated: kept as well
    Run();
    CloseAll();
    ASSERT_FALSE(VarBytes("@APLWORK", "History").empty());

    area = Launch();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(Rows(*area), (std::vector<std::string>{"1+2", "3", "2^3", "8", "4", ""}));
    EXPECT_EQ(area->FocusedRow(), 4);
    EXPECT_TRUE(area->Row(3)->GetEditor()->Flags1() & MthEditorFlag1::kReadOnly);
    EXPECT_FALSE(area->Row(4)->GetEditor()->Flags1() & MthEditorFlag1::kReadOnly);
    // Going on where it was left.
    script.Key('+');
    script.Key('1');
    script.Key(13);
    Run();
    EXPECT_EQ(RowText(*area, 5), "5");
}

TEST_F(MainWorkAreaTest, AnAreaOnAnotherVariableKeepsASeparateHistory) {
    MainWorkArea* main = Launch();
    ASSERT_NE(main, nullptr);
    Type("1+1");
    Run();
    CloseAll();
    const std::vector<std::uint8_t> mainHistory = VarBytes("@APLWORK", "History");

    auto* sequence = new MainWorkArea(OsFullAppRect(), nullptr, "system", "seq_hist");
    pm->Add(sequence, true);
    sequence->FocusRow(0);
    Type("3*3");
    Run();
    EXPECT_EQ(RowText(*sequence, 1), "9")
        << ::testing::PrintToString(Rows(*sequence)) << sequence->IsShown()
        << (pm->KeyOwner() == sequence->Row(0)->GetEditor()) << " owner type "
        << int(pm->KeyOwner() ? pm->KeyOwner()->TypeCode() : -1) << (pm->KeyOwner() == sequence)
        << (pm->KeyOwner() == sequence->Row(0));
    CloseAll();
    EXPECT_EQ(VarBytes("@APLWORK", "History"), mainHistory);

    auto* again = new MainWorkArea(OsFullAppRect(), nullptr, "system", "seq_hist");
    EXPECT_EQ(Rows(*again), (std::vector<std::string>{"3*3", "9", "", ""}));
    delete again;
    main = Launch();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(Rows(*main), (std::vector<std::string>{"1+1", "2", "", ""}));
}

TEST_F(MainWorkAreaTest, ASyntaxErrorIsShownAndAddsNoPair) {
    MainWorkArea* area = Launch();
    ASSERT_NE(area, nullptr);
    Type("1+");
    AnswerBox();
    Run();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Invalid Syntax"), std::string::npos) << boxes[0];
    EXPECT_EQ(Rows(*area), (std::vector<std::string>{"1+", ""}));
    EXPECT_EQ(area->FocusedRow(), 0);
    EXPECT_EQ(pm->KeyOwner(), area->Row(0)->GetEditor());
    // The cursor is still in the line: typing completes it.
    Type("1");
    Run();
    EXPECT_EQ(Rows(*area), (std::vector<std::string>{"1+1", "2", "", ""}));
}

TEST_F(MainWorkAreaTest, DecimalCalculationGivesDecimalResultsInTheNumberFormat) {
    // Fix 3 with Decimal Calculation on, as Basic Format stores them.
    OsSetSetupFlag(kFlagNumberMode, 1);
    OsSetSetupFlag(kFlagNumberDetail, 3);
    OsSetSetupFlag(kFlagDecimal, 1);
    MainWorkArea* area = Launch();
    ASSERT_NE(area, nullptr);
    Type("1/3");
    Type("1/3.");
    Type("2/3+1/6");
    Run();
    EXPECT_EQ(Rows(*area), (std::vector<std::string>{"1/3", "0.333", "1/3.", "0.333", "2/3+1/6",
                                                     "0.833", "", ""}));
    // The evaluation leaves the setup as it found it.
    EXPECT_EQ(OsGetSetupFlag(kFlagNumberMode), 1);
    EXPECT_EQ(OsGetSetupFlag(kFlagNumberDetail), 3);
    EXPECT_EQ(OsGetSetupFlag(kFlagDecimal), 1);

    // Back in Standard the same line is exact again, unless the row's own
    // number mode asks for decimals.
    OsSetSetupFlag(kFlagDecimal, 0);
    Type("1/3");
    Run();
    EXPECT_EQ(RowText(*area, 7), "((1)/(3))");
    area->Row(8)->SetNumberMode(MthNumberMode::kDecimal);
    Type("1/3");
    Run();
    EXPECT_EQ(RowText(*area, 9), "0.333");
    EXPECT_EQ(OsGetSetupFlag(kFlagDecimal), 0);
}

TEST_F(MainWorkAreaTest, ClearAllLeavesOnePairAndNoSaveWritesNothing) {
    MainWorkArea* area = Launch();
    ASSERT_NE(area, nullptr);
    Type("1+2");
    Type("5");
    Run();
    ASSERT_EQ(area->RowCount(), 6);
    const std::vector<std::uint8_t> stored = VarBytes("@APLWORK", "History");

    MainNoSave() = 1;
    area->ClearAll();
    EXPECT_EQ(Rows(*area), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(area->FocusedRow(), 0);
    Type("7");
    Run();
    EXPECT_EQ(Rows(*area), (std::vector<std::string>{"7", "7", "", ""}));
    EXPECT_FALSE(area->SaveHistory());
    CloseAll();
    EXPECT_EQ(VarBytes("@APLWORK", "History"), stored);

    MainNoSave() = 0;
    area = Launch();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->RowCount(), 6);
    area->ClearAll();
    CloseAll();
    area = Launch();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(Rows(*area), (std::vector<std::string>{"", ""}));
}

TEST_F(MainWorkAreaTest, AFullMainMemoryShowsHistoryFullAndKeepsTheHistory) {
    MainWorkArea* area = Launch();
    ASSERT_NE(area, nullptr);
    Type("1+2");
    Run();
    const std::vector<std::uint8_t> stored = VarBytes("@APLWORK", "History");
    ASSERT_FALSE(stored.empty());
    // Leave less room than the history grown by a pair needs.
    std::uint32_t free = 0;
    McsGetMemoryStatus(nullptr, nullptr, &free);
    const std::uint32_t filler = (free - 20 - 8) & ~3u;
    std::vector<std::uint8_t> bytes(filler, 0);
    ASSERT_EQ(McsStoreVar("main", "filler", 4, filler, bytes.data()), 0);

    Type("2+2");
    AnswerBox();
    Run();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("History Full"), std::string::npos) << boxes[0];
    // The result shows, no pair was added, and the stored history still reads.
    EXPECT_EQ(Rows(*area), (std::vector<std::string>{"1+2", "3", "2+2", "4"}));
    CloseAll();
    std::uint32_t position = 0;
    EXPECT_EQ(McsCheckStore(&position), 0);
    McsDeleteVar("main", "filler");
    area = Launch();
    ASSERT_NE(area, nullptr);
    EXPECT_GE(area->RowCount(), 4);
    EXPECT_EQ(RowText(*area, 1), "3");
}

TEST_F(MainWorkAreaTest, ADamagedHistoryGivesAnEmptyAreaAndIsLeftAsItWas) {
    const std::vector<std::vector<std::uint8_t>> damaged = {
        {0x00, 0x02, 'R', 0x00},                          // cut short inside the first record
        {0x00, 0x02, '[', 0x00, 0x00, 0x00, 0x00, 0x00},  // not a line-field row
        {0x00, 0x03, 'R', 0x00, 0x00, 0x00, 0x00, 0x00},  // half a pair
    };
    for (const std::vector<std::uint8_t>& bytes : damaged) {
        McsDeleteVar("@APLWORK", "History");
        ASSERT_EQ(McsStoreVar("@APLWORK", "History", kMainHistoryType, std::uint32_t(bytes.size()),
                              bytes.data()),
                  0);
        MainWorkArea* area = Launch();
        ASSERT_NE(area, nullptr);
        EXPECT_TRUE(area->HistoryDamaged());
        EXPECT_EQ(Rows(*area), (std::vector<std::string>{"", ""}));
        Type("1+2");
        Run();
        EXPECT_EQ(RowText(*area, 1), "3");
        CloseAll();
        EXPECT_EQ(VarBytes("@APLWORK", "History"), bytes);
    }
}

TEST_F(MainWorkAreaTest, UpAndDownMoveBetweenRowsAndWrapAtTheEnds) {
    MainWorkArea* area = Launch();
    ASSERT_NE(area, nullptr);
    Type("1+2");
    Run();
    ASSERT_EQ(area->FocusedRow(), 2);
    // Each key, then the row the focus is in.
    const std::pair<uint16_t, int> steps[] = {
        {606, 1}, {606, 0}, {606, 3}, {607, 0}, {607, 1}, {607, 2}, {607, 3}, {607, 0},
    };
    for (const auto& [key, row] : steps) {
        script.Key(key);
        Run();
        EXPECT_EQ(area->FocusedRow(), row) << "after key " << key;
        EXPECT_EQ(pm->KeyOwner(), area->Row(row)->GetEditor());
    }
}

TEST_F(MainWorkAreaTest, ExeOnAResultRowTypesItIntoTheLastEntry) {
    MainWorkArea* area = Launch();
    ASSERT_NE(area, nullptr);
    Type("3*4");
    Type("1+", false);
    Run();
    ASSERT_TRUE(area->FocusRow(1));
    script.Key(13);
    Run();
    EXPECT_EQ(area->FocusedRow(), 2);
    EXPECT_EQ(RowText(*area, 2), "1+12");
    EXPECT_EQ(area->RowCount(), 4);
    script.Key(13);
    Run();
    EXPECT_EQ(RowText(*area, 3), "13");
}

TEST_F(MainWorkAreaTest, AWindowReferenceKeepsThatWindowUntilTheAreaGoes) {
    MainWorkArea* area = Launch();
    ASSERT_NE(area, nullptr);
    auto* graph = new OsAppView(OsFullAppRect(), nullptr, nullptr, nullptr);
    area->SetWindowRef(graph);
    EXPECT_EQ(area->WindowRef(), graph);
    EXPECT_EQ(graph->UseCount(), 1);
    OsWindowRef other(graph);
    EXPECT_EQ(graph->UseCount(), 2);
    CloseAll();  // the area lets go of its reference
    EXPECT_EQ(graph->UseCount(), 1);
    other.Release();
}

// Records the rows a page writes, with their text and alignment.
class RowRecorder : public OsRtfWriter {
public:
    void WriteMathRow(const MthLineField& row) override {
        rows.push_back(std::string(row.Alignment() == MthAlign::kRight ? ">" : "<") +
                       row.GetEditor()->GetText(false).Text());
    }
    void WriteTextRow(const MthBracketField&) override { rows.push_back("text"); }
    void WriteGeometryLink(const MthEndField&) override { rows.push_back("link"); }
    void WriteText(const char* text) override { rows.push_back(text); }
    void RenderWindow(GuiObject* window) override { delete window; }
    int32_t PictureMode() const override { return 0; }
    int32_t CellWidth() const override { return 0; }
    int32_t CellHeight() const override { return 0; }
    std::vector<std::string> rows;
};

TEST_F(MainWorkAreaTest, PageWritesEveryRowInOrderWithoutTheEmptyLastPair) {
    MainWorkArea* area = Launch();
    ASSERT_NE(area, nullptr);
    RowRecorder empty;
    EXPECT_TRUE(area->WriteRtf(empty));
    EXPECT_TRUE(empty.rows.empty());

    Type("1+2");
    Type("x^2");
    Run();
    RowRecorder page;
    EXPECT_TRUE(area->WriteRtf(page));
    EXPECT_EQ(page.rows, (std::vector<std::string>{"<1+2", ">3", "<x^2", ">x^(2)"}));

    // An entry typed but not yet run is part of the page.
    Type("7", false);
    Run();
    RowRecorder typed;
    area->WriteRtf(typed);
    EXPECT_EQ(typed.rows.size(), 6u);
    EXPECT_EQ(typed.rows[4], "<7");
}

}  // namespace
}  // namespace tl
