// Content markup read back as command-line text: the line each element gives
// and the box the algebra makes of it.
#include <gtest/gtest.h>

#include <string>

#include "convert/mathml/mml_converter.h"
#include "convert/mathml/reader/mml_content_reader.h"
#include "convert_fixture.h"

namespace tl::test {
namespace {

using ContentReaderTest = ConvertTest;

struct Read {
    int result;
    std::string line;
};

Read ReadContent(const std::u16string& inner) {
    CMmlContentReader reader;
    RefHandle out;
    const int result = reader.MmlParseText(u"<math>" + inner + u"</math>", out);
    return {result, Readable(reader.Line())};
}

std::u16string Apply(std::u16string_view op, std::initializer_list<std::u16string_view> arguments) {
    std::u16string out = u"<apply><" + std::u16string(op) + u"/>";
    for (std::u16string_view a : arguments) out += a;
    return out + u"</apply>";
}

const std::u16string kX = u"<ci>x</ci>";
const std::u16string kA = u"<ci>a</ci>";
const std::u16string kB = u"<ci>b</ci>";
const std::u16string kC = u"<ci>c</ci>";
const std::u16string kF = u"<ci>f</ci>";
const std::u16string kZero = u"<cn>0</cn>";
const std::u16string kOne = u"<cn>1</cn>";

TEST_F(ContentReaderTest, ElementsGiveTheirLines) {
    struct Case {
        const char* name;
        std::u16string markup;
        const char* line;
    };
    const Case cases[] = {
        {"identifier", kX, "x"},
        {"only the first piece of math counts", u"<cn>2</cn><cn>3</cn>", "2"},
        {"plus", Apply(u"plus", {kX, kOne}), "(x+1)"},
        {"plus of one", Apply(u"plus", {kX}), "(x)"},
        {"apply of a plain identifier", u"<apply>" + kF + kX + u"</apply>", "f"},
        {"function identifier", u"<apply><ci type=\"fn\">f</ci>" + kX + u"</apply>", "f(x)"},
        {"rational", u"<cn type=\"rational\">3 4</cn>", "3/4"},
        {"rational with sep and line breaks", u"<cn type=\"rational\">\n3\n<sep/>\n4\n</cn>",
         "3/4"},
        {"e-notation", u"<cn type=\"e-notation\">1.5 3</cn>", "1.5E3"},
        {"complex-cartesian", u"<cn type=\"complex-cartesian\">1 2</cn>", "1+2*\\u2148"},
        {"complex-polar", u"<cn type=\"complex-polar\">2 3</cn>", "2*\\u2147^(\\u2148*3)"},
        {"interval open-closed",
         u"<interval closure=\"open-closed\">" + kZero + kOne + u"</interval>", "(0,1]"},
        {"interval closed", u"<interval>" + kZero + kOne + u"</interval>", "[0,1]"},
        {"vector", u"<vector><cn>1</cn><cn>2</cn></vector>", "[[1],[2]]"},
        {"matrix",
         u"<matrix><matrixrow><cn>1</cn><cn>2</cn></matrixrow><matrixrow><cn>3</cn><cn>4</cn>"
         u"</matrixrow></matrix>",
         "[[1,2],[3,4]]"},
        {"list", u"<list>" + kA + kB + u"</list>", "{a,b}"},
        {"empty set container", u"<set/>", "{}"},
        {"declare", u"<declare>" + kA + u"<cn>3</cn></declare>", "a=3"},
        {"lambda", u"<lambda><bvar>" + kX + u"</bvar>" + kX + u"</lambda>", "lambda(x,x)"},
        {"max of two", Apply(u"max", {kA, kB}), "max(a,b)"},
        {"max of three", Apply(u"max", {kA, kB, kC}), "max({a,b,c})"},
        {"gcd of three", Apply(u"gcd", {kA, kB, kC}), "gcd(a, {b,c})"},
        {"rem", Apply(u"rem", {kA, kB}), "mod(a,b)"},
        {"sdev", Apply(u"sdev", {kA, kB, kC}), "stdDev({a,b,c})"},
        {"sdev of a list", Apply(u"sdev", {u"<list>" + kA + kB + kC + u"</list>"}),
         "stdDev({{a,b,c}})"},
        {"root with degree", Apply(u"root", {u"<degree><cn>3</cn></degree>", kX}), "x^(1/3)"},
        {"square root", Apply(u"root", {kX}), "\\u221A(x)"},
        {"int with limits",
         Apply(u"int", {u"<bvar>" + kX + u"</bvar>", u"<lowlimit>" + kZero + u"</lowlimit>",
                        u"<uplimit>" + kOne + u"</uplimit>", kF}),
         "\\u222B(f,x,0,1)"},
        {"int over an interval",
         Apply(u"int",
               {u"<bvar>" + kX + u"</bvar>", u"<interval>" + kZero + kOne + u"</interval>", kF}),
         "\\u222B(f,x,0,1)"},
        {"indefinite int", Apply(u"int", {u"<bvar>" + kX + u"</bvar>", kF}), "\\u222B(f,x)"},
        {"diff of degree 2",
         Apply(u"diff", {u"<bvar>" + kX + u"<degree><cn>2</cn></degree></bvar>", kF}),
         "diff(f,x,2)"},
        {"sum",
         Apply(u"sum", {u"<bvar><ci>k</ci></bvar>", u"<lowlimit>" + kOne + u"</lowlimit>",
                        u"<uplimit><ci>n</ci></uplimit>", u"<ci>k</ci>"}),
         "\\u2211(k,k,1,n)"},
        {"limit from above",
         Apply(u"limit", {u"<bvar>" + kX + u"</bvar>",
                          u"<condition><apply><tendsto type=\"above\"/>" + kX + kZero +
                              u"</apply></condition>",
                          kF}),
         "lim(f,x,0,1)"},
        {"limit with lowlimit",
         Apply(u"limit", {u"<bvar>" + kX + u"</bvar>", u"<lowlimit>" + kZero + u"</lowlimit>", kF}),
         "lim(f,x,0)"},
        {"log with base", Apply(u"log", {u"<logbase><cn>2</cn></logbase>", kX}), "log(2,x)"},
        {"sec", Apply(u"sec", {kX}), "(1/cos(x))"},
        {"arcsin", Apply(u"arcsin", {kX}), "sin\\u207B\\u00B9(x)"},
        {"arcsec", Apply(u"arcsec", {kX}), "cos\\u207B\\u00B9((1/x))"},
        {"arccoth", Apply(u"arccoth", {kX}), "tanh\\u207B\\u00B9((1/x))"},
        {"inverse", Apply(u"inverse", {kF}), "f\\u207B\\u00B9"},
        {"floor", Apply(u"floor", {kX}), "floor(x)"},
        {"determinant", Apply(u"determinant", {u"<ci>M</ci>"}), "det(M)"},
        {"neq", Apply(u"neq", {kX, kOne}), "x\\u22601"},
        {"leq", Apply(u"leq", {kX, kOne}), "x\\u22641"},
        {"geq", Apply(u"geq", {kX, kOne}), "x\\u22651"},
        {"and", Apply(u"and", {kA, kB}), "a and b"},
        {"union", Apply(u"union", {kA, kB, kC}), "a\\u22C3b\\u22C3c"},
        {"factorial", Apply(u"factorial", {u"<cn>5</cn>"}), "(5)!"},
        {"card", Apply(u"card", {kA}), "|a|"},
        {"conjugate", Apply(u"conjugate", {kX}), "conjg(x)"},
        {"exists", Apply(u"exists", {kX, kA}), "\\u2203x,a"},
        {"pi", u"<pi/>", "\\u03C0"},
        {"true", u"<true/>", "TRUE"},
        // Operands of times, binary minus and exp are kept together.
        {"times of a difference", Apply(u"times", {kA, Apply(u"minus", {kB, kC})}),
         "(a)*((b)-(c))"},
        {"negation", Apply(u"minus", {kX}), "-(x)"},
        {"exp", Apply(u"exp", {Apply(u"times", {u"<cn>2</cn>", kX})}), "\\u2147^((2)*(x))"},
        {"divide", Apply(u"divide", {kA, kB}), "(a)/(b)"},
        {"power", Apply(u"power", {kX, u"<cn>2</cn>"}), "(x)^(2)"},
    };
    for (const Case& c : cases) {
        const Read r = ReadContent(c.markup);
        EXPECT_EQ(r.result, 1) << c.name;
        EXPECT_EQ(r.line, c.line) << c.name;
    }
}

TEST_F(ContentReaderTest, TooFewArgumentsGiveNothing) {
    const std::u16string cases[] = {
        Apply(u"minus", {kA, kB, kC}),
        Apply(u"max", {kA}),
        Apply(u"plus", {}),
        Apply(u"divide", {kA}),
        u"<interval>" + kZero + kOne + kOne + u"</interval>",
        u"<cn type=\"rational\">34</cn>",
        Apply(u"int", {u"<bvar>" + kX + u"</bvar>", u"<lowlimit>" + kZero + u"</lowlimit>", kF}),
    };
    for (const std::u16string& markup : cases) {
        const Read r = ReadContent(markup);
        EXPECT_EQ(r.result, 0) << Readable(markup);
        EXPECT_EQ(r.line, "") << Readable(markup);
    }
}

TEST_F(ContentReaderTest, PasteDeliversTheAlgebrasBox) {
    RefHandle out = Text("kept");
    ASSERT_EQ(CMathMLConverter::MmlPasteContent(
                  u"<math><apply><plus/><ci>x</ci><cn type=\"integer\">1</cn></apply></math>", out),
              1);
    EXPECT_STREQ(MthBoxOf(out)->GetLinearText(nullptr).Text(), "x+1");
    // Presentation markup alone is not content.
    out = Text("kept");
    EXPECT_EQ(CMathMLConverter::MmlPasteContent(u"<math><mi>x</mi></math>", out), 0);
    EXPECT_STREQ(MthBoxOf(out)->GetLinearText(nullptr).Text(), "kept");
}

TEST_F(ContentReaderTest, PastingTwiceSharesNothing) {
    const char16_t* text = u"<math><apply><plus/><ci>x</ci><cn>1</cn></apply></math>";
    RefHandle first;
    RefHandle second;
    ASSERT_EQ(CMathMLConverter::MmlPasteContent(text, first), 1);
    ASSERT_EQ(CMathMLConverter::MmlPasteContent(text, second), 1);
    EXPECT_NE(first.Raw(), second.Raw());
    EXPECT_STREQ(MthBoxOf(first)->GetLinearText(nullptr).Text(),
                 MthBoxOf(second)->GetLinearText(nullptr).Text());
}

}  // namespace
}  // namespace tl::test
