// The reader frame: what part of a pasted text is parsed, the document type,
// entities, element texts, the Unicode to handheld conversion, and malformed
// or oversized input failing without touching the caller's handle.
#include <gtest/gtest.h>

#include <string>

#include "convert/charset/calc_char_converter.h"
#include "convert/mathml/mml_converter.h"
#include "convert/mathml/reader/mml_reader.h"
#include "convert/mathml/reader/mml_wide_to_calc_text.h"
#include "convert_fixture.h"

namespace tl::test {
namespace {

// Records every element's own text, "name:text;" in end order, and finishes
// at the end of math.
class RecordingReader : public CMmlReader {
public:
    void BuildElementMap() override {
        for (const char16_t* name : {u"math", u"mi", u"mrow"})
            Xml().AddHandler(name, std::make_unique<Recorder>(this));
    }
    std::string log;

private:
    class Recorder : public CMmlElementHandler {
    public:
        using CMmlElementHandler::CMmlElementHandler;
        void OnEnd(const std::u16string& name, const std::u16string& text,
                   const MmlAttributeMap&) override {
            auto* reader = static_cast<RecordingReader*>(reader_);
            reader->log += Readable(name) + ":" + Readable(text) + ";";
            if (name == u"math") {
                reader->SetResult(Text("done"));
                reader->SetFinished(true);
            }
        }
    };
};

struct Parsed {
    int result;
    std::string log;
};

Parsed Parse(std::u16string_view text) {
    RecordingReader reader;
    RefHandle out;
    const int result = reader.MmlParseText(text, out);
    return {result, reader.log};
}

using ReaderFrameTest = ConvertTest;

TEST_F(ReaderFrameTest, TextAroundTheMarkupIsDropped) {
    EXPECT_EQ(Parse(u"see <math><mi>x</mi></math> here").log, "mi:x;math:;");
    // No ">" after the first "<": parsed as it stands, which fails.
    EXPECT_EQ(Parse(u"a > b <math").result, 0);
}

TEST_F(ReaderFrameTest, ATextWithADoctypeGetsNoSecond) {
    const std::u16string doctype =
        u"<!DOCTYPE math PUBLIC \"-//W3C//DTD MathML 2.0//EN\" "
        u"\"http://www.w3.org/Math/DTD/mathml2/mathml2.dtd\">";
    // A second declaration would not be well-formed.
    EXPECT_EQ(Parse(doctype + u"<math><mi>&alpha;</mi></math>").result, 1);
    // The leading XML declaration of an exported file goes, and the rest parses.
    const Parsed exported = Parse(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + doctype +
                                  u"\n<math><mi>&pi;</mi></math>\n");
    EXPECT_EQ(exported.result, 1);
    EXPECT_EQ(exported.log, "mi:\\u03C0;math:;");
    EXPECT_EQ(Parse(u"<?xml version=\"1.0\"?><math><mi>x</mi></math>").result, 1);
}

TEST_F(ReaderFrameTest, EntitiesResolveToTheirCharacters) {
    struct Case {
        std::u16string markup;
        const char* text;
    };
    const Case cases[] = {
        {u"&pi;", "\\u03C0"},
        {u"&ExponentialE;&ii;", "\\u2147\\u2148"},
        // Names the writer escapes with read back as their characters.
        {u"&alpha;&le;&int;&rarr;", "\\u03B1\\u2264\\u222B\\u2192"},
        // A name no table knows stays its letters.
        {u"&nosuchname;", "nosuchname"},
        {u"&lt;&#x3B1;&#960;", "<\\u03B1\\u03C0"},
    };
    for (const Case& c : cases) {
        const Parsed p = Parse(u"<math><mi>" + c.markup + u"</mi></math>");
        EXPECT_EQ(p.result, 1) << c.text;
        EXPECT_EQ(p.log, "mi:" + std::string(c.text) + ";math:;") << c.text;
    }
}

TEST_F(ReaderFrameTest, AChildsTextIsNotPartOfItsParents) {
    EXPECT_EQ(Parse(u"<math><mrow>a<mi>c</mi>d</mrow></math>").log, "mi:c;mrow:ad;math:;");
    // An element without a handler loses its own text only.
    EXPECT_EQ(Parse(u"<math><mrow>a<other>b<mi>c</mi></other>d</mrow></math>").log,
              "mi:c;mrow:ad;math:;");
}

TEST_F(ReaderFrameTest, AFailedPasteLeavesTheHandleAlone) {
    std::u16string nested;
    for (int i = 0; i < 100000; ++i) nested += u"<mrow>";
    nested += u"<mi>x</mi>";
    for (int i = 0; i < 100000; ++i) nested += u"</mrow>";
    const std::u16string cases[] = {
        u"<math><mi>x</mi>",
        u"<math><mi>x</m",
        u"<!DOCTYPE math [<!ENTITY a \"&undefined;\">]><math><mi>&a;</mi></math>",
        // Entities that expand to a billion characters.
        u"<!DOCTYPE math [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        u"<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d "
        u"\"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
        u"<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f "
        u"\"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">"
        u"<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\"><!ENTITY h "
        u"\"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">"
        u"<!ENTITY i \"&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;\">]><math><mi>&i;</mi></math>",
        u"<math>" + nested + u"</math>",
        u"<m:math><mi>x</mi></m:math>",
        u"<mrow><mi>x</mi></mrow>",
        u"",
    };
    for (const std::u16string& text : cases) {
        RecordingReader reader;
        RefHandle out = Text("kept");
        EXPECT_EQ(reader.MmlParseText(text, out), 0) << Readable(text.substr(0, 60));
        EXPECT_TRUE(MbString::Equals(MthBoxOf(out)->GetLinearText(nullptr), MbString("kept")));
    }
}

// Nesting up to the limit still reads, through both readers.
TEST_F(ReaderFrameTest, DeepNestingBelowTheLimitReads) {
    const int levels = kMmlMaxDepth - 2;
    std::u16string roots;
    std::u16string sums;
    for (int i = 0; i < levels; ++i) {
        roots += u"<msqrt>";
        sums += u"<apply><plus/><cn>1</cn>";
    }
    roots += u"<mi>x</mi>";
    sums += u"<ci>x</ci>";
    for (int i = 0; i < levels; ++i) {
        roots += u"</msqrt>";
        sums += u"</apply>";
    }
    RefHandle out;
    ASSERT_EQ(CMathMLConverter::MmlPastePresentation((u"<math>" + roots + u"</math>").c_str(), out),
              1);
    EXPECT_EQ(MthBoxOf(out)->Kind(), MthKind::kSqrt);
    RefHandle again = Text("kept");
    EXPECT_EQ(CMathMLConverter::MmlPastePresentation(
                  (u"<math><mrow>" + roots + u"</mrow></math>").c_str(), again),
              0);
    // The algebra takes or refuses a line this deep; either way nothing breaks.
    CMathMLConverter::MmlPasteContent((u"<math>" + sums + u"</math>").c_str(), out);
}

TEST_F(ReaderFrameTest, ATokenLongerThanAHandheldStringEndsThePaste) {
    const std::u16string name(20000, u'a');
    RefHandle out = Text("kept");
    // One line of two names, each of which would fit alone.
    EXPECT_EQ(CMathMLConverter::MmlPasteContent((u"<math><apply><plus/><ci>" + name + u"</ci><ci>" +
                                                 name + u"</ci></apply></math>")
                                                    .c_str(),
                                                out),
              0);
    EXPECT_EQ(CMathMLConverter::MmlPastePresentation(
                  (u"<math><mi>" + name + u"</mi><mi>" + name + u"</mi></math>").c_str(), out),
              0);
    EXPECT_STREQ(MthBoxOf(out)->GetLinearText(nullptr).Text(), "kept");
    ASSERT_EQ(CMathMLConverter::MmlPastePresentation(
                  (u"<math><mi>" + name + u"</mi></math>").c_str(), out),
              1);
    EXPECT_EQ(MthBoxOf(out)->GetLinearText(nullptr).ByteLength(), 20000);

    RecordingReader reader;
    EXPECT_EQ(reader.ToMbString(std::u16string(MbString::kMaxBytes, u'a')).ByteLength(),
              MbString::kMaxBytes);
    RecordingReader other;
    EXPECT_EQ(other.ToMbString(std::u16string(MbString::kMaxBytes + 1, u'a')).ByteLength(), 0);
}

TEST_F(ReaderFrameTest, ToMbStringDropsLineBreaksAndOuterBlanks) {
    RecordingReader reader;
    EXPECT_STREQ(reader.ToMbString(u"\n\t  x +\r\n 1  \t").Text(), "x + 1");
}

std::string CalcBytes(std::u16string_view text) {
    return MmlWideToCalcText(text).Text();
}

TEST(MmlWideToCalcText, MapsUnicodeToHandheldCharacters) {
    struct Case {
        std::u16string text;
        const char* bytes;
    };
    const Case cases[] = {
        {u"\x207B\x00B9", "\xED\xFC"},
        {u"\x2212", "-"},
        {u"\x4E00", "\xEE\x98"},
        {u"\x20A3", "\xEE\x5D"},
        {u"\x226A\x226B", "\xEE\x17\xEE\x18"},
        {u"\x00AB\x00BB", "\xEE\x17\xEE\x18"},
        {u"\x2264\x2265", "\xEE\x12\xEE\x13"},
        {u"\x03C0\x2147\x2148\x2062\x222B", "\xEE\x04\xEE\x02\xEE\x01\xEE\x92\xEE\x53"},
        {u"\x2019", "'"},
        {u"x+1", "x+1"},
        // A handheld character written as its own private-use unit.
        {u"\xEE53", "\xEE\x53"},
        {u"\x207B", "\xED\xFB"},
    };
    for (const Case& c : cases) EXPECT_EQ(CalcBytes(c.text), c.bytes) << Readable(c.text);
}

TEST(MmlWideToCalcText, SuperscriptOneAloneIsThePageTablesCharacter) {
    const MbString one = MmlWideToCalcText(u"\x00B9");
    ASSERT_EQ(one.CharCount(), 1);
    EXPECT_EQ(CalcCharConverter::ToUnicode(static_cast<CalcCharCode>(one.CharAt(one.Text()))),
              u'\x00B9');
}

TEST(MmlWideToCalcText, NeverWritesALoneLeadByteOrAZeroTrail) {
    for (char16_t unit : {u'\x00EC', u'\x00ED', u'\x00EE', u'\xEC00', u'\xEE00'}) {
        const std::string bytes = CalcBytes(std::u16string(1, unit) + u"x");
        EXPECT_EQ(bytes.back(), 'x') << static_cast<int>(unit);
        EXPECT_EQ(bytes.size() % 2, 1U) << static_cast<int>(unit);
    }
}

TEST(MmlWideToCalcText, TooLongForAHandheldStringIsEmpty) {
    EXPECT_EQ(
        MmlWideToCalcText(std::u16string(MbString::kMaxBytes / 2 + 1, u'\x03B1')).ByteLength(), 0);
    EXPECT_EQ(MmlWideToCalcText(std::u16string(MbString::kMaxBytes / 2, u'\x03B1')).ByteLength(),
              MbString::kMaxBytes - 1);
}

}  // namespace
}  // namespace tl::test
