// Integer term lists and their arithmetic modulo a prime, against hand cases
// and a table made with sympy's modular polynomials
// (tools/gen_mod_poly_cases.py).
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_int_term_list.h"
#include "algebra/kernel/cas_integer_content.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_result_codes.h"
#include "big_int_support.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Big;
using test::Build;
using test::Decimal;
using test::Write;

using CasIntTermListTest = test::KernelTest;

std::string Take(ExprNode* t) {
    std::string s = Write(t);
    CasFreeTree(t);
    return s;
}

std::string TakeDec(BigInt* b) {
    std::string s = Decimal(b);
    CasBigFree(b);
    return s;
}

// "3/2;1/0" (3x^2 + 1) as the tree text of its term list; "0" the empty list.
std::string ListText(const std::string& poly) {
    if (poly == "0") return "list()";
    std::string out = "list(";
    std::istringstream terms(poly);
    bool first = true;
    for (std::string term; std::getline(terms, term, ';');) {
        const auto slash = term.find('/');
        out += (first ? "" : ",") + std::string("list(") + term.substr(slash + 1) + "," +
               term.substr(0, slash) + ")";
        first = false;
    }
    return out + ")";
}

ExprNode* Poly(const std::string& poly) {
    return Build(ListText(poly));
}

TEST_F(CasIntTermListTest, CoefficientsAreReadAndSetInOrder) {
    ExprNode* list = Build("list(list(3,5),list(1,-2))");
    const BigInt* c;
    const BigInt* d;
    std::string seen;
    for (ArgCell* i = CasIntTermListFirst(list, &c, &d); c; i = CasIntTermListNext(i, &c, &d))
        seen += Decimal(d) + ":" + Decimal(c) + " ";
    EXPECT_EQ(seen, "3:5 1:-2 ");
    EXPECT_EQ(TakeDec(CasIntTermListCoefAt(list, 1)), "-2");
    EXPECT_EQ(TakeDec(CasIntTermListCoefAt(list, 2)), "0");
    EXPECT_EQ(TakeDec(CasTermListLeadInt(list)), "5");
    EXPECT_EQ(CasTermListDegreeChecked(list), 3);
    CasFreeTree(list);

    const struct {
        int degree;
        long long value;
        const char* out;
    } cases[] = {
        {2, 0, "list(list(3,5),list(1,-2))"},  // 0 on a missing degree: nothing changes
        {1, 0, "list(list(3,5))"},
        {2, 7, "list(list(3,5),list(2,7),list(1,-2))"},
        {3, -1, "list(list(3,-1),list(1,-2))"},
        {4, 1, "list(list(4,1),list(3,5),list(1,-2))"},
        {0, 9, "list(list(3,5),list(1,-2),list(0,9))"},
    };
    for (const auto& k : cases) {
        BigInt* degree = Big(k.degree);
        ExprNode* l =
            CasIntTermListSetCoef(Build("list(list(3,5),list(1,-2))"), degree, Big(k.value));
        CasBigFree(degree);
        EXPECT_EQ(Take(l), k.out) << k.degree << " " << k.value;
    }
    EXPECT_EQ(Take(CasIntTermListSetCoefAt(Build("list()"), 2, Big(0))), "list()");
    EXPECT_EQ(Take(CasIntTermListSetLead(Build("list(list(3,5),list(1,-2))"), Big(4))),
              "list(list(3,4),list(1,-2))");
    EXPECT_EQ(Take(CasIntTermListSetLead(Build("list(list(3,5),list(1,-2))"), Big(0))),
              "list(list(1,-2))");
    BigInt* one = Big(1);
    EXPECT_EQ(Take(CasIntTermListAddToCoef(Build("list(list(3,5),list(1,-2))"), one, Big(2))),
              "list(list(3,5))");
    EXPECT_EQ(Take(CasIntTermListAddToCoef(Build("list(list(3,5))"), one, Big(0))),
              "list(list(3,5))");
    EXPECT_EQ(TakeDec(CasIntTermListCoef(Build("list()"), one)), "0");
    CasBigFree(one);
}

TEST_F(CasIntTermListTest, DegreesPastSixteenBitsRaiseInsufficientMemory) {
    ExprNode* list = Build("list(list(32768,1))");
    int degree = -1;
    EXPECT_EQ(CasWithErrorLevel([&] { degree = CasTermListDegreeChecked(list); }),
              kCasInsufficientMemory);
    ExprNode* ok = Build("list(list(32767,1))");
    EXPECT_EQ(CasTermListDegreeChecked(ok), 32767);
    EXPECT_EQ(CasTermListDegreeChecked(Build("list()")), 0);
    BigInt* p = Big(5);
    EXPECT_EQ(CasWithErrorLevel([&] { CasTermListGcdModP(list, Poly("1/1"), p); }),
              kCasInsufficientMemory);
    CasBigFree(p);
    CasFreeTree(ok);
}

TEST_F(CasIntTermListTest, IntegerSumsAndProducts) {
    const struct {
        const char* op;
        const char* r;
        const char* a;
        const char* b;
        const char* out;
    } cases[] = {
        {"add", "", "1/2;3/0", "-1/2;1/1", "list(list(1,1),list(0,3))"},
        {"add", "", "0", "2/1", "list(list(1,2))"},
        {"add", "", "2/1", "0", "list(list(1,2))"},
        {"add", "", "2/1", "-2/1", "list()"},
        // (x + 1)(x - 1): the middle terms cancel.
        {"mul", "", "1/1;1/0", "1/1;-1/0", "list(list(2,1),list(0,-1))"},
        {"mul", "", "0", "1/1", "list()"},
        {"addmul", "5/0", "2/1", "3/1", "list(list(2,6),list(0,5))"},
        {"submul", "1/2;5/0", "1/1;1/0", "1/1", "list(list(1,-1),list(0,5))"},
        {"submul", "1/2", "1/1", "1/1", "list()"},
    };
    for (const auto& k : cases) {
        const std::string op = k.op;
        ExprNode* out = nullptr;
        if (op == "add") out = CasIntTermListAdd(Poly(k.a), Poly(k.b));
        if (op == "mul") out = CasIntTermListMul(Poly(k.a), Poly(k.b));
        if (op == "addmul") out = CasIntTermListAddMul(Poly(k.r), Poly(k.a), Poly(k.b));
        if (op == "submul") out = CasIntTermListSubMul(Poly(k.r), Poly(k.a), Poly(k.b));
        EXPECT_EQ(Take(out), k.out) << k.op << " " << k.r << " " << k.a << " " << k.b;
    }
}

TEST_F(CasIntTermListTest, ResiduesModuloP) {
    BigInt* p = Big(5);
    EXPECT_EQ(Take(CasTermListModP(Poly("7/3;5/2;-1/0"), p)), "list(list(3,2),list(0,4))");
    EXPECT_EQ(Take(CasTermListSymmetricMod(Poly("4/3;10/2;2/1;3/0"), p)),
              "list(list(3,-1),list(1,2),list(0,-2))");
    EXPECT_EQ(Take(CasTermListSymmetricMod(Poly("5/3;1/0"), p)), "list(list(0,1))");
    // Products of coefficients are reduced, their sums are not: (3x + 3)^2
    // has 9 -> 4 at every product, and the middle term 4 + 4 = 8 stays.
    EXPECT_EQ(Take(CasIntTermListMulModP(Poly("3/1;3/0"), Poly("3/1;3/0"), p)),
              "list(list(2,4),list(1,8),list(0,4))");
    EXPECT_EQ(Take(CasIntTermListSubMulModP(Poly("1/2"), Poly("3/1"), Poly("2/1;1/0"), p)),
              "list(list(1,2))");
    BigInt* inverse = nullptr;
    EXPECT_EQ(Take(CasTermListMonicModPInv(Poly("2/1;1/0"), p, &inverse)),
              "list(list(1,1),list(0,3))");
    EXPECT_EQ(TakeDec(inverse), "3");
    EXPECT_EQ(Take(CasTermListMonicModP(Poly("0"), p)), "list()");
    CasBigFree(p);
}

TEST_F(CasIntTermListTest, DivisionGcdAndDerivativeModuloP) {
    BigInt* five = Big(5);
    BigInt* three = Big(3);
    BigInt* seven = Big(7);
    // 2x + 1 = 2(x + 3) and x = 2 is a root of x^2 + 1 modulo 5.
    ExprNode* r = nullptr;
    EXPECT_EQ(Take(CasTermListDivModP(Poly("1/2;1/0"), Poly("2/1;1/0"), five, &r)),
              "list(list(1,3),list(0,1))");
    EXPECT_EQ(Take(r), "list()");
    // A divisor of higher degree: no quotient, the dividend is the remainder.
    EXPECT_EQ(Take(CasTermListDivModP(Poly("3/1"), Poly("1/2"), five, &r)), "list()");
    EXPECT_EQ(Take(r), "list(list(1,3))");
    // A constant divisor scales by its inverse.
    EXPECT_EQ(Take(CasTermListQuoModP(Poly("1/2;4/0"), Poly("2/0"), five)),
              "list(list(2,3),list(0,2))");
    // Operands are brought into range first: a leading 5x^3 is 0 modulo 5.
    EXPECT_EQ(Take(CasTermListRemModP(Poly("1/2;1/0"), Poly("5/3;1/1;3/0"), five)), "list()");
    // Coprime operands give the constant 1; a common factor comes out monic.
    EXPECT_EQ(Take(CasTermListGcdModP(Poly("1/2;1/0"), Poly("1/1"), seven)), "list(list(0,1))");
    EXPECT_EQ(Take(CasTermListGcdModP(Poly("2/2;-2/0"), Poly("3/1;3/0"), seven)),
              "list(list(1,1),list(0,1))");
    EXPECT_EQ(Take(CasTermListGcdModP(Poly("0"), Poly("3/1;1/0"), seven)),
              "list(list(1,1),list(0,5))");
    EXPECT_EQ(Take(CasTermListGcdModP(Poly("0"), Poly("0"), seven)), "list()");
    // d/dx (x^3 + x) = 3x^2 + 1 = 1 modulo 3.
    EXPECT_EQ(Take(CasTermListDerivModP(Poly("1/3;1/1"), three)), "list(list(0,1))");
    EXPECT_EQ(Take(CasTermListDerivModP(Poly("1/6;1/3;2/2;4/0"), three)), "list(list(1,1))");
    EXPECT_EQ(Take(CasTermListDerivModP(Poly("4/0"), three)), "list()");
    EXPECT_EQ(Take(CasTermListDerivPairModP(Build("list(4,2)"), three)), "list(3,2)");
    // Only the leading pairs: 3x^3 vanishes, 2x^2 becomes 4x = x, x^1 stays.
    EXPECT_EQ(Take(CasTermListDerivLeadModP(Poly("1/3;2/2;1/1"), three)),
              "list(list(1,1),list(1,1))");
    // Division by the zero polynomial is integer division by zero.
    EXPECT_EQ(CasWithErrorLevel([&] { CasTermListDivModP(Poly("1/1"), Poly("5/2"), five, &r); }),
              kCasInfinity);
    EXPECT_EQ(CasWithErrorLevel([&] { CasTermListDivModP(Poly("0"), Poly("0"), five, &r); }),
              kCasUndefined);
    for (BigInt* b : {five, three, seven}) CasBigFree(b);
}

TEST_F(CasIntTermListTest, ShortsAndTheIntegerContent) {
    std::array<std::int16_t, 5> buffer{9, 9, 9, 9, 9};
    ExprNode* list = Poly("-3/3;7/0");
    CasTermListToShorts(list, buffer);
    EXPECT_EQ(buffer, (std::array<std::int16_t, 5>{7, 0, 0, -3, 9}));
    std::array<std::int16_t, 3> small{};
    EXPECT_EQ(CasWithErrorLevel([&] { CasTermListToShorts(list, small); }), kCasInsufficientMemory);
    ExprNode* wide = Poly("32768/0");
    EXPECT_EQ(CasWithErrorLevel([&] { CasTermListToShorts(wide, buffer); }),
              kCasInsufficientMemory);
    CasFreeTree(list);
    CasFreeTree(wide);

    const struct {
        const char* expr;
        const char* content;
    } contents[] = {
        {"plus(times(6,pow(x,2)),times(4,x),2)", "2"},
        {"plus(times(6,x),y)", "1"},
        {"-12", "12"},
        {"x", "1"},
    };
    for (const auto& k : contents)
        EXPECT_EQ(TakeDec(CasIntegerContent(Build(k.expr))), k.content) << k.expr;
}

// One row of the table: the prime and six polynomials.
struct Row {
    std::string p, a, b, q, r, g, d;
};

std::vector<Row> ReadTable() {
    std::ifstream in(TL_TEST_DATA_DIR "/mod_poly_cases.txt");
    std::vector<Row> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream f(line);
        Row row;
        f >> row.p >> row.a >> row.b >> row.q >> row.r >> row.g >> row.d;
        rows.push_back(row);
    }
    return rows;
}

TEST_F(CasIntTermListTest, AgreesWithSympyModularPolynomials) {
    const std::vector<Row> rows = ReadTable();
    ASSERT_GE(rows.size(), 100u) << "missing or short tests/data/mod_poly_cases.txt";
    int failures = 0;
    for (const Row& row : rows) {
        CasMemoryReset();
        BigInt* p = Big(std::stoll(row.p));
        ExprNode* rem = nullptr;
        const std::string q = Take(CasTermListDivModP(Poly(row.a), Poly(row.b), p, &rem));
        const std::string r = Take(rem);
        const std::string g = Take(CasTermListGcdModP(Poly(row.a), Poly(row.b), p));
        const std::string d = Take(CasTermListDerivModP(Poly(row.a), p));
        // The extended gcd: the same g, and s a + t b = g modulo p.
        ExprNode* s = nullptr;
        ExprNode* t = nullptr;
        const std::string eg = Take(CasTermListExtGcdModP(Poly(row.a), Poly(row.b), p, &s, &t));
        ExprNode* combo = CasIntTermListMul(s, Poly(row.a));
        combo = CasIntTermListAddMul(combo, t, Poly(row.b));
        const std::string identity = Take(CasTermListModP(combo, p));
        CasBigFree(p);
        const bool ok = q == ListText(row.q) && r == ListText(row.r) && g == ListText(row.g) &&
                        d == ListText(row.d) && eg == ListText(row.g) && identity == eg;
        if (!ok && ++failures <= 10)
            ADD_FAILURE() << row.p << " " << row.a << " / " << row.b << "\n  q " << q << "\n  r "
                          << r << "\n  g " << g << "\n  d " << d << "\n  ext " << eg << " "
                          << identity;
    }
    EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace tl
