// The exact-fraction numbers, the whole-list routines and the
// normal-equation solver of the regressions.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "../support/break_after_host.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_text.h"
#include "numbers/os_real_bytes.h"
#include "stat_calc_fixture.h"
#include "stats/stat_fraction.h"
#include "stats/stat_list_ops.h"
#include "stats/stat_normal_solver.h"

namespace tl::test {
namespace {

std::string RealText(const BcdReal& x) {
    char text[kBcdTextCapacity] = {};
    BcdToTextNormalZ(x, text);
    return text;
}

// "n/d" for an exact fraction, "~value" for a decimal one.
std::string FracText(const StatFraction& f) {
    BcdReal num = f.num;
    num.b[kStatFracFlagByte] = 0;
    char text[64];
    if (StatFracIsDecimal(f))
        std::snprintf(text, sizeof text, "~%.15g", ToDouble(num));
    else
        std::snprintf(text, sizeof text, "%.15g/%.15g", ToDouble(num), ToDouble(f.den));
    return text;
}

StatFraction Frac(const char* num, const char* den) {
    StatFraction f{Num(num), Num(den)};
    return f;
}

StatFraction FromText(const char* text) {
    StatFraction f{};
    StatFracFromReal(Num(text), f);
    return f;
}

// Digit-for-digit equality of two finite reals.
bool SameDigits(const BcdReal& a, const BcdReal& b) {
    return std::memcmp(a.b, b.b, 8) == 0 && a.exp == b.exp;
}

class StatFractionTest : public StatCalcTest {};

TEST_F(StatFractionTest, NormalFormAndConversions) {
    const struct {
        const char *num, *den, *want;
    } normal[] = {
        {"6", "4", "3/2"},  {"-6", "-4", "3/2"}, {"2", "-4", "-1/2"},
        {"0", "-7", "0/1"}, {"21", "14", "3/2"}, {"100000000000000", "3", "~33333333333333.3"},
    };
    for (const auto& c : normal) {
        StatFraction f = Frac(c.num, c.den);
        StatFracNormalize(f);
        EXPECT_EQ(FracText(f), c.want) << c.num << "/" << c.den;
    }
    StatFraction undefined = Frac("5", "0");
    StatFracNormalize(undefined);
    ASSERT_TRUE(StatFracIsDecimal(undefined));
    BcdReal v{};
    StatFracToReal(undefined, v);
    EXPECT_EQ(BcdClassify(v), kBcdClassUndefined);

    // Decimals of moderate size become exact; the rest stay decimal.
    const struct {
        const char *text, *want;
        int code;
    } from[] = {
        {"0.5", "1/2", 0},
        {"-123.456", "-15432/125", 0},
        {"0.1", "1/10", 0},
        {"7", "7/1", 0},
        {"1000000000000", "1000000000000/1", 0},
        {"10000000000000", "~10000000000000", 18},
        {"0.000000000000015", "~1.5e-14", 18},
    };
    for (const auto& c : from) {
        StatFraction f{};
        EXPECT_EQ(StatFracFromReal(Num(c.text), f), c.code) << c.text;
        EXPECT_EQ(FracText(f), c.want) << c.text;
    }
    // 1/3 stays exact until it is converted back, once.
    StatFraction third = FromText("1");
    StatFracDiv(third, FromText("3"));
    EXPECT_EQ(FracText(third), "1/3");
    StatFracToReal(third, v);
    EXPECT_TRUE(SameDigits(v, Num("0.333333333333333")));
}

TEST_F(StatFractionTest, ArithmeticStaysExactWithinTheLimit) {
    StatFraction sum = Frac("1", "3");
    StatFracAdd(sum, Frac("1", "6"));
    EXPECT_EQ(FracText(sum), "1/2");
    StatFracSub(sum, Frac("1", "2"));
    EXPECT_EQ(StatFracIsZero(sum), kBcdYes);
    EXPECT_EQ(FracText(sum), "0/1");
    StatFraction q = Frac("-3", "4");
    StatFracDiv(q, Frac("9", "8"));
    EXPECT_EQ(FracText(q), "-2/3");
    StatFracNegate(q);
    EXPECT_EQ(FracText(q), "2/3");

    // A reduced numerator past the growth limit turns decimal instead of
    // overflowing; so does every result with a decimal operand.
    StatFraction big = Frac("9999999", "10000000");
    StatFracMul(big, Frac("9999999", "10000000"));
    EXPECT_TRUE(StatFracIsDecimal(big));
    BcdReal v{};
    StatFracToReal(big, v);
    EXPECT_TRUE(SameDigits(v, Num("0.99999980000001")));
    StatFraction mixed = Frac("1", "2");
    StatFracAdd(mixed, FromText("10000000000000"));
    EXPECT_EQ(FracText(mixed), "~10000000000000.5");
    // A decimal that has become small again is made exact on request.
    StatFraction back = FromText("10000000000000");
    StatFracDiv(back, FromText("10000000000000"));
    StatFracMakeExact(back);
    EXPECT_EQ(FracText(back), "1/1");
    // Division by zero is an error value, not a fraction.
    StatFraction byZero = Frac("1", "2");
    StatFracDiv(byZero, StatFracZero());
    EXPECT_EQ(StatFracIsZero(byZero), kBcdNotComparable);
    BcdReal g = Num("84");
    EXPECT_EQ(StatFracGcd(g, Num("36")), 0);
    EXPECT_EQ(RealText(g), "12");
}

TEST_F(StatFractionTest, ComplexQuotientsAndModuli) {
    auto cf = [](const char* re, const char* im) {
        StatComplexFraction z{};
        StatCFracFromComplex({Num(re), Num(im)}, z);
        return z;
    };
    // (3 + 4i) / 2i = 2 - 1.5i by the purely imaginary shortcut.
    StatComplexFraction z = cf("3", "4");
    EXPECT_EQ(StatCFracDiv(z, cf("0", "2")), 0);
    EXPECT_EQ(FracText(z.re), "2/1");
    EXPECT_EQ(FracText(z.im), "-3/2");
    // (1 + 2i) / (0.5 + 0.25i) = 3.2 + 2.4i exactly.
    z = cf("1", "2");
    EXPECT_EQ(StatCFracDiv(z, cf("0.5", "0.25")), 0);
    EXPECT_EQ(FracText(z.re), "16/5");
    EXPECT_EQ(FracText(z.im), "12/5");
    // (1 + i)(1 - i) = 2.
    z = cf("1", "1");
    StatCFracMul(z, cf("1", "-1"));
    EXPECT_EQ(FracText(z.re), "2/1");
    EXPECT_EQ(StatFracIsZero(z.im), kBcdYes);
    StatFraction m{};
    StatCFracAbs(cf("-2.5", "0"), m);
    EXPECT_EQ(FracText(m), "5/2");
    StatCFracAbs(cf("3", "4"), m);
    EXPECT_EQ(FracText(m), "~5");
    EXPECT_EQ(StatCFracIsZero(cf("0", "0")), kBcdYes);
    EXPECT_EQ(StatCFracIsZero(cf("0", "0.00000000000000000001")), kBcdNo);
}

class StatListOpsTest : public StatBackendTest {
protected:
    static void Matrix(const char* name, int rows, int columns, const std::vector<TestElem>& e) {
        StatVarName names("main", name);
        McsDeleteVar("main", name);
        ASSERT_EQ(OsCreateMatrix(names.folder, names.name, 12, rows, columns, kMcsKindReal), 0);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const TestElem& t = e[static_cast<std::size_t>(r * columns + c)];
                ASSERT_EQ(
                    OsSetMatrixElement("main", name, static_cast<std::uint32_t>(t.bytes.size()), r,
                                       c, t.kind, t.bytes.data()),
                    0);
            }
    }
    static std::string Element(const char* name, int r, int c, int* kind = nullptr) {
        std::uint32_t size = 0;
        McsAddr address = 0;
        int k = 0;
        EXPECT_EQ(OsGetMatrixElement("main", name, r, c, &size, &address, &k), 0);
        if (kind) *kind = k;
        return RealText(OsRealFromBytes(McsPtr(address, 12)));
    }
};

TEST_P(StatListOpsTest, ElementwiseRoutinesAndSums) {
    MakeList("a", {R("1.5"), R("-2"), R("4")});
    MakeList("b", {R("0.5"), R("3"), R("-1")});
    ASSERT_EQ(StatListSub(Ref("a"), Ref("b"), Ref("a")), 0);
    EXPECT_EQ(Texts("a"), Shown({"1", "-5", "5"}));
    ASSERT_EQ(StatListMul(Ref("a"), Ref("b"), Ref("b")), 0);
    EXPECT_EQ(Texts("b"), Shown({"0.5", "-15", "-5"}));
    ASSERT_EQ(StatListAdd(Ref("a"), Ref("b"), Ref("b")), 0);
    EXPECT_EQ(Texts("b"), Shown({"1.5", "-20", "0"}));
    ASSERT_EQ(StatListSquare(Ref("b"), Ref("a")), 0);
    EXPECT_EQ(Texts("a"), Shown({"2.25", "400", "0"}));
    BcdReal mean{};
    ASSERT_EQ(StatListMean(Ref("a"), mean), 0);
    EXPECT_TRUE(Agrees(ToDouble(mean), 1609.0 / 12, 12));

    // 0.1 ten times is exactly 1 whatever back-end is selected.
    MakeList("tenth", std::vector<TestElem>(10, R("0.1")));
    BcdReal sum{};
    ASSERT_EQ(StatListSumExact(Ref("tenth"), sum), 0);
    EXPECT_TRUE(SameDigits(sum, Num("1")));

    const struct {
        std::vector<TestElem> elems;
        int code;
    } bad[] = {{{R("1"), C("1", "2")}, 16}, {{R("1"), S("x")}, 8}, {{}, 8}};
    for (const auto& c : bad) {
        MakeList("bad", c.elems);
        EXPECT_EQ(StatListSum(Ref("bad"), sum), c.code);
        EXPECT_EQ(BcdGetErrorCode(sum), c.code);
        EXPECT_EQ(StatListSumExact(Ref("bad"), sum), c.code);
    }
    EXPECT_EQ(StatListSum(Ref("missing"), sum), 65);
    EXPECT_EQ(StatListMul(Ref("missing"), Ref("b"), Ref("b")), 4);
}

TEST_P(StatListOpsTest, MatrixProductReplacesItsOperandOnlyWhenDone) {
    Matrix("m", 2, 2, {R("1"), R("2"), R("3"), R("4")});
    Matrix("v", 2, 1, {R("5"), R("6")});
    ASSERT_EQ(StatMatrixProduct(Ref("m"), Ref("v"), Ref("v")), 0);
    EXPECT_EQ(Element("v", 0, 0), "17");
    EXPECT_EQ(Element("v", 1, 0), "39");
    EXPECT_FALSE(Exists("@APLWORK", "sta_cmmt"));
    // A complex product whose imaginary part cancels is stored as a real.
    Matrix("row", 1, 2, {C("1", "1"), R("0")});
    Matrix("col", 2, 1, {C("1", "-1"), R("7")});
    ASSERT_EQ(StatMatrixProduct(Ref("row"), Ref("col"), Ref("p")), 0);
    int kind = 0;
    EXPECT_EQ(Element("p", 0, 0, &kind), "2");
    EXPECT_EQ(kind, kMcsKindReal);
    EXPECT_EQ(StatMatrixProduct(Ref("v"), Ref("m"), Ref("p")), 9);
}

TL_STAT_ON_BOTH_BACKENDS(StatListOpsTest);

class StatSolverTest : public StatListOpsTest {
protected:
    // A x = b in "main" with x made ready; the solver's code.
    int Solve(int n, const std::vector<TestElem>& a, const std::vector<TestElem>& b) {
        Matrix("sim_mata", n, n, a);
        Matrix("sim_matb", n, 1, b);
        Matrix("sim_rslt", n, 1, std::vector<TestElem>(static_cast<std::size_t>(n), R("0")));
        return StatSolveNormalEquations(n, "main", "sim_mata", "sim_matb", "sim_rslt");
    }
    BcdReal X(int i) {
        std::uint32_t size = 0;
        McsAddr address = 0;
        int kind = 0;
        EXPECT_EQ(OsGetMatrixElement("main", "sim_rslt", i, 0, &size, &address, &kind), 0);
        return OsRealFromBytes(McsPtr(address, 12));
    }
    static bool NoneLeft() {
        for (const char* name : {"sim_mata", "sim_matb", "sim_rslt"})
            if (Exists("main", name)) return false;
        return true;
    }
};

TEST_P(StatSolverTest, ExactSolutionsAreRoundedOnceAtTheEnd) {
    ASSERT_EQ(Solve(3, {R("3"), R("0"), R("0"), R("0"), R("3"), R("0"), R("0"), R("0"), R("3")},
                    {R("1"), R("1"), R("1")}),
              0);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Agrees(ToDouble(X(i)), 1.0 / 3, 12));
    if (GetParam() == kBcdBackendHandheld) EXPECT_TRUE(SameDigits(X(0), Num("0.333333333333333")));
    // An integer solution has no rounding residue.
    ASSERT_EQ(Solve(2, {R("0.1"), R("0.2"), R("0.3"), R("0.7")}, {R("0.5"), R("1.7")}), 0);
    EXPECT_TRUE(SameDigits(X(0), Num("1")));
    EXPECT_TRUE(SameDigits(X(1), Num("2")));
    ASSERT_EQ(Solve(1, {R("5")}, {R("2")}), 0);
    EXPECT_TRUE(SameDigits(X(0), Num("0.4")));
    // A difference within 1E-13 of the term it cancels is exactly 0.
    ASSERT_EQ(Solve(3,
                    {R("1"), R("0"), R("0"), R("0"), R("1"), R("0"), R("31415926535897.9"), R("0"),
                     R("1")},
                    {R("0.0000000000000271828182845905"), R("0"), R("0.853973422267358")}),
              0);
    EXPECT_EQ(RealText(X(2)), "0");
    EXPECT_EQ(X(2).exp, 0);
    // Complex entries give complex solutions: (2i) x = 4 gives -2i.
    Matrix("sim_mata", 1, 1, {C("0", "2")});
    Matrix("sim_matb", 1, 1, {R("4")});
    Matrix("sim_rslt", 1, 1, {R("0")});
    ASSERT_EQ(StatSolveNormalEquations(1, "main", "sim_mata", "sim_matb", "sim_rslt"), 0);
    int kind = 0;
    EXPECT_EQ(Element("sim_rslt", 0, 0, &kind), "0");
    EXPECT_EQ(kind, kMcsKindComplex);
}

TEST_P(StatSolverTest, FailuresLeaveNoMatrixBehind) {
    const struct {
        int n;
        std::vector<TestElem> a, b;
        int code;
    } cases[] = {
        {3,
         {R("1"), R("2"), R("3"), R("1"), R("2"), R("3"), R("0"), R("1"), R("5")},
         {R("1"), R("1"), R("2")},
         18},
        {2, {R("1"), R("2"), R("2"), R("4")}, {R("1"), R("2")}, 18},
        {1, {R("0")}, {R("1")}, 18},
        {2, {R("1"), Undef(), R("2"), R("4")}, {R("1"), R("2")}, 8},
        {1, {E("x")}, {R("1")}, 27},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Solve(c.n, c.a, c.b), c.code) << c.n;
        EXPECT_TRUE(NoneLeft()) << c.n;
    }
    EXPECT_EQ(StatSolveNormalEquations(2, "main", "nothing", "sim_matb", "sim_rslt"), 4);
    // A break during the decomposition ends the solve with 1.
    BreakAfterHost breaking(0);
    UseHost(breaking);
    EXPECT_EQ(Solve(3, {R("2"), R("1"), R("0"), R("1"), R("2"), R("1"), R("0"), R("1"), R("2")},
                    {R("1"), R("1"), R("1")}),
              1);
    EXPECT_TRUE(NoneLeft());
}

TEST_P(StatSolverTest, RandomSystemsAgreeWithExactFractions) {
    int checked = 0;
    std::ifstream file(std::string(TL_TEST_DATA_DIR) + "/stat_solver_cases.txt");
    ASSERT_TRUE(file.good());
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::vector<std::string>> parts;
        std::string part;
        std::istringstream in(line);
        while (std::getline(in, part, '|')) parts.push_back(Words(part));
        const int n = std::stoi(parts[0][0]);
        std::vector<TestElem> a, b;
        for (const std::string& v : parts[1]) a.push_back(R(v.c_str()));
        for (const std::string& v : parts[2]) b.push_back(R(v.c_str()));
        ASSERT_EQ(Solve(n, a, b), 0) << line;
        for (int i = 0; i < n; ++i) {
            const BcdReal want = Num(parts[3][static_cast<std::size_t>(i)].c_str());
            if (GetParam() == kBcdBackendHandheld)
                EXPECT_TRUE(SameDigits(X(i), want)) << line << " x" << i << " " << RealText(X(i));
            else  // this back-end divides to 13 digits
                EXPECT_TRUE(Agrees(ToDouble(X(i)), ToDouble(want), 12)) << line << " x" << i;
        }
        ++checked;
    }
    EXPECT_EQ(checked, 40);
}

TL_STAT_ON_BOTH_BACKENDS(StatSolverTest);

}  // namespace
}  // namespace tl::test
