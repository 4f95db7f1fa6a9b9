// One list element in memory: its stored size, number format and texts.
#include "stats/stat_cell_value.h"

#include <cstring>

#include "base/setup_flags.h"
#include "gui/gui_font_table.h"
#include "os/os_fit_label.h"
#include "stat_fixture.h"

namespace tl::test {
namespace {

using StatCellValueTest = StatTest;

const std::uint8_t* Bytes(const char* text) {
    return reinterpret_cast<const std::uint8_t*>(text);
}

TEST_F(StatCellValueTest, StoredSizeFollowsTheKind) {
    StatCellValue cell;
    EXPECT_EQ(cell.Kind(), 0);
    cell.SetReal(Num("1"));
    EXPECT_EQ(cell.StoredSize(), 12u);
    cell.SetComplex({Num("1"), Num("2")});
    EXPECT_EQ(cell.StoredSize(), 24u);
    cell.SetText(Bytes("abcd"), false);
    EXPECT_EQ(cell.StoredSize(), 6u);
    cell.SetText(nullptr, false);  // no text stays no text
    EXPECT_EQ(cell.Kind(), StatCellValue::kString);
    EXPECT_FALSE(cell.HasText());
    EXPECT_EQ(cell.DisplayText(2), nullptr);
    const TestElem expr = E("x^2+1");
    ASSERT_TRUE(cell.SetText(expr.bytes.data(), true));
    EXPECT_EQ(cell.StoredSize(), expr.bytes.size());
    EXPECT_EQ(cell.TextBytes(), expr.bytes);
}

TEST_F(StatCellValueTest, ElementBytesAreReadOnlyAsFarAsTheyReach) {
    StatCellValue cell;
    // A text without terminator inside its element is cut at the element's end.
    ASSERT_TRUE(cell.SetText(Bytes("abcdefgh"), false, 4));
    EXPECT_STREQ(cell.LinearText(), "\"abcd\"");
    // An expression whose length word runs past the element is refused.
    const TestElem expr = E("x+1");
    EXPECT_FALSE(cell.SetText(expr.bytes.data(), true, expr.bytes.size() - 1));
    EXPECT_EQ(cell.Kind(), 0);
    const std::uint8_t tooShort[4] = {1, 0, 0, 0};
    EXPECT_FALSE(cell.SetText(tooShort, true, sizeof tooShort));
}

TEST_F(StatCellValueTest, NumberFormatFollowsWidthAndSetupFlags) {
    struct Case {
        int width, mode, detail;
        StatNumberFormat want;
    } const cases[] = {
        {2, 0, 1, {9, 9, 2, 1}}, {3, 0, 0, {6, 6, 3, 0}}, {4, 0, 2, {4, 4, 3, 2}},
        {0, 1, 3, {4, 4, 0, 3}}, {2, 2, 5, {9, 9, 1, 5}},
    };
    for (const Case& c : cases) {
        OsSetSetupFlag(kFlagNumberMode, static_cast<std::uint8_t>(c.mode));
        OsSetSetupFlag(kFlagNumberDetail, static_cast<std::uint8_t>(c.detail));
        const StatNumberFormat f = StatCellValue::NumberFormat(c.width);
        EXPECT_EQ(f.digits, c.want.digits) << c.width;
        EXPECT_EQ(f.chars, c.want.chars) << c.width;
        EXPECT_EQ(f.style, c.want.style) << c.width << " " << c.mode << " " << c.detail;
        EXPECT_EQ(f.detail, c.want.detail);
    }
}

TEST_F(StatCellValueTest, DisplayTextFitsSignsAndTextsIntoTheCell) {
    const GuiFont* font = GuiGetFont(21);
    StatCellValue cell;
    cell.SetReal(Num("-123.456"));
    // Four characters of the cell font fit its 24 pixels here.
    const std::string narrow = cell.DisplayText(4);
    EXPECT_EQ(narrow, "-123");
    EXPECT_LE(GuiFontTextWidth(font, narrow.c_str()), 24);
    // A positive number starts with a digit and is left as formatted.
    cell.SetReal(Num("123.456"));
    EXPECT_EQ(std::string(cell.DisplayText(2)).find(OsFitLabel::kMark), std::string::npos);

    cell.SetText(Bytes("a long label text"), false);
    const std::string text = cell.DisplayText(3);
    EXPECT_LE(GuiFontTextWidth(font, text.c_str()), 36);
    EXPECT_EQ(text.substr(0, 2), "\"a");
    EXPECT_EQ(text.substr(text.size() - 2), OsFitLabel::kMark);
    EXPECT_STREQ(cell.LinearText(), "\"a long label text\"");

    const TestElem expr = E("x+1");
    cell.SetText(expr.bytes.data(), true);
    EXPECT_STREQ(cell.DisplayText(2), "x+1");
    cell.FreeDisplayText();
    cell.SetComplex({Num("1.5"), Num("-2")});
    EXPECT_NE(cell.DisplayText(2), nullptr);
    EXPECT_NE(std::string(cell.LinearText()).find("1.5"), std::string::npos);
}

}  // namespace
}  // namespace tl::test
