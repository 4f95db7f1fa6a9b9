// The handheld character tables: single characters, whole texts through the
// override table, and the runs of the Rich Text writer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/charset/calc_char_text_table.h"
#include "convert/charset/calc_rtf_char_table.h"
#include "convert_fixture.h"

namespace tl::test {
namespace {

std::u16string Unicode(std::string_view bytes) {
    const CalcCharTextTable table;
    return CalcTextToUnicode(table, bytes.data(), static_cast<int>(bytes.size()));
}

TEST(CalcCharTables, CharactersMapThroughTheirLeadBytePage) {
    struct Case {
        CalcCharCode code;
        char16_t unit;
    };
    const Case cases[] = {
        {0xECA1, u'A'},     {0xEDA1, u'a'},     {0xEC67, 0x0391},  {0xED67, 0x03B1},
        {0xEC20, 0x0178},   {0xED20, 0x00FF},   {0xEC39, 0x0130},  {0xED39, 0x0131},
        {0xEC2F, 0x011C},   {0xED2F, 0x011D},   {0xECE9, u'9'},    {0xECF0, 0x2080},
        {0xECFB, 0x208B},   {0xEDF1, 0x00B9},   {0xEDFB, 0x207B},  {0xEE01, 0x2148},
        {0xEE03, 0x1D31},   {0xEE10, 0x00D7},   {0xEE63, 0x2190},  {0xEE6C, 0x2199},
        {0xEE7A, 0x266B},   {0xEEAD, 0x2237},   {0x00D7, 0x00D7},  {0x0041, u'A'},
        // Without an entry the code itself, a private-use unit.
        {0xEC00, 0xEC00},   {0xEE4A, 0xEE4A},   {0xEDFC, 0xEDFC},  {0xEEFF, 0xEEFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalcCharConverter::ToUnicode(c.code), c.unit) << std::hex << c.code;
}

TEST(CalcCharTables, TextsTakeTheOverridesFirst) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string unicode;
    };
    const Case cases[] = {
        {"one-byte characters", "AB\xD7", u"AB\u00D7"},
        {"lead-byte pages", "\xEC\xA1\xED\xA1", u"Aa"},
        {"x bar", "\xEE\x0C", u"x\u0305"},
        {"multiplication sign from the page", "\xEE\x10", u"\u00D7"},
        {"lenticular brackets", "\xEE\x76\xEE\x77", u"\u3010\u3011"},
        {"bracketed name", "\xEE\x7B", u"(Lock)"},
        {"TL symbol", "\xEE\xA0", u"(TLSymbol)"},
        {"reciprocal", "x\xED\xFC", u"x\u207B\u00B9"},
        {"unassigned", std::string("\xEC\x00", 2), u"\uEC00"},
        {"lone lead byte at the end", "a\xED", u"a\uED00"},
        {"empty", "", u""},
    };
    for (const Case& c : cases) EXPECT_EQ(Readable(Unicode(c.bytes)), Readable(c.unicode)) << c.name;
}

TEST(CalcCharTables, TextStopsAtItsLengthOrAtAZeroByte) {
    const CalcCharTextTable table;
    EXPECT_EQ(CalcTextToUnicode(table, "ABCD", 2), u"AB");
    EXPECT_EQ(CalcTextToUnicode(table, std::string("A\0B", 3).data(), 3), u"A");
    // A lead byte whose trail lies beyond the length reads a zero trail.
    EXPECT_EQ(Readable(CalcTextToUnicode(table, "\xEC\xA1\xEC\xA1", 3)), Readable(u"A\uEC00"));
    MbString text("x\xEE\x04");
    EXPECT_EQ(Readable(CalcTextToUnicode(table, text)), Readable(u"x\u03C0"));
}

TEST(CalcCharTables, TextToWideUsesThePagesWithoutOverrides) {
    EXPECT_EQ(Readable(CalcCharConverter::TextToWide(MbString("\xEE\x01\xEE\x03\xEE\x0C"))),
              Readable(u"\u2148\u1D31x"));
    EXPECT_EQ(Readable(CalcCharConverter::TextToWide(MbString("\xEE"))), Readable(u"\uEE00"));
    EXPECT_EQ(CalcCharConverter::TextToWide(MbString()), u"");
}

using Runs = std::vector<CalcRtfRun>;

TEST(CalcRtfRuns, KeysBecomeFormattedRuns) {
    using namespace CalcRtfKind;
    const CalcRtfCharTable table;
    struct Case {
        const char* name;
        std::string text;
        Runs runs;
    };
    const Case cases[] = {
        {"subscript inside text", "x\xEC\xF2+1", {{kPlain, "x"}, {kSubscript, "2"}, {kPlain, "+1"}}},
        {"bold switches", "\xEF\x01Hi\xEF\x02", {{kBoldOn, ""}, {kPlain, "Hi"}, {kBoldOff, ""}}},
        {"times ten to the", "\xEE\x9F", {{kPlain, "\xD7" "10"}, {kSuperscript, "x"}}},
        {"TL symbol", "\xEE\xA0", {{kPlain, "(TL Symbol)"}}},
        {"pi in the Symbol font", "2\xEE\x04", {{kPlain, "2"}, {kSymbolFont, "p"}}},
        {"keys side by side", "\xED\xF2\xED\xF3",
         {{kSuperscript, "2"}, {kSuperscript, "3"}}},
        {"reciprocal and prime", "f\xED\xE1(x)\xED\xFC",
         {{kPlain, "f"}, {kSuperscript, "'"}, {kPlain, "(x)"}, {kSuperscript, "-1"}}},
        {"no key", "abc", {{kPlain, "abc"}}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(CalcTextToRtfText(table, c.text), c.runs) << c.name;
}

// The search looks at bytes: a key can match across two characters.
TEST(CalcRtfRuns, KeysMatchBytesNotCharacters) {
    const CalcRtfCharTable table;
    const Runs runs = CalcTextToRtfText(table, "\xEF\xEF\x01");
    EXPECT_EQ(runs, (Runs{{CalcRtfKind::kPlain, "\xEF"}, {CalcRtfKind::kBoldOn, ""}}));
}

TEST(CalcRtfRuns, AddRunAppendsToAKeyThatHasRuns) {
    CalcRtfCharTable table;
    table.AddRun("ab", 2, "x");
    table.AddRun("ab", 0, "y");
    EXPECT_EQ(table.Runs().at("ab"), (Runs{{2, "x"}, {0, "y"}}));
    EXPECT_EQ(CalcTextToRtfText(table, "1ab"), (Runs{{0, "1"}, {2, "x"}, {0, "y"}}));
}

}  // namespace
}  // namespace tl::test
