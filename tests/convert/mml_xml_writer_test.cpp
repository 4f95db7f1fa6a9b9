// The MathML text writer: tag lines, indentation, attributes, inserting and
// the escaping of text.
#include <gtest/gtest.h>

#include <iterator>

#include "convert/charset/calc_char_converter.h"
#include "convert/mathml/mml_entity_table.h"
#include "convert/mathml/mml_vocabulary.h"
#include "convert/mathml/mml_xml_writer.h"
#include "convert_fixture.h"

namespace tl::test {
namespace {

using V = MmlVocabulary;

std::string Escaped(std::u16string_view text, MmlEntityStyle style = MmlEntityStyle::kNamed) {
    return Readable(MmlEscapeText(text, style));
}

std::string EscapedChar(CalcCharCode code, MmlEntityStyle style = MmlEntityStyle::kNamed) {
    return Escaped(std::u16string(1, CalcCharConverter::ToUnicode(code)), style);
}

TEST(MmlEscape, TextAndHandheldCharactersTakeTheirEntities) {
    EXPECT_EQ(Escaped(u"a<b&c>d"), "a&lt;b&amp;c&gt;d");
    EXPECT_EQ(Escaped(u"\"'\t"), "&#x0022;'\t");
    struct Case {
        CalcCharCode code;
        const char* text;
    };
    const Case cases[] = {
        {0xEC67, "&#x0391;"},  // capital alpha
        {0xED67, "&alpha;"},
        {0xEC69, "&Gamma;"},
        {0xEE03, "E"},  // the exponent letter
        {0xEE04, "&pi;"},
        {0xEE53, "&int;"},
        {0xEE01, "&ImaginaryI;"},
        {0xEE02, "&ExponentialE;"},
        {0xEE38, "&Dot;"},
        {0xEE41, "&thkap;"},
        {0xEE37, "&#x2102;"},
        {0xEE4A, "\\uEE4A"},  // no entry: the private code point unescaped
        {0xEDFC, "\\u207B\\u00B9"},
    };
    for (const Case& c : cases) EXPECT_EQ(EscapedChar(c.code), c.text) << std::hex << c.code;
    EXPECT_EQ(Escaped(u"\u2112\u2131\u00A0"), "&Laplacetrf;&Fouriertrf;&nbsp;");
}

// Without a document type only XML's own entities have names.
TEST(MmlEscape, NumericStyleSpellsOutEveryNameXmlLacks) {
    const MmlEntityStyle numeric = MmlEntityStyle::kNumeric;
    EXPECT_EQ(Escaped(u"a<b&c>d\"", numeric), "a&lt;b&amp;c&gt;d&#x0022;");
    EXPECT_EQ(EscapedChar(0xED67, numeric), "&#x03B1;");
    EXPECT_EQ(EscapedChar(0xEC67, numeric), "&#x0391;");
    EXPECT_EQ(EscapedChar(0xEE01, numeric), "&#x2148;");
    EXPECT_EQ(EscapedChar(0xEE03, numeric), "E");
    EXPECT_EQ(EscapedChar(0xEDFC, numeric), "\\u207B\\u00B9");
    EXPECT_EQ(Escaped(u"\u00A0\u2112", numeric), "&#x00A0;&#x2112;");
}

TEST(MmlEscape, TableIsSortedAndHoldsNoMarkup) {
    for (int i = 1; i < kMmlEntityCount; ++i) EXPECT_LT(kMmlEntities[i - 1].unit, kMmlEntities[i].unit);
    for (const MmlEntity& e : kMmlEntities) EXPECT_EQ(std::u16string_view(e.text).find(u'<'), std::u16string_view::npos);
}

TEST(MmlXmlWriter, TagsAndTextsStandOnLinesOfTheirOwn) {
    MmlXmlWriter w;
    w.StartTagPlain(V::kMrow);
    w.StartTag(V::kCn, {{u"type", std::u16string(V::kIntegerValue)}}, false);
    w.WriteTextLine(u"12");
    w.EndTag(V::kCn);
    w.StartTagPlain(V::kPi, true);
    w.EndTag(V::kMrow);
    EXPECT_EQ(Readable(w.Text()), Readable(Lines({"<mrow>", ".<cn type=\"integer\">", "..12",
                                                  ".</cn>", ".<pi/>", "</mrow>"})));
    EXPECT_EQ(V::kIntegerValue.size(), 9u);
    EXPECT_EQ(V::kRationalValue.size(), 10u);
    EXPECT_EQ(V::kRealValue.size(), 6u);
}

TEST(MmlXmlWriter, AttributesGoInOrderOfTheirNames) {
    MmlXmlWriter w;
    w.StartTag(u"e", {{u"zeta", u"'1'"}, {u"alpha", u"'2'"}, {u"Beta", u"'3'"}}, true);
    EXPECT_EQ(Readable(w.Text()), "<e Beta='3' alpha='2' zeta='1'/>\n");
}

TEST(MmlXmlWriter, InsertingPutsALineInsideTheTextAndAppendsAtTheEnd) {
    MmlXmlWriter w;
    w.StartTagPlain(u"a", true);
    const int end = w.Length();
    EXPECT_EQ(w.StartTagPlain(u"b", false, 0), 4);
    EXPECT_EQ(Readable(w.Text()), "<b>\n<a/>\n");
    // At the length itself: appended, with the indentation the b tag left.
    w.StartTagPlain(u"c", true, end + 4);
    w.StartTagPlain(u"d", true, 1000);
    EXPECT_EQ(Readable(w.Text()), Readable(Lines({"<b>", "<a/>", ".<c/>", ".<d/>"})));
}

TEST(MmlXmlWriter, IndentationNeverGoesBelowNothing) {
    MmlXmlWriter w;
    w.EndTag(u"x");
    w.Outdent();
    w.WriteTextLine(u"t");
    EXPECT_EQ(Readable(w.Text()), "</x>\nt\n");
    w.Indent();
    EXPECT_EQ(w.CopyIndent(), u"\t");
}

TEST(MmlXmlWriter, AppendWriterTakesTheOtherText) {
    MmlXmlWriter a, b;
    a.AppendRaw(u"1");
    b.AppendRaw(u"2");
    a.AppendWriter(b);
    a.AppendWriter(a);
    EXPECT_EQ(a.Text(), u"12");
}

}  // namespace
}  // namespace tl::test
