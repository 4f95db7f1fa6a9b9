#include <gtest/gtest.h>

#include <cstdint>

#include "algebra/kernel/cas_node.h"
#include "algebra/text/cas_check_result.h"
#include "support/tree_text.h"
#include "text_fixture.h"

namespace tl {
namespace {

using test::Build;
using test::Write;

using CheckResultTest = test::TextTest;

struct Case {
    const char* tree;
    const char* shown;
    int status;
};

void ExpectChecked(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        std::uint16_t status = 99;
        ExprNode* shown = CasCheckResult(Build(c.tree), &status);
        EXPECT_EQ(Write(shown), c.shown) << c.tree;
        EXPECT_EQ(status, c.status) << c.tree;
        CasFreeTree(shown);
    }
}

TEST_F(CheckResultTest, ErrorNodesBecomeLeavesOrStatuses) {
    ExpectChecked({
        {"err(246,16)", "err(246,16)", 16},
        {"err(18,16)", "err(18,16)", 16},
        {"err(201)", "Undefined()", 0},
        {"err()", "Undefined()", 0},
        {"err(247,201)", "Undefined()", 0},
        {"err(247)", "FALSE()", 0},
        {"err(246,18)", "TRUE()", 0},
        {"err(18)", "noSolution()", 18},
        {"err(18,246)", "noSolution()", 18},
        {"err(106)", "done()", 106},
        {"err(241)", "Identity()", 241},
        {"err(200)", "err(200)", 200},
        {"err(230,18)", "err(230,18)", 230},
    });
}

TEST_F(CheckResultTest, TreesAreExaminedPartByPart) {
    ExpectChecked({
        {"x", "x", 0},
        {"plus(x,1)", "plus(x,1)", 0},
        {"list(1,err(16),3)", "err(16)", 16},
        {"list(1,err(18),err(16))", "noSolution()", 18},
        {"list(1,Undefined(),3)", "list(1,Undefined(),3)", 0},
        {"list(err(247),err(246))", "list(FALSE(),TRUE())", 0},
        {"mat(mat(1,err(201)))", "mat(mat(1,Undefined()))", 0},
        {"plus(x,Undefined())", "Undefined()", 0},
        {"sin(inf(0))", "Undefined()", 0},
        {"inf(0)", "Undefined()", 0},
        {"plus(x,inf(1))", "plus(x,inf(1))", 0},
        {"eq(x,inf(0))", "Undefined()", 0},
        {"eq(x,Undefined())", "eq(x,Undefined())", 0},
        {"eq(x,piecewise(inf(0),gt(x,0)))", "eq(x,piecewise(Undefined(),gt(x,0)))", 0},
        {"plus(1,piecewise(inf(0),gt(x,0)))", "plus(1,piecewise(Undefined(),gt(x,0)))", 0},
        {"or(err(247),x)", "or(FALSE(),x)", 0},
        {"sin(err(16))", "err(16)", 16},
    });
    std::uint16_t status = 99;
    EXPECT_EQ(CasCheckResult(nullptr, &status), nullptr);
    EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace tl
