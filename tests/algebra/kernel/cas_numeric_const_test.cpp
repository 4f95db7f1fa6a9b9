#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_numeric_const.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::Write;

using CasNumericConstTest = test::KernelTest;

int IsConst(const char* text) {
    ExprNode* x = Build(text);
    const int answer = CasIsNumericConst(x);
    CasFreeTree(x);
    return answer;
}

// "no" when there is no value, else the value written out.
std::string Value(const char* text) {
    ExprNode* x = Build(text);
    ExprNode* value = nullptr;
    const int found = CasTryNumericValue(x, &value);
    CasFreeTree(x);
    if (!found) return value ? "value set" : "no";
    std::string written = Write(value);
    CasFreeTree(value);
    return written;
}

TEST_F(CasNumericConstTest, NumbersConstantsAndFunctionsOfThem) {
    struct Case {
        const char* x;
        int loose;
        int strict;
    };
    const Case cases[] = {
        {"3", 1, 1},
        {"rat(1,2)", 1, 1},
        {"2.5", 1, 1},
        {"plus(times(2,pi),3)", 1, 0},
        {"times(rat(1,2),pi)", 1, 0},
        {"plus(sqrt(2),1)", 1, 0},
        {"pi", 1, 0},
        {"e", 1, 0},
        {"k33(3)", 1, 0},
        {"k33(-3)", 0, 0},
        {"k33(x)", 0, 0},
        {"list(1,2)", 1, 0},
        {"mat(mat(1,2))", 1, 1},
        {"mat(mat(1,pi))", 1, 0},
        {"plus(x,1)", 0, 0},
        {"k99(1,2)", 0, 0},
        {"k102(1,2)", 0, 0},
        {"k115(7,2)", 0, 0},
        {"k189(1,2,3)", 0, 0},
        {"k97(1)", 0, 0},
        {"inf(1)", 0, 0},
        {"cplx(1,2)", 1, 0},
        {"\"a\"", 0, 0},
        {"list()", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(IsConst(c.x), c.loose);
        CasSetNumericStrict(1);
        EXPECT_EQ(IsConst(c.x), c.strict);
        CasSetNumericStrict(0);
    }
}

TEST_F(CasNumericConstTest, NumericValues) {
    // Without approximation only evaluation can change a tree.
    CasSetKindHandler(56, nullptr);
    EXPECT_EQ(Value("5"), "no");
    EXPECT_EQ(Value("plus(x,1)"), "no");
    CasSetKindHandler(56, [](ExprNode* node) {
        ExprNode* value = CasNumberToReal(CasCopyTree(node->args.first));
        CasFreeTree(node);
        return value;
    });
    EXPECT_EQ(Value("5"), "5.0");
    EXPECT_EQ(Value("rat(1,4)"), "0.25");
    // Approximation and evaluation leave this list as it is.
    EXPECT_EQ(Value("list(1.5,2.5)"), "no");
    EXPECT_EQ(Value("plus(x,1)"), "no");

    std::string big = "1";
    for (int i = 0; i < 100; ++i) big = "plus(" + big + ",1)";
    EXPECT_EQ(IsConst(big.c_str()), 1);
    EXPECT_EQ(Value(big.c_str()), "no");
}

}  // namespace
}  // namespace tl
