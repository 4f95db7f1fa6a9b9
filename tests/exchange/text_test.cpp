// Handheld text in file names and plain messages: printable ASCII as it is,
// other characters through the connected character table, "_" in a file name
// (and the replacement character in a message) where there is none.
#include "exchange/xch_text.h"

#include <gtest/gtest.h>

#include "exchange/exchange_fixture.h"

namespace tl::test {
namespace {

using TextTest = ExchangeFixture;

// A few rows of the handheld's character table.
std::u16string Table(const std::string& c) {
    if (c == "\xEC\xA1") return u"A";
    if (c == "\xEE\x10") return u"\u00D7";
    if (c == "\xEE\x7B") return u"(Lock)";
    if (c == "\xEE\x4A") return u"\uEE4A";  // unassigned: private use
    if (c == "\xEE\x01") return u"/";
    if (c == "\xEE\x02") return u"\U0001D400";
    if (c == "\xD7") return u"\u00D7";
    return {};
}

TEST_F(TextTest, WithoutTheTableOnlyPrintableAsciiIsKept) {
    EXPECT_EQ(XchFileNameText("abc 1-2.x"), "abc 1-2.x");
    EXPECT_EQ(XchFileNameText("a\x01" "b\xEC\xA1" "c\xD7"), "a_b_c_");
    EXPECT_EQ(XchMessageText("a\nb\xEC\xA1"), "a\nb\xEF\xBF\xBD");
}

TEST_F(TextTest, TheTableConvertsWholeCharactersAndWhatReadsAsNoTextIsReplaced) {
    XchSetTextToUnicode(Table);
    EXPECT_EQ(XchFileNameText("\xEC\xA1" "b"), "Ab");
    EXPECT_EQ(XchFileNameText("2\xEE\x10" "3"), "2\xC3\x97" "3");
    EXPECT_EQ(XchFileNameText("\xEE\x7B" "x"), "(Lock)x");
    EXPECT_EQ(XchFileNameText("\xEE\x4A"), "_");
    EXPECT_EQ(XchFileNameText("\xEE\x01"), "_");  // a separator would leave the folder
    EXPECT_EQ(XchMessageText("\xEE\x01"), "/");
    EXPECT_EQ(XchFileNameText("\xEE\x02"), "\xF0\x9D\x90\x80");
    EXPECT_EQ(XchFileNameText("\xD7"), "\xC3\x97");
    // A lead byte at the end is a character of its own.
    EXPECT_EQ(XchFileNameText("a\xEC"), "a_");
}

TEST_F(TextTest, ExtensionsAreCutAtTheLastDotOfTheLastComponent) {
    EXPECT_EQ(XchRemoveExtension("note.NFX"), "note");
    EXPECT_EQ(XchRemoveExtension("a.b.tla"), "a.b");
    EXPECT_EQ(XchRemoveExtension("abc"), "abc");
    EXPECT_EQ(XchRemoveExtension("dir.x\\abc"), "dir.x\\abc");
    EXPECT_EQ(XchRemoveExtension("\xEC." "x"), "\xEC." "x");  // the dot is half a character
    EXPECT_EQ(XchDisplayNameOfStored("docs.NFQ"), "docs");
}

}  // namespace
}  // namespace tl::test
