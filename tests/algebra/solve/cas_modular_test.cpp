// Residues modulo a prime, the numeric remainder and the gathering of
// logarithm terms.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_protect.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/solve/cas_collect_logs.h"
#include "algebra/solve/cas_mod_numeric.h"
#include "algebra/solve/cas_modular.h"
#include "algebra/solve/cas_solve_register.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::Write;

class CasModularTest : public test::KernelTest {
protected:
    void SetUp() override {
        test::KernelTest::SetUp();
        CasSolveRegister();
    }
};

ExprNode* Eval(const char* text) {
    return CasEvaluate(Build(text));
}

// The written result of fn on the evaluated trees, or "raise N".
template <typename Fn>
std::string Outcome(Fn&& fn) {
    std::string out;
    if (const int code = CasTry([&] { out = Write(fn()); })) return "raise " + std::to_string(code);
    return out;
}

TEST_F(CasModularTest, SixteenBitResiduesAgreeWithPythonIntegers) {
    std::ifstream in(TL_TEST_DATA_DIR "/modular_cases.txt");
    ASSERT_TRUE(in) << "missing tests/data/modular_cases.txt";
    std::string line;
    int cases = 0, failures = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::vector<std::string> f;
        for (std::string word; fields >> word;) f.push_back(word);
        if (f[0].size() < 3 || f[0].substr(f[0].size() - 2) != "16") continue;
        auto u = [&](int i) { return static_cast<std::uint16_t>(std::stoul(f[i])); };
        long got = -1;
        if (f[0] == "add16") got = CasAddModP16(u(1), u(2), u(3));
        if (f[0] == "sub16") got = CasSubModP16(u(1), u(2), u(3));
        if (f[0] == "mul16") got = CasMulModP16(u(1), u(2), u(3));
        if (f[0] == "red16") got = CasReduceModP16(std::stol(f[1]), u(2));
        if (f[0] == "inv16") got = CasInvModP(u(1), u(2));
        ++cases;
        if (got != std::stol(f.back()) && ++failures <= 20)
            ADD_FAILURE() << line << "\n  got " << got;
    }
    EXPECT_EQ(failures, 0);
    EXPECT_GE(cases, 3000);
    EXPECT_EQ(CasMulModP16(32748, 32748, 32749), 1);
    EXPECT_EQ(CasSubModP16(0, 1, 32749), 32748);
    EXPECT_EQ(CasInvModP(2, 31), 16);
    EXPECT_EQ(CasInvModP(0, 31), 0);
}

TEST_F(CasModularTest, ExpressionsReduceTheirIntegersAndKeepExponents) {
    const char* cases[][4] = {
        // expression, modulus, residues 0..m-1, symmetric residues
        {"plus(times(6,pow(x,2)),4)", "7", "plus(4,times(6,pow(x,2)))",
         "plus(-3,times(-1,pow(x,2)))"},
        {"plus(times(1.5,x),9)", "7", "plus(2,times(1.5,x))", "plus(2,times(1.5,x))"},
        {"plus(times(14,x),rat(1,2))", "7", "rat(1,2)", "rat(1,2)"},
        {"plus(times(2,x),1)", "2", "1", "1"},
        {"pow(9,x)", "7", "pow(2,x)", "pow(2,x)"},
        {"list(8,-1,y)", "7", "list(1,6,y)", "list(1,-1,y)"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(Outcome([&] { return CasReduceModP(Eval(c[0]), Build(c[1])); }), c[2]) << c[0];
        EXPECT_EQ(Outcome([&] { return CasSymmetricModP(Eval(c[0]), Build(c[1])); }), c[3]) << c[0];
    }
    EXPECT_EQ(Outcome([&] { return CasReduceModP(Eval("x"), Build("0")); }), "raise 16");
}

TEST_F(CasModularTest, NumericRemainderTakesTheSignOfTheModulus) {
    const char* cases[][3] = {
        {"7", "3", "1"},
        {"-7", "3", "2"},
        {"7", "-3", "-2"},
        {"-7", "-3", "-1"},
        {"5", "0", "5"},
        {"0", "5", "0"},
        {"plus(rat(1,2),rat(1,3))", "rat(1,3)", "rat(1,6)"},
        {"pi", "1", "plus(-3,pi)"},
        {"times(-1,pi)", "1", "plus(4,times(-1,pi))"},
        {"7.5", "2", "1.5"},
        {"-7.5", "2", "0.5"},
        {"rat(-7,2)", "-1", "rat(-1,2)"},
        {"x", "3", "err(201)"},
        {"4", "y", "err(201)"},
        {"err(16)", "3", "err(16)"},
        {"plus(pow(10,1000),pi)", "1", "err(15)"},
        {"1.5E700", "1", "raise 15"},
        {"7.5", "2.5", "0.0"},
    };
    for (auto& c : cases)
        EXPECT_EQ(Outcome([&] { return CasModNumeric(Eval(c[0]), Eval(c[1])); }), c[2])
            << c[0] << " mod " << c[1];
    // The floor and fractional part as the integer-part functions form them.
    EXPECT_EQ(Outcome([&] { return CasSub(Eval("pi"), CasModNumeric(Eval("pi"), Eval("1"))); }),
              "3");
    EXPECT_EQ(Outcome([&] { return CasExprMod(Eval("rat(7,2)"), Eval("1")); }), "rat(1,2)");
    // The polynomial code's split of rational exponents through the service.
    EXPECT_EQ(Outcome([&] { return CasProtectNonPoly(Build("pow(x,rat(7,2))")); }),
              "times(hold(pow(x,rat(1,2))),pow(x,3))");
    EXPECT_EQ(Outcome([&] { return CasProtectNonPoly(Build("pow(x,rat(-7,2))")); }),
              "hold(pow(x,rat(-7,2)))");
}

TEST_F(CasModularTest, LogarithmTermsOfSumsBecomeOneLogarithm) {
    const char* cases[][2] = {
        {"plus(times(2,ln(x)),ln(y),1)", "plus(1,ln(times(y,pow(x,2))))"},
        {"plus(ln(x),times(-1,ln(y)))", "ln(times(pow(y,-1),x))"},
        {"plus(times(a,ln(x)),ln(y))", "plus(times(a,ln(x)),ln(y))"},
        {"plus(times(2,ln(x)),1)", "plus(1,times(2,ln(x)))"},
        {"sin(plus(ln(x),ln(y)))", "sin(ln(times(y,x)))"},
    };
    for (auto& c : cases)
        EXPECT_EQ(Outcome([&] { return CasCollectLnTerms(Eval(c[0])); }), c[1]) << c[0];
    EXPECT_EQ(Outcome([&] { return CasCollectLogTerms(Eval("plus(log(x),log(y))")); }),
              "log(times(y,x))");
    EXPECT_EQ(Outcome([&] { return Eval("pow(e,plus(times(2,ln(x)),ln(3)))"); }),
              "times(3,pow(x,2))");
}

TEST_F(CasModularTest, SameMagnitudeComparesNumbersOfOneKind) {
    const char* cases[][3] = {
        {"3", "-3", "1"},
        {"3", "4", "0"},
        {"-2.5", "2.5", "1"},
        {"rat(1,2)", "rat(-1,2)", "1"},
        {"rat(1,2)", "0.5", "0"},
        {"cplx(1,2)", "cplx(-1,-2)", "1"},
        {"cplx(1,2)", "cplx(1,-2)", "0"},
        {"x", "x", "0"},
    };
    for (auto& c : cases) {
        ExprNode* a = Eval(c[0]);
        ExprNode* b = Eval(c[1]);
        EXPECT_EQ(CasSameMagnitude(a, b), std::stoi(c[2])) << c[0] << " " << c[1];
        CasFreeTree(a);
        CasFreeTree(b);
    }
}

}  // namespace
}  // namespace tl
