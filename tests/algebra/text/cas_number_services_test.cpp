// Numbers to nodes and back.
#include <string>

#include "algebra/kernel/cas_real.h"
#include "algebra/text/cas_number_services.h"
#include "numbers/bcd_real.h"
#include "service_fixture.h"

namespace tl::test {
namespace {

using NumberNodeTest = ServiceTest;

BcdReal Real(const char* text) {
    return CasRealFromText(text);
}

BcdReal ErrorValue(int code) {
    BcdReal value{};
    BcdMakeError(code, value);
    return value;
}

TEST_F(NumberNodeTest, NodeFromNumberByClass) {
    BcdReal truth{}, falsity{}, plus{}, minus{}, undefined{};
    BcdMakeTrue(truth);
    BcdMakeFalse(falsity);
    BcdMakePosInf(plus);
    BcdMakeNegInf(minus);
    BcdSetUndefined(undefined);
    struct Case {
        BcdReal value;
        const char* node;
        int status;
    } const cases[] = {
        {truth, "TRUE()", 0},          {falsity, "FALSE()", 0},
        {plus, "inf(1)", 0},           {minus, "inf(-1)", 0},
        {undefined, "Undefined()", 0}, {Real("2.5"), "2.5", 0},
        {ErrorValue(0), "null", 33},   {ErrorValue(kBcdErrErrorToken), "null", 33},
        {ErrorValue(17), "null", 17},
    };
    for (const Case& c : cases) {
        std::string written;
        int status = -1;
        ASSERT_EQ(CasWithErrorLevel([&] { written = Write(CasNodeFromNumber(c.value, &status)); }),
                  0);
        EXPECT_EQ(written, c.node);
        EXPECT_EQ(status, c.status) << c.node;
    }
}

TEST_F(NumberNodeTest, NodeToNumberOfResultsThatStandForValues) {
    struct Case {
        const char* tree;
        int converted;    // by CasNodeToNumber
        int orUndefined;  // by CasNodeToNumberOrUndefined
        int cls;          // the class of the value written
    } const cases[] = {
        {"lt(1,2)", 1, 1, kBcdClassTrue},  // left unevaluated: it holds
        {"lt(x,2)", 0, 0, -1},
        {"TRUE()", 1, 1, kBcdClassTrue},
        {"err(246)", 1, 1, kBcdClassTrue},
        {"FALSE()", 1, 1, kBcdClassFalse},
        {"err(247)", 1, 1, kBcdClassFalse},
        {"noSolution()", 1, 1, kBcdClassFalse},
        {"err(18)", 1, 1, kBcdClassFalse},
        {"inf(1)", 1, 1, kBcdClassPosInf},
        {"inf(-1)", 1, 1, kBcdClassNegInf},
        {"inf(0)", 1, 1, kBcdClassUndefined},
        {"Undefined()", 1, 1, kBcdClassUndefined},
        {"err(17)", 1, 1, kBcdClassUndefined},
        {"2.5", 0, 0, -1},
        {"factorial(3)", 0, 1, kBcdClassUndefined},
        {"plus(k226(2),1)", 0, 1, kBcdClassUndefined},
        {"factorial(x)", 0, 0, -1},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(CasWithErrorLevel([&] {
                      ExprNode* tree = Build(c.tree);
                      BcdReal value = Real("7");
                      EXPECT_EQ(CasNodeToNumber(tree, &value), c.converted) << c.tree;
                      BcdReal other = Real("7");
                      EXPECT_EQ(CasNodeToNumberOrUndefined(tree, &other), c.orUndefined) << c.tree;
                      if (c.orUndefined) {
                          EXPECT_EQ(BcdClassify(other), c.cls) << c.tree;
                      }
                      if (!c.orUndefined) {
                          EXPECT_TRUE(CasRealEqual(other, Real("7"))) << c.tree;
                      }
                  }),
                  0);
    }
}

TEST_F(NumberNodeTest, NodeToRealAndComplexStatuses) {
    struct Case {
        const char* tree;
        int real;     // CasNodeToReal's status
        int complex;  // CasNodeToComplex's status
        const char* re;
        const char* im;
    } const cases[] = {
        {"2.5", 0, 0, "2.5", "0"},
        {"rat(1,4)", 0, 0, "0.25", "0"},
        {"cplx(2.5,1.5)", 17, 0, "2.5", "1.5"},
        {"cplx(rat(1,2),1)", 17, 0, "0.5", "1"},
        {"inf(cplx(1,1))", 17, 27, nullptr, nullptr},
        {"err(15)", 15, 15, nullptr, nullptr},
        {"plus(x,1)", 65, 65, nullptr, nullptr},
        {"sin(2)", 27, 27, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(CasWithErrorLevel([&] {
                      ExprNode* tree = Build(c.tree);
                      BcdReal real{};
                      EXPECT_EQ(CasNodeToReal(tree, &real), c.real) << c.tree;
                      BcdComplex z{};
                      EXPECT_EQ(CasNodeToComplex(tree, &z), c.complex) << c.tree;
                      if (c.re) {
                          EXPECT_TRUE(CasRealEqual(z.re, Real(c.re))) << c.tree;
                          EXPECT_TRUE(CasRealEqual(z.im, Real(c.im))) << c.tree;
                      }
                  }),
                  0);
    }
}

TEST_F(NumberNodeTest, ResultToReal) {
    struct Case {
        const char* tree;
        const char* skip;
        int status;
        const char* value;  // the value written, when there is one
        int cls;            // or its class
    } const cases[] = {
        {"cplx(2,3)", nullptr, 17, nullptr, -1},
        {"cplx(2,0)", nullptr, 0, "2", kBcdClassFinite},
        {"plus(a,1)", "a", 27, nullptr, -1},
        {"plus(a,1)", nullptr, 65, nullptr, -1},
        {"plus(a,b)", "a", 65, nullptr, -1},
        {"eq(x,1)", nullptr, 43, nullptr, -1},
        {"eq(1,2)", nullptr, 0, nullptr, kBcdClassTrue},
        {"err(16)", nullptr, 16, nullptr, -1},
        {"inf(cplx(-2,0))", nullptr, 0, nullptr, kBcdClassNegInf},
        {"inf(cplx(0,0))", nullptr, 0, nullptr, kBcdClassUndefined},
        {"inf(cplx(1,1))", nullptr, 17, nullptr, -1},
        {"Undefined()", nullptr, 0, nullptr, kBcdClassUndefined},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(CasWithErrorLevel([&] {
                      ExprNode* tree = Build(c.tree);
                      BcdReal value{};
                      EXPECT_EQ(CasResultToReal(&tree, &value, c.skip, nullptr), c.status)
                          << c.tree;
                      if (c.cls >= 0) {
                          EXPECT_EQ(BcdClassify(value), c.cls) << c.tree;
                      }
                      if (c.value) {
                          EXPECT_TRUE(CasRealEqual(value, Real(c.value))) << c.tree;
                      }
                  }),
                  0);
    }
    // x and y are disregarded by the XY form.
    ASSERT_EQ(CasWithErrorLevel([&] {
                  ExprNode* tree = Build("plus(x,y)");
                  BcdReal value{};
                  EXPECT_EQ(CasResultToRealXY(&tree, &value), 27);
              }),
              0);
}

TEST_F(NumberNodeTest, NumericResultPredicates) {
    struct Case {
        const char* tree;
        int numeric;
        int realNumeric;
    } const cases[] = {
        {"2.5", 1, 1},     {"cplx(2.5,1.5)", 1, 0}, {"cplx(rat(1,2),1)", 0, 0},
        {"inf(-1)", 1, 1}, {"inf(0)", 1, 1},        {"TRUE()", 1, 1},
        {"noSolution()", 1, 1},   {"err(17)", 1, 1},       {"Undefined()", 1, 1},
        {"lt(1,2)", 1, 1}, {"lt(x,2)", 0, 0},       {"x", 0, 0},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(CasWithErrorLevel([&] {
                      ExprNode* tree = Build(c.tree);
                      EXPECT_EQ(CasIsNumericResult(tree), c.numeric) << c.tree;
                      EXPECT_EQ(CasIsRealNumericResult(tree), c.realNumeric) << c.tree;
                  }),
                  0);
    }
}

}  // namespace
}  // namespace tl::test
