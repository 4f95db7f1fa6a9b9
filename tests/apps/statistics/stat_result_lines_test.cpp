// The services around the command table: relation captions, the inverse
// pages' number steps, command texts, and pasting into the sheet (through
// the sheet stand-in).
#include <gtest/gtest.h>

#include "apps/statistics/stat_result_lines.h"
#include "base/os_clip_data.h"
#include "gui/gui_prompt.h"
#include "numbers/bcd_text.h"
#include "os/os_application.h"
#include "os/os_launcher.h"
#include "os/os_messages.h"
#include "stat_app_fixture.h"
#include "stat_sheet_double.h"

namespace tl {
namespace {

class StatResultLinesTest : public StatAppFixture {};

TEST_F(StatResultLinesTest, RelationCaptions) {
    EXPECT_EQ(StatCondPairCaption("\xED\x72\xEC\xF1", 1),
              "\xED\x72\xEC\xF1\xEE\x11\xED\x72\xEC\xF2");
    EXPECT_EQ(StatCondPairCaption("\xED\x78\xEC\xF1", 3), "\xED\x78\xEC\xF1<\xED\x78\xEC\xF2");
    EXPECT_EQ(StatCondPairCaption("p1", 2), "p1>p2");
    EXPECT_EQ(StatCondFormatCaption("\xED\x68%s0 & \xED\x77%s0", 1),
              "\xED\x68\xEE\x11"
              "0 & \xED\x77\xEE\x11"
              "0");
    EXPECT_STREQ(StatConditionSymbol(0), "=");
    EXPECT_STREQ(StatConditionSymbol(9), "=");
    // A kind-3 line reads only its condition word.
    const std::uint8_t slots[8] = {3, 0, 0, 0, 1, 0, 0, 0};
    const std::uint8_t* cursor = slots;
    std::string caption = "\xED\x78\xEC\xF1", value = "kept";
    StatFormatOutputLine(3, cursor, caption, value);
    EXPECT_EQ(caption, "\xED\x78\xEC\xF1<\xED\x78\xEC\xF2");
    EXPECT_EQ(value, "kept");
    EXPECT_EQ(cursor, slots + 4);
    StatFormatOutputLine(6, cursor, caption, value);
    EXPECT_EQ(value, "");
    EXPECT_EQ(cursor, slots + 4);
}

TEST_F(StatResultLinesTest, PreviousValueOfXInv) {
    struct Case {
        const char* xInv;
        const char* previous;
    };
    for (const Case& c :
         {Case{"1", "0.9"}, Case{"5", "4"}, Case{"12", "11"}, Case{"12.34", "12.33"}}) {
        BcdReal previous{}, expected{};
        std::string text;
        ASSERT_EQ(StatPreviousValue(c.xInv, previous, text), 0) << c.xInv;
        BcdFromText(c.previous, expected);
        EXPECT_EQ(text, StatFormatResultReal(expected)) << c.xInv;
        EXPECT_EQ(text, c.previous) << c.xInv;
    }
    EXPECT_EQ(StatStepText("12.34"), "00.01");
    EXPECT_EQ(StatStepText("7"), "1");
}

TEST_F(StatResultLinesTest, CommandTextEdits) {
    EXPECT_EQ(StatReplaceFirstArgument("InvBinomialCD 0.5,10,0.3", "4"), "InvBinomialCD 4,10,0.3");
    EXPECT_EQ(StatReplaceFirstArgument("InvPoissonCD 0.5", "3"), "InvPoissonCD 3");
    EXPECT_EQ(StatApproxText("1/3"), "approx(1/3)");
    std::string list;
    StatAppendItem(list, "z", true);
    StatAppendItem(list, "1.5", false);
    EXPECT_EQ(list, "\"z\",1.5");
    EXPECT_EQ(StatColumnName(0), "A");
    EXPECT_EQ(StatColumnName(26), "AA");
    EXPECT_EQ(StatCellRangeText({0, 1, 0, 12}), "A1:A12");
    EXPECT_EQ(StatCellRangeText({1, 3, 1, 3}), "B3");
}

TEST_F(StatResultLinesTest, NoSheetReadsModeTwo) {
    EXPECT_FALSE(StatSheetShown());
    EXPECT_EQ(StatGetSheetOutputMode(), 2);
    StatSheetDouble sheet;
    StatSetSheetOutputMode(5);
    EXPECT_EQ(StatGetSheetOutputMode(), 5);
    sheet.shown = false;
    EXPECT_EQ(StatGetSheetOutputMode(), 2);
}

TEST_F(StatResultLinesTest, PastingAtAReferenceAndAtNoReference) {
    ASSERT_EQ(OsLaunchStatistics(pm), 1);
    OsApplication* app = OsCurrentApplication();
    ASSERT_NE(app, nullptr);
    StatSheetDouble sheet;
    EXPECT_EQ(StatPasteIntoSheet("{\"z\",\"prob\"}", "B2"), 0);
    ASSERT_EQ(sheet.pastes.size(), 1u);
    EXPECT_EQ(sheet.pastes[0].first, "B2");
    // Not a cell: error 2, no cell changed, the text stays on the clipboard.
    const auto cells = sheet.cells;
    int answer = -1;
    script.Then([&] { answer = StatPasteIntoSheet("{1,2}", "hello"); });
    AnswerBox();
    script.Run(*pm);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(sheet.cells, cells);
    EXPECT_EQ(sheet.pastes.size(), 1u);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(OsGetMessage(OsErrorMessageId(2))), std::string::npos) << boxes[0];
    ASSERT_NE(app->GetClipboard(), nullptr);
    MbString clip;
    app->GetClipboard()->GetText(clip);
    EXPECT_STREQ(clip.Text(), "{1,2}");
}

TEST_F(StatResultLinesTest, ColumnWriterPastesInPortionsAndMovesDown) {
    StatSheetDouble sheet;
    StatSheetColumnWriter writer("C2");
    ASSERT_FALSE(writer.Failed());
    EXPECT_TRUE(writer.Append("1"));
    EXPECT_TRUE(writer.Append("2"));
    EXPECT_EQ(writer.Flush(), 0);
    EXPECT_EQ(writer.Row(), 4);
    const std::string big(3500, '7');
    EXPECT_TRUE(writer.Append(big));
    EXPECT_TRUE(writer.Append(big));  // past 6000: the first goes out alone
    EXPECT_EQ(writer.Flush(), 0);
    ASSERT_EQ(sheet.pastes.size(), 3u);
    EXPECT_EQ(sheet.pastes[0], (std::pair<std::string, std::string>{"C2", "{1,2}"}));
    EXPECT_EQ(sheet.pastes[1].first, "C4");
    EXPECT_EQ(sheet.pastes[2].first, "C5");
    sheet.Set("D4", "x");
    EXPECT_EQ(StatNextFreeRow(3), 5);
    EXPECT_EQ(StatNextFreeRow(4), 1);
}

// The result fields propose columns that hold nothing, so that a paste
// never writes over the data the calculation read.
TEST_F(StatResultLinesTest, ColumnSearchProposesFreeColumnsOnly) {
    StatSheetDouble sheet;
    sheet.Column("A1", {"1", "2"});
    sheet.Column("B1", {"3", "4"});
    sheet.Set("D7", "x");
    int start = 0;
    EXPECT_EQ(StatNextFreeColumn(start), "C1");
    EXPECT_EQ(start, 3);
    EXPECT_EQ(StatNextFreeColumn(start), "E1");
    EXPECT_EQ(StatNextFreeColumn(start), "F1");
    // A full sheet leaves nothing to propose.
    for (int c = 0; c <= 63; ++c) sheet.Set(StatColumnName(c) + "2", "y");
    start = 0;
    EXPECT_EQ(StatNextFreeColumn(start), "");
    StatSetSheetLink(nullptr);
    start = 0;
    EXPECT_EQ(StatNextFreeColumn(start), "");
}

TEST_F(StatResultLinesTest, PlaceRelative) {
    GuiPrompt p(GuiRect(0, 0, 19, 9), "x", 0, 0);
    const GuiRect r(10, 20, 109, 79);
    GuiPlaceRelative(&p, r, 1 | (1 << 2), 5, 3);
    EXPECT_EQ(p.Frame(), GuiRect(15, 23, 34, 32));
    GuiPlaceRelative(&p, r, 3 | (3 << 2), 5, 5);
    EXPECT_EQ(p.Frame(), GuiRect(85, 65, 104, 74));
    GuiPlaceRelative(&p, r, 0, 0, 0);
    EXPECT_EQ(p.Frame(), GuiRect(50, 45, 69, 54));
}

}  // namespace
}  // namespace tl
