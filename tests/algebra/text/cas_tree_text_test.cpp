#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "base/mcs_store.h"
#include "base/setup_flags.h"
#include "support/tree_text.h"
#include "tree_text_fixture.h"

namespace tl {
namespace {

using test::Build;
using test::Notation;

struct Case {
    const char* tree;
    const char* text;  // <EE92> for the bytes EE 92
};

// Handheld bytes written as <LLSS> or <XX>, every other character for itself.
std::string Hex(std::string_view notation) {
    std::string out;
    for (std::size_t i = 0; i < notation.size(); ++i) {
        const std::size_t close = notation[i] == '<' ? notation.find('>', i) : std::string::npos;
        if (close == std::string::npos) {
            out += notation[i];
            continue;
        }
        for (std::size_t j = i + 1; j + 1 < close; j += 2)
            out += static_cast<char>(std::stoi(std::string(notation.substr(j, 2)), nullptr, 16));
        i = close;
    }
    return out;
}

class WriterTest : public test::TreeTextTest {
protected:
    void Expect(std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.tree);
            const std::string text = Text(Build(c.tree));
            EXPECT_EQ(text, Hex(c.text)) << Notation(text);
        }
    }
};

TEST_F(WriterTest, OperatorsTakeParenthesesByPrecedence) {
    Expect({
        {"plus(a,times(b,c))", "a+b<EE92>c"},
        {"times(plus(a,b),c)", "(a+b)<EE92>c"},
        {"div(a,times(b,c))", "a/(b<EE92>c)"},
        {"div(a,pow(b,2))", "a/b^2"},
        {"div(div(a,b),c)", "a/b/c"},
        {"div(a,div(b,c))", "a/(b/c)"},
        {"pow(x,plus(a,b))", "x^(a+b)"},
        {"pow(x,neg(1))", "x^(-1)"},
        {"pow(x,-1)", "x^(-1)"},
        {"pow(x,times(2,y))", "x^(2<EE92>y)"},
        {"pow(pow(x,2),3)", "(x^2)^3"},
        {"pow(x,pow(2,3))", "x^2^3"},
        {"pow(neg(2),2)", "(-2)^2"},
        {"pow(-2,2)", "(-2)^2"},
        {"pow(rat(1,2),2)", "(1/2)^2"},
        {"pow(list(1,2),2)", "{1,2}^2"},
        {"times(rat(1,2),x)", "1/2<EE92>x"},
        {"times(rat(-1,2),x)", "(-1/2)<EE92>x"},
        {"times(a,-2)", "a<EE92>(-2)"},
        {"plus(a,neg(b))", "a-b"},
        {"plus(a,-3)", "a+-3"},
        {"minus(a,minus(b,c))", "a-(b-c)"},
        {"minus(a,plus(b,c))", "a-(b+c)"},
        {"minus(minus(a,b),c)", "a-b-c"},
        {"neg(plus(a,b))", "-(a+b)"},
        {"neg(times(a,b))", "-a<EE92>b"},
        {"neg(neg(a))", "--a"},
        {"times(1.0,x)", "x"},
        {"times(1.0,x,y)", "x<EE92>y"},
        {"times(1,x)", "1<EE92>x"},
        {"times(1.0,plus(a,b))", "(a+b)"},
        {"eq(plus(a,b),c)", "a+b=c"},
        {"le(a,b)", "a<EE12>b"},
        {"ge(a,b)", "a<EE13>b"},
        {"ne(a,b)", "a<EE11>b"},
        {"lt(a,b)", "a<b"},
        {"with(plus(x,1),gt(x,0))", "x+1|x>0"},
        {"store(a,b)", "a<EE0F>b"},
    });
}

TEST_F(WriterTest, LogicOperatorsEncloseTheirOwnLevel) {
    Expect({
        {"or(a,or(b,c))", "a or (b or c)"},
        {"or(xor(a,b),c)", "(a xor b) or c"},
        {"and(or(a,b),c)", "(a or b) and c"},
        {"or(and(a,b),c)", "a and b or c"},
        {"and(and(a,b),c)", "a and b and c"},
        {"and(eq(a,1),eq(b,2))", "a=1 and b=2"},
        {"and(x)", "and x"},
        {"xor(x)", "xor x"},
        {"k77(x)", "not(x)"},
    });
}

TEST_F(WriterTest, EveryOtherKindHasItsOwnForm) {
    Expect({
        {"list(1,2,3)", "{1,2,3}"},
        {"list()", "{}"},
        {"mat(mat(1,2),mat(3,4))", "[[1,2],[3,4]]"},
        {"k166(x,2,3)", "x[2,3]"},
        {"k166(x,2)", "x[2]"},
        {"call(f,list(x,y))", "f(x,y)"},
        {"call(f,list())", "f()"},
        {"sin(x)", "sin(x)"},
        {"asin(x)", "sin<EDFC>(x)"},
        {"k55(x,y)", "unknown(x,y)"},
        {"noResult()", "unknown()"},
        {"rat(3,4)", "3/4"},
        {"-123456789012345678901234567890", "-123456789012345678901234567890"},
        {"pi", "<EE04>"},
        {"e", "<EE02>"},
        {"inf(1)", "<EE05>"},
        {"inf(-1)", "-<EE05>"},
        {"TRUE()", "TRUE"},
        {"FALSE()", "FALSE"},
        {"k85()", "Undefined"},
        {"noSolution()", "No Solution"},
        {"k220()", "done"},
        {"factorial(x)", "x!"},
        {"factorial(plus(a,b))", "(a+b)!"},
        {"factorial(-2)", "(-2)!"},
        {"percentOf(x)", "x%"},
        {"degMark(x)", "x<EE06>"},
        {"radMark(times(2,x))", "(2<EE92>x)<EE07>"},
        {"k93(f)", "f'"},
        {"k94(f)", "f''"},
        {"k95(f)", "f'''"},
        {"local(x,y)", "x"},
        {"subst(plus(x,1),list(x,2))", "x+1"},
        {"displayParens(plus(a,b))", "(a+b)"},
        {"sqrt(plus(x,1))", "(x+1)^(1/2)"},
        {"text(\"a b\")", "a b"},
        {"\"ab\"", "\"ab\""},
        {"\"\"", "\"\""},
        {"'\xE0" "L'", "sin"},
        {"abcdefgh", "abcdefgh"},
    });
}

TEST_F(WriterTest, ComplexNumbersLeaveOutZeroParts) {
    Expect({
        {"cplx(0,0)", "(0)"},
        {"cplx(2,0)", "(2)"},
        {"cplx(0,1)", "(<EE01>)"},
        {"cplx(2,1)", "(2+<EE01>)"},
        {"cplx(2,-1)", "(2-<EE01>)"},
        {"cplx(2,-3)", "(2-3*<EE01>)"},
        {"cplx(0,-1)", "(-1*<EE01>)"},
        {"cplx(1,rat(-1,2))", "(1-1/2*<EE01>)"},
        {"cplx(1,-2.5)", "(1-2.5*<EE01>)"},
        {"cplx(-1,-12345678901234567890)", "(-1-12345678901234567890*<EE01>)"},
    });
}

TEST_F(WriterTest, IFuncAndFinCalcShowTheNamesTheirCodesSelect) {
    Expect({
        {"k235(0,list(a,b))", "iMod(a,b)"},
        {"k235(3.0,list(7))", "isPrime(7)"},
        {"k235(6,list(a,b))", "ncrln(a,b)"},
        {"k235(7,list(a))", "iFunc(7,{a})"},
        {"k235(x,list(a))", "iFunc(x,{a})"},
        {"k239(1,1,list(a1,a2,a3,a4,a5,a6,a7))", "cmpdIR(a1,a3,a4,a5,a6,a7)"},
        {"k239(1,0,list(a1,a2,a3))", "cmpdN(a2,a3)"},
        {"k239(1,4,list(a1,a2,a3,a4,a5,a6))", "cmpdFV(a1,a2,a3,a4,a6)"},
        {"k239(5,2,list(a1,a2,a3,a4))", "priceMargin(a1,a2,a4)"},
        {"k239(16,0,list(a1,a2,a3,a4,a5,a6,a7,a8))", "bondPriceDate(a1,a2,a3,a4,a5,a6,a8)"},
        {"k239(16,3,list(a1,a2,a3,a4,a5,a6,a7,a8))", "bondYieldTerm(a7,a8)"},
        {"k239(2,1,list(a1,a2),x)", "cashIRR(x)"},
        {"k239(2,0,list(a1,a2),x)", "cashNPV(a1,a2,x)"},
        {"k239(3,4,list(a1,a2))", "amortSumPrn(a1,a2)"},
        {"k239(15,9,list(a1,a2))", "dayCount(a1,a2)"},
        {"k239(98,6,list(1,0,1))", "normCDf(1,0,1)"},
        {"k239(99,7,list(a))", "invHypergeoCDf(a)"},
        // Subcodes outside their group's row, and groups without names.
        {"k239(1,5,list(a))", "finCalc(1,5,{a})"},
        {"k239(98,16,list(a))", "finCalc(98,16,{a})"},
        {"k239(7,0,list(a))", "finCalc(7,0,{a})"},
        {"k239(x,0,list(a))", "finCalc(x,0,{a})"},
        {"k239(2,0,list(a))", "finCalc(2,0,{a})"},
    });
}

TEST_F(WriterTest, CodesBeyondSixteenBitsRaiseOverflow) {
    for (const char* tree : {"k235(40000,list(a))", "k239(1,70000,list(a))", "k235(2.5,list(a))"}) {
        SCOPED_TRACE(tree);
        ExprNode* t = Build(tree);
        EXPECT_EQ(Raised([&] { CasNodeText(t, buffer_); }), kCasOverflow);
        EXPECT_EQ(Raised([&] { CasTextLength(t); }), kCasOverflow);
    }
}

TEST_F(WriterTest, RealsFollowTheNumberFormatInTextAndLength) {
    ASSERT_EQ(McsInit(), 0);  // the setup flags live in main memory
    EXPECT_EQ(Text(Build("times(2.5,x)")), Hex("2.5<EE92>x"));
    OsSetSetupFlag(kFlagNumberMode, 1);
    OsSetSetupFlag(kFlagNumberDetail, 3);
    EXPECT_EQ(Text(Build("times(2.5,x)")), Hex("2.500<EE92>x"));
    OsSetSetupFlag(kFlagNumberMode, 2);
    EXPECT_EQ(Text(Build("list(-12345.0)")), Hex("{-1.23<EE03><ECEA>4}"));
}

TEST_F(WriterTest, EscapedQuotesComeBackAfterACommandLineParse) {
    ExprNode* marked = Build("list(\"a\\x05b\",\"\\xEE\\x05\")");
    EXPECT_EQ(Text(marked), Hex("{\"a<05>b\",\"<EE05>\"}"));
    CasSetParseOrigin(2);
    EXPECT_EQ(Text(marked), Hex("{\"a\"b\",\"<EE05>\"}"));
    EXPECT_EQ(std::string(marked->args.first->text), "a\"b");
    EXPECT_EQ(std::string(marked->args.rest->node->text), Hex("<EE05>"));
}

TEST_F(WriterTest, TextStopsAtTheBufferWithErrorFour) {
    const std::string full(kTxtLineBytes - 1, 'a');
    ExprNode* fits = CasNewTextNode(full.c_str());
    EXPECT_EQ(Text(fits).size(), full.size());

    ExprNode* over = CasNewTextNode((full + "b").c_str());
    EXPECT_EQ(CasTextLength(over), kTxtLineBytes);
    std::memset(buffer_, 'x', sizeof buffer_);
    EXPECT_EQ(Raised([&] { CasNodeText(over, buffer_); }), kCasInsufficientMemory);
    EXPECT_EQ(std::strlen(buffer_), full.size());
    EXPECT_EQ(CasOutCount(), 0);

    // A long string is cut so that it and its quotes fill the text.
    ExprNode* longString = CasNewString(std::string(20000, 's').c_str());
    const std::string text = Text(longString);
    EXPECT_EQ(text.size(), full.size());
    EXPECT_EQ(text.front(), '"');
    EXPECT_EQ(text.back(), '"');
    // Before other text it no longer fits.
    ExprNode* inList = CasNewNode1(kExprList, CasCopyTree(longString));
    EXPECT_EQ(Raised([&] { CasNodeText(inList, buffer_); }), kCasInsufficientMemory);
}

TEST_F(WriterTest, PiecesWriteWhatTheWholeWriterWrites) {
    ExprNode* sum = Build("plus(a,times(b,c))");
    char* end = CasWriteInfix(sum, buffer_);
    EXPECT_EQ(std::string(buffer_, end), Hex("a+b<EE92>c"));
    EXPECT_EQ(CasInfixLength(sum), end - buffer_);

    ExprNode* name = Build("'\xE0" "Lx'");
    end = CasWriteName(name, buffer_);
    EXPECT_EQ(std::string(buffer_, end), "sinx");
    EXPECT_EQ(CasNameTextLength(name), 4);

    end = CasOperatorText(Build("le(a,b)"), buffer_);
    EXPECT_EQ(std::string(buffer_, end), Hex("<EE12>"));
    end = CasWriteKindName(Build("asin(x)"), buffer_);
    EXPECT_EQ(std::string(buffer_, end), Hex("sin<EDFC>"));
}

TEST_F(WriterTest, PrecedenceLevels) {
    const struct {
        const char* tree;
        int level;
    } cases[] = {
        {"with(a,b)", 1}, {"or(a,b)", 2},   {"xor(a,b)", 2}, {"and(a,b)", 3}, {"ne(a,b)", 4},
        {"minus(a,b)", 5}, {"neg(a)", 6},   {"-2", 6},       {"-2.5", 6},     {"rat(-1,2)", 6},
        {"rat(1,2)", 7},  {"div(a,b)", 7},  {"sqrt(a)", 8},  {"k124(a,b)", 8}, {"2", 9},
        {"x", 9},         {"cplx(1,-1)", 9}, {"sin(x)", 9},
    };
    for (const auto& c : cases) EXPECT_EQ(CasOperatorPrecedence(Build(c.tree)), c.level) << c.tree;
}

}  // namespace
}  // namespace tl
