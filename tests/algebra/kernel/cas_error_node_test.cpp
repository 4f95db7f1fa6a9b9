#include <gtest/gtest.h>

#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "kernel_usage.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::CurrentKernelUsage;
using test::Write;

using CasErrorNodeTest = test::KernelTest;

TEST_F(CasErrorNodeTest, TheFirstRealErrorCodeIsFoundInsideContainers) {
    const struct {
        const char* text;
        int found;  // CasFindErrorCode
        int first;  // CasErrorCodeOf
    } cases[] = {
        {"list(err(18),err(43))", 43, 18},
        {"list(err(18))", 0, 18},
        {"err(201,106,17,16)", 17, 201},
        {"eq(x,list(1,err(106,16)))", 16, 0},
        {"mat(mat(err(9)),mat(err(4)))", 9, 9},
        {"ne(err(246),err(0),err(200),err(-3),err(45))", 45, 246},
        {"plus(x,err(16))", 0, 0},  // not a container: its arguments are not searched
        {"list(x,3)", 0, 0},
        {"err()", 0, 0},
    };
    for (const auto& c : cases) {
        const ExprNode* tree = Build(c.text);
        EXPECT_EQ(CasFindErrorCode(tree), c.found) << c.text;
        EXPECT_EQ(CasErrorCodeOf(tree), c.first) << c.text;
    }
    EXPECT_EQ(CasFindErrorCode(nullptr), 0);
}

TEST_F(CasErrorNodeTest, ErrorNodesHoldTheirCodes) {
    const ExprNode* err = CasError(43);
    EXPECT_EQ(Write(err), "err(43)");
    EXPECT_EQ(err->flags, kExprFlagEvaluated);
    EXPECT_TRUE(CasErrorHasCode(Build("err(18,241)"), 241));
    EXPECT_FALSE(CasErrorHasCode(Build("err(18,241)"), 43));
    EXPECT_FALSE(CasErrorHasCode(Build("list(err(43))"), 43));
    EXPECT_FALSE(CasErrorHasCode(nullptr, 43));

    CasMemoryReset();
    const test::KernelUsage before = CurrentKernelUsage();
    CasFreeTree(CasFreeAndError(Build("plus(x,1)"), 16));
    CasFreeTree(CasFreeAndError2(Build("x"), Build("\"s\""), 16));
    ExprNode* three = CasFreeAndError3(Build("list(1)"), Build("2.5"), nullptr, 9);
    EXPECT_EQ(Write(three), "err(9)");
    CasFreeTree(three);
    EXPECT_EQ(CurrentKernelUsage(), before);
}

TEST_F(CasErrorNodeTest, AttachingAnErrorKeepsTheFirstRealOne) {
    const struct {
        const char* tree;
        int code;
        const char* result;
    } cases[] = {
        {"plus(x,err(43))", 17, "err(17)"},
        {"plus(x,err(43))", 201, "err(43)"},
        {"plus(err(201),x,err(246,201))", 18, "err(18,201,246)"},
        {"plus(err(202),err(16,15))", 241, "err(16)"},
        {"x", 43, "err(43)"},
        {"list()", 201, "err(201)"},
    };
    CasMemoryReset();
    const test::KernelUsage before = CurrentKernelUsage();
    for (const auto& c : cases) {
        ExprNode* result = CasAttachError(Build(c.tree), c.code);
        EXPECT_EQ(Write(result), c.result) << c.tree << " with " << c.code;
        CasFreeTree(result);
    }
    EXPECT_EQ(CurrentKernelUsage(), before);
    EXPECT_EQ(Write(CasCollectErrors(nullptr, CasError(5))), "err(5)");
}

TEST_F(CasErrorNodeTest, HoistingReplacesANodeByTheErrorsOfItsArguments) {
    const struct {
        const char* tree;
        int hoisted;
        const char* result;
    } cases[] = {
        {"err(16)", 1, "err(16)"},
        {"plus(x,err(16))", 1, "err(16)"},
        {"plus(err(201),x,err(202))", 1, "err(201,202)"},
        {"plus(err(201),err(16),err(43))", 1, "err(16)"},
        {"plus(x,sin(err(16)))", 0, "plus(x,sin(err(16)))"},
        {"x", 0, "x"},
    };
    for (const auto& c : cases) {
        ExprNode* tree = Build(c.tree);
        EXPECT_EQ(CasHoistErrors(&tree), c.hoisted) << c.tree;
        EXPECT_EQ(Write(tree), c.result) << c.tree;
    }
    ExprNode* none = nullptr;
    EXPECT_EQ(CasHoistErrors(&none), 0);
}

}  // namespace
}  // namespace tl
