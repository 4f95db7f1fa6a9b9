// The text holder's owning and borrowing forms, its buffer growth, and the
// small text operations that respect two-byte characters.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/line_text.h"
#include "gui/gui_font_table.h"
#include "gui/gui_state.h"
#include "gui/gui_text_bytes.h"
#include "gui/gui_text_holder.h"

namespace tl {
namespace {

struct GuiTextHolderTest : ::testing::Test {
    GuiTextHolderTest() { GuiResetState(); }
    ~GuiTextHolderTest() override { GuiResetState(); }
};

TEST_F(GuiTextHolderTest, OwningHolderGrowsItsBufferOnlyWhenTooSmall) {
    GuiTextHolder h("0123456789", true, 29);
    EXPECT_TRUE(h.OwnsCopy());
    EXPECT_EQ(h.Length(), 11);
    EXPECT_EQ(h.Capacity(), 27);
    EXPECT_STREQ(h.Text(), "0123456789");

    const std::string thirty(30, 'x');
    h.SetText(thirty.c_str());
    EXPECT_EQ(h.Capacity(), 63);
    EXPECT_EQ(h.Length(), 31);
    EXPECT_EQ(h.Text(), h.Buffer());
    EXPECT_EQ(h.Text(), std::string(thirty));

    const char* buffer = h.Text();
    h.SetText("abcde");
    EXPECT_EQ(h.Text(), buffer);  // the buffer is kept
    EXPECT_EQ(h.Capacity(), 63);
    EXPECT_EQ(h.Length(), 6);
    EXPECT_STREQ(h.Text(), "abcde");

    // A tail of its own text moves to the front.
    h.SetText(h.Text() + 2);
    EXPECT_STREQ(h.Text(), "cde");

    h.SetText("");
    EXPECT_EQ(h.Text(), nullptr);
    EXPECT_EQ(h.Length(), 0);
    EXPECT_EQ(h.Capacity(), 0);
}

TEST_F(GuiTextHolderTest, OnlySetTextTurnsTabsIntoBlanks) {
    const char tabbed[] = "a\tb\xEE\tc";  // the second tab is a two-byte character's
    GuiTextHolder h(tabbed, true, 29);
    EXPECT_STREQ(h.Text(), tabbed);
    h.SetText(tabbed);
    EXPECT_STREQ(h.Text(), "a b\xEE\tc");
    h.SetText("\tx");
    EXPECT_STREQ(h.Text(), " x");
    EXPECT_STREQ(tabbed, "a\tb\xEE\tc");  // the caller's text is untouched
}

TEST_F(GuiTextHolderTest, BorrowingHolderPointsAtTheCallersText) {
    const char text[] = "Hello\t";
    GuiTextHolder h(text, false, 30);
    EXPECT_FALSE(h.OwnsCopy());
    EXPECT_EQ(h.Text(), text);
    EXPECT_EQ(h.Length(), 7);
    EXPECT_EQ(h.Capacity(), 0);
    EXPECT_EQ(h.Buffer(), nullptr);
    EXPECT_EQ(h.GetFont(), GuiBuiltinFont(30));

    h.MakeOwnCopy();
    EXPECT_TRUE(h.OwnsCopy());
    EXPECT_NE(h.Text(), text);
    EXPECT_STREQ(h.Text(), "Hello ");  // copied through SetText
    EXPECT_EQ(h.Capacity(), 7 + 32);

    GuiTextHolder empty(nullptr, false, 29);
    EXPECT_EQ(empty.Text(), nullptr);
    EXPECT_EQ(empty.Length(), 0);
    empty.MakeOwnCopy();  // nothing to copy
    EXPECT_FALSE(empty.OwnsCopy());
    empty.SetText(text);
    EXPECT_EQ(empty.Text(), text);
}

TEST_F(GuiTextHolderTest, TextlessConstructorAndFont) {
    GuiGlobals().os.fontSet = [] { return 2; };
    GuiTextHolder h(true, 7);
    EXPECT_TRUE(h.OwnsCopy());
    EXPECT_EQ(h.Text(), nullptr);
    EXPECT_EQ(h.Length(), 0);
    EXPECT_EQ(h.GetFont(), GuiBuiltinFont(31));
    h.SetFont(GuiBuiltinFont(30));
    EXPECT_EQ(h.GetFont(), GuiBuiltinFont(30));
    h.SetText("ab");
    EXPECT_EQ(h.Capacity(), 3 + 32);
}

TEST_F(GuiTextHolderTest, OverlongTextsAreCutAtTheStringLimit) {
    const std::string huge(70000, 'y');
    GuiTextHolder h(huge.c_str(), true, 29);
    EXPECT_EQ(h.Length(), GuiTextHolder::kMaxBytes + 1);
    EXPECT_EQ(std::strlen(h.Text()), size_t(GuiTextHolder::kMaxBytes));
    h.SetText("z");
    h.SetText(huge.c_str());
    EXPECT_EQ(std::strlen(h.Text()), size_t(GuiTextHolder::kMaxBytes));
}

TEST_F(GuiTextHolderTest, LeadBytesInsideTheText) {
    GuiTextHolder h("a\xEC\x41\xEE\x01\xEB", false, 29);
    const bool leads[] = {false, true, false, true, false, false};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(h.IsLeadAt(i), leads[i]) << i;
    EXPECT_FALSE(h.IsLeadAt(6));  // the terminator
    EXPECT_FALSE(h.IsLeadAt(-1));
    EXPECT_FALSE(GuiTextHolder(true, 29).IsLeadAt(0));

    EXPECT_TRUE(GuiIsDoubleByteLead("\xED\x41"));
    EXPECT_FALSE(GuiIsDoubleByteLead("\xEF\x41"));
    EXPECT_FALSE(GuiIsDoubleByteLead(""));
    EXPECT_FALSE(GuiIsDoubleByteLead(nullptr));
}

TEST_F(GuiTextHolderTest, CharsToBytesCountsEveryByteFromECAsALead) {
    const struct {
        const char* text;
        int n;
        int bytes;
    } cases[] = {
        {"abc", 2, 2},       {"abc", 9, 3},       {"\xEE\x01x", 1, 2},
        {"\xEF\x41x", 1, 2}, {"\xEB\x41x", 1, 1}, {"a\xEC\x41", 2, 3},
        {"a\xEC", 2, 2},     {"abc", 0, 0},       {"abc", -3, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(GuiCharsToBytes(c.text, c.n), c.bytes) << c.text;
    EXPECT_EQ(GuiCharsToBytes(nullptr, 3), 0);
}

TEST_F(GuiTextHolderTest, FirstLineCopyStopsAtARealLineEnd) {
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"one\ntwo", "one"},
        {"one\r\ntwo", "one"},
        {"\xEE\ntwo", "\xEE\ntwo"},  // the only LF is a second byte
        {"\nx", ""},
        {"whole", "whole"},
    };
    for (const auto& c : cases) {
        const auto copy = GuiCopyFirstLine(c.text);
        ASSERT_NE(copy, nullptr);
        EXPECT_STREQ(copy.get(), c.line) << c.text;
        EXPECT_EQ(GuiFirstLineLength(c.text), int(std::strlen(c.line)));
    }
    EXPECT_STREQ(GuiCopyFirstLine(nullptr).get(), "");
}

}  // namespace
}  // namespace tl
