// Integer parts, factorials and counting functions, typed as a user types
// them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "matrix_fixture.h"

namespace tl::test {
namespace {

using NumberFnsTest = MatrixTest;

TEST_F(NumberFnsTest, IntegerParts) {
    ExpectTable({
        {"int(7/2)", "3"},
        {"int(-7/2)", "-3"},
        {"intg(-7/2)", "-4"},
        {"frac(7/2)", "1/2"},
        {"frac(-7/2)", "-1/2"},
        {"intg(5)", "5"},
        {"int({3/2,-5/2})", "{1,-2}"},
        {"intg([[1/2,-1/2]])", "[[0,-1]]"},
        {"int(x)", "int(x)"},
        {"intg(x)", "intg(x)"},
        {"int(int(x))", "int(x)"},
        {"intg(int(x))", "int(x)"},
        {"int(frac(x))", "0"},
        {"frac(int(x))", "0"},
        {"frac(intg(x))", "0"},
        {"frac(frac(x))", "frac(x)"},
        {"int(<EE04>)", "3"},
        {"int(x=7/2)", "int(x)=3"},
        {"int(x<1)", "ERROR:Wrong Argument Type"},
        {"int(<EE05>)", "Undefined"},
        {"int(sin(x))", "int(sin(x))"},
    });
}

TEST_F(NumberFnsTest, DecimalArgumentsKeepTheirKindExceptUnderIntg) {
    auto eval = [](ExprNode* t) { return CasEvaluate(t); };
    EXPECT_EQ(OnTree("int(-2.5)", eval), "-2.0");
    EXPECT_EQ(OnTree("intg(-2.5)", eval), "-3");
    EXPECT_EQ(OnTree("frac(-2.5)", eval), "-0.5");
}

TEST_F(NumberFnsTest, ComplexValuesPartByPart) {
    CasSetComplexMode(2);
    auto eval = [](ExprNode* t) { return CasEvaluate(t); };
    EXPECT_EQ(OnTree("int(cplx(2.5,3.7))", eval), "cplx(2.0,3.0)");
    ExpectTable({{"intg(-1/2+7/2<EE92><EE01>)", "-1+3<EE92><EE01>"}});
}

TEST_F(NumberFnsTest, Factorials) {
    ExpectTable({
        {"0!", "1"},
        {"5!", "120"},
        {"5.!", "120"},
        {"(-3)!", "ERROR:Domain"},
        {"2.5!", "2.5!"},
        {"n!", "n!"},
        {"(1/2)!", "(1/2)!"},
        {"{3,4}!", "{6,24}"},
        {"[[3]]!", "ERROR:Wrong Argument Type"},
        {"(x<1)!", "ERROR:Wrong Argument Type"},
        {"299!", "299!"},
        {"450!", "450!"},
    });
    EXPECT_EQ(EvalText("298!").size(), 610u);
    EXPECT_EQ(EvalText("298!").substr(0, 12), "341201239929");
}

TEST_F(NumberFnsTest, FactorialsBeyondTheExactLimitWhenApproximating) {
    CasSetDecimalMode(1);
    ExpectEval("299!", Hex("1.020191707<EE03ECEA>612"));
    ExpectEval("449!", Hex("3.851930518<EE03ECEA>997"));
    ExpectEval("450!", "450!");
}

TEST_F(NumberFnsTest, CountingFunctions) {
    ExpectTable({
        {"nCr(5,2)", "10"},
        {"nPr(5,2)", "20"},
        {"nCr(5,7)", "ERROR:Domain"},
        {"nPr(5,7)", "ERROR:Domain"},
        {"nCr({5,6},2)", "{10,15}"},
        {"nCr(5.,2)", "10"},
        {"nCr(n,2)", "n!/(2<EE92>(n-2)!)"},
        {"nCr(x=5,2)", "ERROR:Wrong Argument Type"},
        {"nCr(\"a\",2)", "ERROR:Invalid Syntax"},
        {"nCr(40,20)", "137846528820"},
    });
}

TEST_F(NumberFnsTest, Rounding) {
    ExpectTable({
        {"fRound(1.25,1)", "13/10"},
        {"fRound(-1.25,1)", "-13/10"},
        {"fRound(2/3,2)", "67/100"},
        {"fRound(7,0)", "7"},
        {"fRound(-1/2,0)", "-1"},
        {"sRound(0.0012345,3)", "123/100000"},
        {"sRound(123456,2)", "120000"},
        {"sRound(-999.5,3)", "-1000"},
        {"sRound(2/3,0)", "2/3"},
        {"sRound(0,3)", "0"},
        {"sRound(x,2)", "sRound(x,2)"},
        {"fRound(x,10)", "ERROR:Domain"},
        {"fRound(x,-1)", "ERROR:Domain"},
        {"fRound(1.5,1/2)", "ERROR:Domain"},
        {"fRound(1.5,{1})", "ERROR:Wrong Argument Type"},
        {"fRound(1.5,x<1)", "ERROR:Wrong Argument Type"},
        {"fRound(x<1,1)", "ERROR:Wrong Argument Type"},
        {"fRound(x=1.25,1)", "fRound(x,1)=13/10"},
        {"fRound({1.25,2.35},1)", "{13/10,12/5}"},
        {"fRound(int(x),3)", "int(x)"},
        {"fRound(fRound(x,1),2)", "fRound(x,1)"},
        // Rounding twice is not rounding once: the nested form stays.
        {"fRound(fRound(x,2),1)", "fRound(fRound(x,2),1)"},
        {"sRound(sRound(x,2),3)", "sRound(x,2)"},
        {"sRound(sRound(x,3),2)", "sRound(sRound(x,3),2)"},
    });
    CasSetComplexMode(2);
    ExpectTable({{"fRound(1.25+2.35<EE92><EE01>,1)", "13/10+12<EE92><EE01>/5"}});
    CasSetDecimalMode(1);
    ExpectEval("fRound(2/3,2)", "0.67");
    ExpectEval("sRound(0.0012345,3)", Hex("1.23<EE03ECEB>3"));  // 0.00123
}

TEST_F(NumberFnsTest, ProperFractions) {
    ExpectTable({
        {"propFrac(7/3)", "2+1/3"},
        {"propFrac(-7/3)", "-2-1/3"},
        {"propFrac(1/3)", "1/3"},
        {"propFrac(5)", "5"},
        {"propFrac(2.5)", "2+1/2"},
        {"propFrac({7/3,1/2})", "{2+1/3,1/2}"},
        {"propFrac(x=7/3)", "x=2+1/3"},
        {"propFrac(<EE05>)", "<EE05>"},
    });
}

// With names, a fraction becomes quotient plus remainder over its
// denominator, the numerator divided as a polynomial in that denominator.
TEST_F(NumberFnsTest, ProperFractionsOfExpressions) {
    ExpectTable({
        {"propFrac((x^2+1)/x)", "x+1/x"},
        {"propFrac((x^2+1)/(x+1))", "x+2/(x+1)-1"},
        {"propFrac((x^3+2x)/(x^2+1))", "x+x/(x^2+1)"},
        {"propFrac(1/(x+1))", "1/(x+1)"},
        // Over one denominator first: (13x+16)/(3(x+1)).
        {"propFrac((2x+3)/(x+1)+7/3)", "1/(x+1)+13/3"},
        // Divided in the first variable of x-y, y: -1 + (x^2+x)/(x-y).
        {"propFrac((x^2+y)/(x-y))", "x^2/(x-y)+x/(x-y)-1"},
        {"propFrac(x^2+3x)", "x^2+3<EE92>x"},
    });
}

// The Assistant shows counting as the quotient of factorials, the
// denominator worked out by its own evaluator.
TEST_F(NumberFnsTest, TheAssistantShowsCountingAsFactorials) {
    CasAllowAssistant();
    CasSetAssistantMode(1);
    EXPECT_EQ(EvalText("nCr(5,2)"), Hex("5!/((5-2)!<EE92>2!)"));
    EXPECT_EQ(EvalText("nPr(5,2)"), "5!/(5-2)!");
    EXPECT_EQ(EvalText("nCr(n,2)"), Hex("n!/((n-2)!<EE92>2!)"));
}

TEST_F(NumberFnsTest, AgreeWithTheExactModels) {
    std::ifstream in(TL_TEST_DATA_DIR "/number_fn_cases.txt");
    ASSERT_TRUE(in) << "tests/data/number_fn_cases.txt";
    std::string line;
    int checked = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t bar = line.find(" | ");
        ASSERT_NE(bar, std::string::npos) << line;
        ExpectEval(line.substr(0, bar), line.substr(bar + 3));
        ++checked;
    }
    EXPECT_EQ(checked, 122);
}

TEST_F(NumberFnsTest, Remainders) {
    ExpectTable({
        {"mod(7,3)", "1"},
        {"mod(-7,3)", "2"},
        {"mod(7,-3)", "-2"},
        {"mod(7,0)", "7"},
        {"mod(7/2,1)", "1/2"},
        {"mod(7x+12,5)", "2<EE92>x+2"},
        {"mod(x,5)", "x"},
        {"mod(x,1)", "0"},
        {"mod(2x,1)", "0"},
        {"mod(x^2+3x+1,x)", "1"},
        {"mod(x,x)", "0"},
        {"mod(5,x)", "5"},
        {"mod({7,8},3)", "{1,2}"},
        {"mod([[1]],2)", "ERROR:Wrong Argument Type"},
        {"mod(x=1,2)", "ERROR:Wrong Argument Type"},
        {"mod(\"a\",2)", "ERROR:Invalid Syntax"},
        {"mod(sin(x),2)", "mod(sin(x),2)"},
        {"mod(x^2+5,3)", "x^2+2"},
        {"mod(-7x,3)", "2<EE92>x"},
        {"mod(7x,-3)", "-2<EE92>x"},
    });
}

}  // namespace
}  // namespace tl::test
