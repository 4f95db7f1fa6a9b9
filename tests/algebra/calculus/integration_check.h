// The contract of the integrator's stages checked numerically: the part a
// stage integrated, differentiated, gives the integrand less what it left.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "algebra/calculus/cas_derivative.h"
#include "algebra/calculus/cas_integrate_util.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_search.h"
#include "calculus_fixture.h"
#include "oracle_values.h"
#include "support/tree_text.h"

namespace tl::test {

using IntegrationStage = std::function<ExprNode*(ExprNode*, const ExprNode*, ExprNode**)>;

enum class Leaves { kNothing, kSomething, kEither };

// The typed text evaluated (the text buffer opened on first use).
inline ExprNode* TypedTree(const char* typed) {
    if (!CasTextBuffer()) CasTextBufferOpen();
    std::string failure;
    ExprNode* e = EvalTyped(Bytes(typed), &failure);
    EXPECT_NE(e, nullptr) << typed << ": " << failure;
    return e;
}

// The typed integrand through the stage: d(result)/dx = f - rest at x = 0.3,
// 0.55 and 0.8 (y = 1), and the rest empty or not as asked.
inline void ExpectStageGivesBack(IntegrationStage stage, const char* typed, Leaves leaves) {
    ExprNode* f = TypedTree(typed);
    ASSERT_NE(f, nullptr);
    ExprNode* x = CasNewName("x");
    ExprNode* rest = nullptr;
    ExprNode* result = stage(CasCopyTree(f), x, &rest);
    ASSERT_NE(rest, nullptr) << typed;
    const bool left = !CasIsIntegerZeroLeaf(rest);
    if (leaves != Leaves::kEither) EXPECT_EQ(left, leaves == Leaves::kSomething) << typed << " leaves " << Write(rest);
    if (leaves == Leaves::kNothing) EXPECT_FALSE(CasIsIntegerZeroLeaf(result)) << typed;
    EXPECT_FALSE(CasContainsKind(result, kExprError)) << typed << ": " << Write(result);
    ExprNode* d = CasIsIntegerZeroLeaf(result) ? result : CasDerivative(result, x);
    ExprNode* done = CasSub(f, rest);
    for (const char* at : {"0.3", "0.55", "0.8"}) {
        const Point p{at, "1", 0.0};
        const double want = CasIsIntegerZeroLeaf(done) ? 0.0 : ValueAt(done, p);
        const double got = CasIsIntegerZeroLeaf(d) ? 0.0 : ValueAt(d, p);
        EXPECT_NEAR(got, want, 1e-10 * std::max(1.0, std::fabs(want)))
            << typed << " at " << at << ": " << Write(d);
    }
    CasFreeTree(d);
    CasFreeTree(done);
    CasFreeTree(x);
}

}  // namespace tl::test
