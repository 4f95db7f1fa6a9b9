// Content markup of expressions: typed text parsed (not evaluated) into a
// tree, written node by node.
#include <gtest/gtest.h>

#include "algebra/kernel/cas_error_level.h"
#include "convert/mathml/mml_converter.h"
#include "convert_fixture.h"
#include "support/tree_text.h"

namespace tl::test {
namespace {

using ContentTest = ConvertTest;

struct Written {
    bool ok;
    std::u16string text;
};

Written ContentOf(const ExprRef& expression) {
    MmlXmlWriter writer;
    CMathMLConverter converter;
    const bool ok = converter.WriteExpression(expression, writer);
    return {ok, writer.Text()};
}

Written Content(const char* typed) {
    int code = -1;
    const ExprRef expression = ExprRef::ExprRefFromMbStringErr(MbString(typed), &code, 0, nullptr, 1);
    EXPECT_EQ(code, 0) << typed;
    return ContentOf(expression);
}

// A tree in the kernel's test notation, taken over by a handle.
Written ContentOfTree(const char* notation) {
    ExprRef expression;
    const int code = CasWithErrorLevel([&] { expression = ExprRef::ExprRefFromTree(Build(notation)); });
    EXPECT_EQ(code, 0) << notation;
    return ContentOf(expression);
}

std::string Compact(const Written& w) {
    std::u16string out;
    for (char16_t u : w.text)
        if (u != u'\n' && u != u'\t') out += u;
    return Readable(out);
}

TEST_F(ContentTest, SumOfANameAndAnIntegerIsNineLines) {
    const Written w = Content("x+1");
    EXPECT_TRUE(w.ok);
    EXPECT_EQ(Readable(w.text), Readable(Lines({"<apply>", "..<plus/>", "..<ci>", "...x", "..</ci>",
                                                "..<cn type=\"integer\">", "...1", "..</cn>",
                                                "</apply>"})));
}

TEST_F(ContentTest, TypedExpressionsWriteTheirElements) {
    struct Case {
        const char* typed;
        const char* markup;
    };
    const Case cases[] = {
        {"-x", "<apply><minus/><ci>x</ci></apply>"},
        {"x-1", "<apply><plus/><ci>x</ci><cn type=\"integer\">-1</cn></apply>"},
        {"2/3", "<cn type=\"rational\">2<sep/>3</cn>"},
        {"2.5", "<cn type=\"real\">2.5</cn>"},
        {"x\xEE\x92y", "<apply><times/><ci>x</ci><ci>y</ci></apply>"},
        {"x^2", "<apply><power/><ci>x</ci><cn type=\"integer\">2</cn></apply>"},
        {"diff(x^2,x,2)",
         "<apply><diff/><bvar><ci>x</ci><degree><cn type=\"integer\">2</cn></degree></bvar>"
         "<apply><power/><ci>x</ci><cn type=\"integer\">2</cn></apply></apply>"},
        {"diff(x^2,x)",
         "<apply><diff/><bvar><ci>x</ci><degree><cn type=\"integer\">1</cn></degree></bvar><apply><power/><ci>x</ci><cn type=\"integer\">2</cn>"
         "</apply></apply>"},
        {"max({1,5})", "<apply><max/><cn type=\"integer\">1</cn><cn type=\"integer\">5</cn></apply>"},
        {"mean({1,2,3})",
         "<apply><mean/><cn type=\"integer\">1</cn><cn type=\"integer\">2</cn>"
         "<cn type=\"integer\">3</cn></apply>"},
        {"sum({1,2})", "<apply><plus/><cn type=\"integer\">1</cn><cn type=\"integer\">2</cn></apply>"},
        {"{1,5}", "<list><cn type=\"integer\">1</cn><cn type=\"integer\">5</cn></list>"},
        {"\xEE\x51(k,k,1,n)",
         "<apply><sum/><bvar><ci>k</ci></bvar><lowlimit><cn type=\"integer\">1</cn></lowlimit>"
         "<uplimit><ci>n</ci></uplimit><ci>k</ci></apply>"},
        {"\xEE\x52(k,k,1,n)",
         "<apply><product/><bvar><ci>k</ci></bvar><lowlimit><cn type=\"integer\">1</cn></lowlimit>"
         "<uplimit><ci>n</ci></uplimit><ci>k</ci></apply>"},
        {"\xEE\x53(x,x)", "<apply><int/><bvar><ci>x</ci></bvar><ci>x</ci></apply>"},
        {"\xEE\x53(x,x,0,1)",
         "<apply><int/><bvar><ci>x</ci></bvar><lowlimit><cn type=\"integer\">0</cn></lowlimit>"
         "<uplimit><cn type=\"integer\">1</cn></uplimit><ci>x</ci></apply>"},
        {"lim(f,x,0)",
         "<apply><limit/><bvar><ci>x</ci></bvar><lowlimit><cn type=\"integer\">0</cn></lowlimit>"
         "<ci>f</ci></apply>"},
        {"lim(f,x,0,1)",
         "<apply><limit/><bvar><ci>x</ci></bvar><condition><apply><tendsto type=\"above\"/>"
         "<ci>x</ci><cn type=\"integer\">0</cn></apply></condition><ci>f</ci></apply>"},
        {"lim(f,x,0,-1)",
         "<apply><limit/><bvar><ci>x</ci></bvar><condition><apply><tendsto type=\"below\"/>"
         "<ci>x</ci><cn type=\"integer\">0</cn></apply></condition><ci>f</ci></apply>"},
        {"lim(f,x,-\xEE\x05)",
         "<apply><limit/><bvar><ci>x</ci></bvar><lowlimit><apply><minus/><infinity/></apply>"
         "</lowlimit><ci>f</ci></apply>"},
        {"[[1,2][3,4]]",
         "<matrix><matrixrow><cn type=\"integer\">1</cn><cn type=\"integer\">2</cn></matrixrow>"
         "<matrixrow><cn type=\"integer\">3</cn><cn type=\"integer\">4</cn></matrixrow></matrix>"},
        {"det([[1][2]])",
         "<apply><determinant/><matrix><matrixrow><cn type=\"integer\">1</cn></matrixrow>"
         "<matrixrow><cn type=\"integer\">2</cn></matrixrow></matrix></apply>"},
        {"\xEE\x50(x)", "<apply><root/><ci>x</ci></apply>"},
        {"signum(x)", "<apply><fn><ci>signum</ci></fn><ci>x</ci></apply>"},
        {"nCr(5,2)",
         "<apply><fn><ci>nCr</ci></fn><cn type=\"integer\">5</cn><cn type=\"integer\">2</cn></apply>"},
        {"f(x,y)", "<apply><fn><ci>f</ci></fn><ci>x</ci><ci>y</ci></apply>"},
        {"log(2,8)",
         "<apply><log/><logbase><cn type=\"integer\">2</cn></logbase><cn type=\"integer\">8</cn></apply>"},
        {"log(8)", "<apply><log/><cn type=\"integer\">8</cn></apply>"},
        {"sin(x)", "<apply><sin/><ci>x</ci></apply>"},
        {"tanh\xED\xFC(x)", "<apply><arctanh/><ci>x</ci></apply>"},
        {"mod(5,3)",
         "<apply><rem/><cn type=\"integer\">5</cn><cn type=\"integer\">3</cn></apply>"},
        {"x!", "<apply><factorial/><ci>x</ci></apply>"},
        {"x=1", "<apply><eq/><ci>x</ci><cn type=\"integer\">1</cn></apply>"},
        {"x\xEE\x11" "1", "<apply><neq/><ci>x</ci><cn type=\"integer\">1</cn></apply>"},
        {"not(x)", "<apply><not/><ci>x</ci></apply>"},
        {"ans", "<ci>ans</ci>"},
        {"TRUE", "<true/>"},
        {"\xEE\x04+\xEE\x02+\xEE\x01+\xEE\x05",
         "<apply><plus/><pi/><exponentiale/><imaginaryi/><infinity/></apply>"},
        {"\xED\xA1", "<ci>a</ci>"},
        {"123456789012345678901234567890", "<cn type=\"integer\">123456789012345678901234567890</cn>"},
    };
    for (const Case& c : cases) {
        const Written w = Content(c.typed);
        EXPECT_TRUE(w.ok) << c.typed;
        EXPECT_EQ(Compact(w), c.markup) << c.typed;
    }
}

TEST_F(ContentTest, TreesTheParserDoesNotMakeWriteTheirElements) {
    struct Case {
        const char* tree;
        bool ok;
        const char* markup;
    };
    const Case cases[] = {
        {"minus(x,1)", true, "<apply><minus/><ci>x</ci><cn type=\"integer\">1</cn></apply>"},
        {"div(x,2)", true, "<apply><divide/><ci>x</ci><cn type=\"integer\">2</cn></apply>"},
        {"inf(-1)", true, "<apply><minus/><infinity/></apply>"},
        {"inf(0)", true, "<infinity/>"},
        // A group in parentheses (119) leaves only its contents.
        {"group(x)", true, "<ci>x</ci>"},
        {"FALSE()", true, "<false/>"},
        // Failures write nothing of their own; the elements opened are closed.
        {"integral(x)", false, ""},
        {"k36(f,x)", false, ""},
        {"sigmaSum(k,k,1)", false, ""},
        {"diff(x)", false, ""},
        {"plus(x,sigmaSum(k,k,1),y)", false, "<apply><plus/><ci>x</ci></apply>"},
    };
    for (const Case& c : cases) {
        const Written w = ContentOfTree(c.tree);
        EXPECT_EQ(w.ok, c.ok) << c.tree;
        EXPECT_EQ(Compact(w), c.markup) << c.tree;
    }
}

TEST_F(ContentTest, RealsFollowTheNumberFormatAndTheExponentLetterIsAnE) {
    EXPECT_EQ(Compact(ContentOfTree("1.5E-20")), "<cn type=\"real\">1.5E-20</cn>");
}

TEST_F(ContentTest, ReciprocalInANameIsTwoSuperscriptCharacters) {
    EXPECT_EQ(Compact(Content("x\xED\xFC")), "<ci>x\\u207B\\u00B9</ci>");
}

}  // namespace
}  // namespace tl::test
