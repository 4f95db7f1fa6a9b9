// Shortening a label's text to a pixel width with the truncation mark.
#include <gtest/gtest.h>

#include <string>

#include "gui/gui_font_table.h"
#include "gui/gui_state.h"
#include "os/os_fit_label.h"

namespace tl {
namespace {

class OsFitLabelTest : public ::testing::Test {
protected:
    OsFitLabelTest() { GuiResetState(); }
    ~OsFitLabelTest() override { GuiResetState(); }
};

TEST_F(OsFitLabelTest, ALongTextEndsInTheMarkAndKeepsTwoByteCharactersWhole) {
    // In the default font a, b, c, d and the two-byte c-cedilla are 5 pixels
    // wide, the mark 6: the whole text is 25.
    const char* text =
        "ab\xED\x08"
        "cd";
    ASSERT_EQ(GuiFontTextWidth(GuiDefaultFont(), text), 25);
    ASSERT_EQ(GuiFontTextWidth(GuiDefaultFont(), OsFitLabel::kMark), 6);
    const struct {
        int width;
        const char* shown;
    } cases[] = {
        {100,
         "ab\xED\x08"
         "cd"},
        {25,
         "ab\xED\x08"
         "cd"},
        {24, "ab\xED\x08\xEE\x8F"},
        {21, "ab\xED\x08\xEE\x8F"},
        {20, "ab\xEE\x8F"},
        {16, "ab\xEE\x8F"},
        {15, "a\xEE\x8F"},
        {6, "\xEE\x8F"},
        {5, ""},
        {0, ""},
        {-3, ""},
    };
    OsFitLabel label(text);
    for (const auto& c : cases)
        EXPECT_EQ(std::string(label.OsFitText(c.width)), c.shown) << c.width;
    // A text that fits is the label's own.
    EXPECT_EQ(label.OsFitText(25), label.Text());
}

TEST_F(OsFitLabelTest, TextAndFontChanges) {
    OsFitLabel label(nullptr);
    EXPECT_EQ(std::string(label.Text()), "");
    EXPECT_EQ(label.Font(), GuiDefaultFont());
    EXPECT_EQ(std::string(label.OsFitText(0)), "");

    label.SetText("abcd");
    EXPECT_EQ(std::string(label.OsFitText(16)), "ab\xEE\x8F");
    label.SetText("ab");
    EXPECT_EQ(std::string(label.OsFitText(16)), "ab");

    // A font given to OsFitText stays the label's font.
    const GuiFont* bold = GuiGetFont(GuiFontId::kBold);
    label.SetText("abcdefgh");
    const int boldWidth = GuiFontTextWidth(bold, "abcdefgh");
    ASSERT_NE(boldWidth, GuiFontTextWidth(GuiDefaultFont(), "abcdefgh"));
    EXPECT_EQ(std::string(label.OsFitText(boldWidth, bold)), "abcdefgh");
    EXPECT_EQ(label.Font(), bold);
    EXPECT_NE(std::string(label.OsFitText(boldWidth - 1)), "abcdefgh");
}

}  // namespace
}  // namespace tl
