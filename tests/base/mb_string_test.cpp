#include "base/mb_string.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/base_state.h"
#include "base/mb_cursor.h"
#include "base/stored_real.h"
#include "support/base_state_fixture.h"
#include "support/fake_data_stream.h"

namespace tl {
namespace {

std::string Str(const MbString& s) {
    return std::string(s.Text(), static_cast<std::size_t>(s.ByteLength()));
}

MbString Filled(int n, char c = 'a') {
    return MbString(std::string(static_cast<std::size_t>(n), c).c_str());
}

TEST(MbString, EmptyStringHasNullTextAndReadsAsEmpty) {
    MbString s;
    EXPECT_EQ(s.Data(), nullptr);
    EXPECT_STREQ(s.Text(), "");
    EXPECT_EQ(s.ByteLength(), 0);
    EXPECT_EQ(s.CharCount(), 0);
    EXPECT_EQ(s.CharAt(s.Text()), 0u);
    EXPECT_EQ(s.LastChar(), 0u);
    EXPECT_EQ(s.CompareCStr(""), 0);
    EXPECT_EQ(s.CompareCStr("a"), -1);
    EXPECT_EQ(MbString::Equals(s, MbString("")), 1);
    EXPECT_EQ(s.EqualsCStr(nullptr), 1);
    EXPECT_EQ(MbString("").Data(), nullptr);
}

TEST(MbString, LengthLimitIs32767Bytes) {
    std::string max(32767, 'x');
    std::string over(32768, 'x');
    EXPECT_EQ(MbString(max.c_str()).ByteLength(), 32767);
    EXPECT_EQ(MbString(over.c_str()).ByteLength(), 0);

    // Adoption refuses an over-long buffer: the string and the caller keep theirs.
    MbString kept("keep");
    char* big = MbTextAlloc(32769);
    std::memcpy(big, over.c_str(), over.size() + 1);
    EXPECT_FALSE(kept.TakeBuffer(big));
    EXPECT_EQ(Str(kept), "keep");
    big[32767] = '\0';
    EXPECT_TRUE(kept.TakeBuffer(big));  // now 32767 bytes: adopted, freed by kept
    EXPECT_EQ(kept.ByteLength(), 32767);

    MbString a = Filled(32767);
    a.AppendCStr("y");
    EXPECT_EQ(a.ByteLength(), 32767);
    MbString b("b");
    b.AppendCStr(over.c_str());
    EXPECT_EQ(Str(b), "b");
}

TEST(MbString, AppendAndConcatStopAtTheLimit) {
    MbString first = Filled(32000, 'f');
    MbString second = Filled(768, 's');  // 32000 + 768 = 32768
    MbString appended(first);
    appended.Append(second);
    EXPECT_EQ(appended.ByteLength(), 32000);
    MbString joined = MbString::Concat(first, second);
    EXPECT_EQ(joined.ByteLength(), 32000);
    EXPECT_EQ(MbString::Equals(joined, first), 1);
    EXPECT_NE(joined.Data(), first.Data());  // a copy, not a share

    MbString fits = Filled(767, 's');
    appended.Append(fits);
    EXPECT_EQ(appended.ByteLength(), 32767);
    EXPECT_EQ(MbString::Concat(first, fits).ByteLength(), 32767);
}

TEST(MbString, AppendSumsCountsAndMayAppendItself) {
    MbString s("ab");
    s.Append(s);
    EXPECT_EQ(Str(s), "abab");
    EXPECT_EQ(s.CharCount(), 4);
    s.Append(MbString());
    EXPECT_EQ(Str(s), "abab");
    s.AppendCStr(nullptr);
    EXPECT_EQ(Str(s), "abab");

    // The counts are summed, not recounted: a trailing 0xF0 counted alone stays
    // one character even though it now leads the appended byte.
    MbString t("a\xF0");
    t.Append(MbString("A"));
    EXPECT_EQ(t.CharCount(), 3);
    EXPECT_EQ(MbString(t.Text()).CharCount(), 2);

    MbString c = MbString::Concat(MbString("x\xEC\x41"), MbString("yz"));
    EXPECT_EQ(Str(c), "x\xEC\x41yz");
    EXPECT_EQ(c.CharCount(), 4);
    EXPECT_EQ(MbString::Concat(MbString(), MbString()).Data(), nullptr);
}

TEST(MbString, StoredCountUsesCountingRuleNavigationDoesNot) {
    MbString s("\xF0\x41");
    EXPECT_EQ(s.CharCount(), 1);
    EXPECT_EQ(s.CharAtIndex(0), 0xF0u);
    EXPECT_EQ(s.CharAtIndex(1), 0x41u);
}

TEST(MbString, CharPtrAtCountsADoubleByteCharacterAsOne) {
    MbString s("a\xEE\x92" "bc");
    EXPECT_EQ(s.CharPtrAt(0), s.Text());
    EXPECT_STREQ(s.CharPtrAt(1), "\xEE\x92" "bc");
    EXPECT_STREQ(s.CharPtrAt(2), "bc");
    EXPECT_EQ(s.CharPtrAt(4), s.Text() + s.ByteLength());  // the end itself
    EXPECT_STREQ(s.CharPtrAt(9), "");                         // stops at the end
    EXPECT_STREQ(s.CharPtrAt(-1), "");                        // before the start
    EXPECT_STREQ(MbString().CharPtrAt(0), "");
}

TEST(MbString, SetCharAtGrowsShrinksAndMovesThePosition) {
    MbString s("xAy");
    const char* oldBuffer = s.Data();
    char* pos = s.Data() + 1;
    s.SetCharAt(pos, 0xEC41);
    EXPECT_EQ(Str(s), "x\xEC\x41y");
    EXPECT_EQ(s.ByteLength(), 4);
    EXPECT_EQ(s.CharCount(), 3);
    EXPECT_NE(s.Data(), oldBuffer);
    EXPECT_EQ(pos, s.Data() + 1);
    EXPECT_EQ(s.CharAt(pos), 0xEC41u);

    s.SetCharAt(pos, 'B');
    EXPECT_EQ(Str(s), "xBy");
    EXPECT_EQ(s.CharCount(), 3);
    EXPECT_EQ(pos, s.Data() + 1);

    // Same width: in place, same buffer.
    const char* buffer = s.Data();
    s.SetCharAt(pos, 'C');
    EXPECT_EQ(Str(s), "xCy");
    EXPECT_EQ(s.Data(), buffer);

    // The terminator and positions outside the text are left alone.
    char* end = s.Data() + 3;
    s.SetCharAt(end, 'Z');
    s.SetCharAt(end, 0xEC41);
    char outside[] = "q";
    char* far = outside;
    s.SetCharAt(far, 'Z');
    EXPECT_EQ(Str(s), "xCy");
    EXPECT_STREQ(outside, "q");
}

// Widening the character of a full string would drop its tail; it is refused.
TEST(MbString, SetCharAtAtTheLimitKeepsTheText) {
    MbString s = Filled(32767);
    char* pos = s.Data();
    s.SetCharAt(pos, 0xEC41);
    EXPECT_EQ(s.ByteLength(), 32767);
    EXPECT_EQ(s.CharAt(pos), 'a');
}

TEST(MbString, ReplaceAllAndRemoveChar) {
    MbString s("banana");
    s.ReplaceAll('a', 0xEE01);
    EXPECT_EQ(Str(s), "b\xEE\x01n\xEE\x01n\xEE\x01");
    EXPECT_EQ(s.CharCount(), 6);
    s.ReplaceAll(0xEE01, 'o');
    EXPECT_EQ(Str(s), "bonono");

    MbString r(
        "a\xEC\x41"
        "b\xEC\x41");
    r.RemoveChar(0xEC41);
    EXPECT_EQ(Str(r), "ab");
    EXPECT_EQ(r.CharCount(), 2);
    r.RemoveChar('z');
    EXPECT_EQ(Str(r), "ab");

    MbString all("aaa");
    all.RemoveChar('a');
    EXPECT_NE(all.Data(), nullptr);
    EXPECT_STREQ(all.Text(), "");
    EXPECT_EQ(all.ByteLength(), 0);
    EXPECT_EQ(all.CharCount(), 0);
}

TEST(MbString, CharactersByIndexAndLastChar) {
    MbString s(
        "a\xEC\x41"
        "b");
    EXPECT_EQ(s.CharAtIndex(0), 'a');
    EXPECT_EQ(s.CharAtIndex(1), 0xEC41u);
    EXPECT_EQ(s.CharAtIndex(2), 'b');
    EXPECT_EQ(s.CharAtIndex(3), 0u);
    EXPECT_EQ(s.CharAtIndex(10), 0u);
    EXPECT_EQ(s.CharAtIndex(-1), 0u);
    EXPECT_EQ(s.LastChar(), 'b');
    EXPECT_EQ(MbString("ab\xEC\x41").LastChar(), 0xEC41u);
    EXPECT_EQ(MbString("\xF0\x41").LastChar(), 0x41u);
    EXPECT_EQ(s.FindChar(0xEC41), 1);
    EXPECT_EQ(s.FindChar(0x41), 0);  // only inside a double-byte character
}

TEST(MbString, Substrings) {
    MbString s(
        "\xEC\x41"
        "bcd");
    EXPECT_EQ(Str(s.Left(3)),
              "\xEC\x41"
              "b");
    EXPECT_EQ(s.Left(0).Data(), nullptr);
    EXPECT_EQ(Str(s.Left(99)), Str(s));
    EXPECT_EQ(Str(s.LeftChars(2)),
              "\xEC\x41"
              "b");
    EXPECT_EQ(Str(s.LeftChars(-1)), "");
    EXPECT_EQ(Str(s.Mid(2)), "bcd");
    EXPECT_EQ(Str(s.Mid(-3)), Str(s));
    EXPECT_EQ(Str(s.Mid(5)), "");
    EXPECT_EQ(Str(s.AfterChars(1)), "bcd");
    EXPECT_EQ(Str(s.AfterChars(9)), "");

    const char* start = s.Text();
    EXPECT_EQ(Str(s.LeftToBytePos(start + 2)), "\xEC\x41");
    EXPECT_EQ(Str(s.LeftToBytePos(start + 5)), Str(s));  // at the terminator
    EXPECT_EQ(Str(s.LeftToBytePos(start + 6)), Str(s));  // past it
    EXPECT_EQ(Str(s.LeftToBytePos(nullptr)), "");
    EXPECT_EQ(Str(s.MidFromBytePos(start + 2)), "bcd");
    EXPECT_EQ(Str(s.MidFromBytePos(nullptr)), Str(s));
    EXPECT_EQ(Str(s.MidFromBytePos(start + 6)), "");
}

TEST(MbString, CaseAndFirstLine) {
    MbString s("ab\xED\x41\xED\xE5");
    s.ToUpper();
    EXPECT_EQ(Str(s), "AB\xEC\x41\xED\xE5");
    s.ToLower();
    EXPECT_EQ(Str(s), "ab\xED\x41\xED\xE5");
    MbString t("aB");
    t.ToggleCase();
    EXPECT_EQ(Str(t), "Ab");

    MbString line("ab\tc\r\ndef");
    line.CutAtLineBreak();
    EXPECT_EQ(Str(line), "ab c");
    EXPECT_EQ(line.ByteLength(), 4);
    EXPECT_EQ(line.CharCount(), 4);
    MbString trail("\xEC\nxy\nz");
    trail.CutAtLineBreak();
    EXPECT_EQ(Str(trail), "\xEC\nxy");
    EXPECT_EQ(trail.CharCount(), 3);
}

TEST(MbString, ComparisonsAreByUnsignedBytes) {
    MbString abc("abc");
    EXPECT_EQ(abc.Compare(MbString("abd")), -1);
    EXPECT_EQ(abc.Compare(MbString("abc")), 0);
    EXPECT_EQ(MbString("\x80").CompareCStr("a"), 1);
    EXPECT_EQ(abc.EqualsCStr("abc"), 1);
    EXPECT_EQ(abc.NotEqualsCStr("ab"), 1);
    EXPECT_EQ(MbStrEqualsString("abc", abc), 1);
    EXPECT_EQ(MbStrNotEqualsString("abc", abc), 0);
}

TEST(MbString, CopiesOwnTheirTextAndViewsDoNotFree) {
    MbString a("text");
    MbString b(a);
    EXPECT_NE(a.Data(), b.Data());
    b = a;  // different buffers: copies again
    EXPECT_EQ(Str(b), "text");
    const MbString& same = b;
    b = same;  // assigning a string to itself keeps its text
    EXPECT_EQ(Str(b), "text");

    char foreign[] = "foreign";
    MbString view = MbString::WrapCStr(foreign);
    EXPECT_EQ(view.ByteLength(), 7);
    view.Reset();  // forgets without freeing the stack buffer
    EXPECT_EQ(view.Data(), nullptr);

    char* taken = a.Detach();
    EXPECT_STREQ(taken, "text");
    EXPECT_EQ(a.Data(), nullptr);
    MbTextFree(taken);

    EXPECT_EQ(Str(MbString::FromChar(0xEC41)), "\xEC\x41");
    EXPECT_EQ(Str(MbString::FromChar('z')), "z");
    EXPECT_EQ(MbString::FromChar(0).Data(), nullptr);
    EXPECT_EQ(Str(MbString::FromInt(-120)), "-120");
}

TEST(MbCursor, WalksReadsAndWritesInPlace) {
    char text[] =
        "a\xEC\x41"
        "b";
    MbCursor c(text);
    std::vector<std::uint32_t> codes;
    for (; c.Ptr() != nullptr; c.Next()) codes.push_back(c.Get());
    EXPECT_EQ(codes, (std::vector<std::uint32_t>{'a', 0xEC41, 'b', 0}));
    EXPECT_EQ(c.Get(), 0u);
    c.Next();
    EXPECT_EQ(c.Ptr(), nullptr);

    MbCursor s(text);
    s.Skip(10);
    EXPECT_EQ(s.Ptr(), text + 4);  // stops at the terminator, not past it
    s.Put('z');
    EXPECT_EQ(text[4], '\0');

    MbCursor w(text + 3);
    w.Put(0xEE02);  // would overwrite the terminator: refused
    EXPECT_STREQ(text,
                 "a\xEC\x41"
                 "b");
    w.Put('c');
    MbCursor w2(text);
    w2.Put(0xED42);
    EXPECT_STREQ(text,
                 "\xED\x42\x41"
                 "c");

    char buf[4];
    EXPECT_EQ(MbStringPutChar(buf, 0xEC41), 2);
    EXPECT_STREQ(buf, "\xEC\x41");
    EXPECT_EQ(MbStringPutChar(buf, 'q'), 1);
    EXPECT_STREQ(buf, "q");
    EXPECT_EQ(MbStrCountChars("a\xEC\x41"
                              "b",
                              2),
              2);
    EXPECT_EQ(MbStringSkipChars("ab", -1), nullptr);
}

using MbStringFormat = test::BaseStateTest;

TEST_F(MbStringFormat, ConversionsAndEscapes) {
    MbString s;
    s.Format("%d ", 3);
    EXPECT_EQ(Str(s), "3 ");
    s.Format("a\\nb\\rc");
    EXPECT_EQ(Str(s), "a\nb\nc");
    s.Format("100\\% \\\" \\' \\? \\\\ \\t.");
    EXPECT_EQ(Str(s), "100% \" ' ? \\ .");
    s.Format("%q%d", 5);
    EXPECT_EQ(Str(s), "5");
    s.Format("%%d", 7);
    EXPECT_EQ(Str(s), "d");
    s.Format("%x|%X", 255, -1);
    EXPECT_EQ(Str(s), "000000FF|FFFFFFFF");
    s.Format("%u %i %D", -1, 42, -7);
    EXPECT_EQ(Str(s), "-1 42 -7");
    s.Format("%c%C%c", 0xEC41, 'z', 0x1234);
    EXPECT_EQ(Str(s), "\xEC\x41z\x34");
    s.Format("[%s][%s][%s]", "txt", nullptr, MbString("mb"));
    EXPECT_EQ(Str(s), "[txt][][mb]");
    s.Format("end%");
    EXPECT_EQ(Str(s), "end");
    s.Format("end\\");
    EXPECT_EQ(Str(s), "end");
    // A percent sign that is the trail byte of a double-byte character is text.
    s.Format("\xEC%d");
    EXPECT_EQ(Str(s), "\xEC%d");
}

TEST_F(MbStringFormat, ArgumentsAreTakenInOrderAndCheckedByKind) {
    MbString s;
    s.Format("%d-%s-%d", 1, "two", 3);
    EXPECT_EQ(Str(s), "1-two-3");
    s.Format("%d%s", "x", "y");  // wrong kind: consumed, nothing appended
    EXPECT_EQ(Str(s), "y");
    s.Format("%d%d%d", 1);  // missing arguments append nothing
    EXPECT_EQ(Str(s), "1");
    s = MbString("n=%d");
    s.Format(s.Text(), 9);  // the format may be the string's own text
    EXPECT_EQ(Str(s), "n=9");
}

TEST_F(MbStringFormat, DecimalRealsGoThroughTheNumberTextHook) {
    BcdReal x{};
    x.b[0] = 0x03;
    MbString s;
    s.Format("[%e][%f]", x, x);
    EXPECT_EQ(Str(s), "[][]");  // no number engine installed
    BaseGlobals().bcdText = [](const BcdReal& v, int mode, MbString& out) {
        out.Format("d%d m%d", v.b[0] & 0x0F, mode);
    };
    s.Format("[%e][%G]", x, x);
    EXPECT_EQ(Str(s), "[d3 m1][d3 m2]");
    EXPECT_EQ(Str(MbString::FromBcd(x)), "d3 m2");
}

TEST(MbStringStoredForm, WritesCountThenBytes) {
    test::FakeDataStream out;
    MbString("abc").WriteTo(out);
    MbString().WriteTo(out);
    EXPECT_EQ(out.Bytes(), (std::vector<std::uint8_t>{0, 0, 0, 3, 'a', 'b', 'c', 0, 0, 0, 0}));

    test::FakeDataStream in(out.Bytes());
    MbString a("old"), b("old");
    EXPECT_EQ(a.ReadFrom(in), 0);
    EXPECT_EQ(b.ReadFrom(in), 0);
    EXPECT_EQ(Str(a), "abc");
    EXPECT_EQ(a.CharCount(), 3);
    EXPECT_EQ(b.Data(), nullptr);
}

TEST(MbStringStoredForm, ReaderRefusesBadCountsAndKeepsEarlierErrors) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        int error;
        std::string text;
    };
    const Case cases[] = {
        {{0xFF, 0xFF, 0xFF, 0xFF}, kMbReadBadLength, ""},  // negative
        {{0x00, 0x00, 0x80, 0x00}, kMbReadBadLength, ""},  // 32768
        {{0x00, 0x00, 0x00, 0x03, 'a', 0, 'b'}, 0, "a"},   // embedded NUL shortens
        {{0x00, 0x00, 0x00, 0x05, 'a', 'b'}, 16, ""},      // stream runs out
    };
    for (const auto& c : cases) {
        test::FakeDataStream in(c.bytes);
        MbString s("old");
        EXPECT_EQ(s.ReadFrom(in), c.error);
        EXPECT_EQ(Str(s), c.text);
        EXPECT_EQ(s.ByteLength(), static_cast<int>(c.text.size()));
    }
    test::FakeDataStream failed({0, 0, 0, 1, 'x'});
    failed.SetError(7);
    MbString kept("kept");
    EXPECT_EQ(kept.ReadFrom(failed), 7);
    EXPECT_EQ(Str(kept), "kept");
}

}  // namespace
}  // namespace tl
