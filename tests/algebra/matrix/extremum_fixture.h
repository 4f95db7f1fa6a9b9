// The fixture of the fMin and fMax tests: radians, and the right sides of a
// result's equations read back as decimals.
#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/text/txt_stored_expr.h"
#include "matrix_fixture.h"

namespace tl::test {

class ExtremumTest : public MatrixTest {
protected:
    void SetUp() override {
        MatrixTest::SetUp();
        CasSetAngleMode(kCasAngleRadian);
    }
};

inline double DecimalOf(const ExprNode* x) {
    ExprNode* a = CasApproximate(CasCopyTree(x));
    double v = std::nan("");
    if (CasIsPlusInfinity(a)) v = std::numeric_limits<double>::infinity();
    if (CasIsMinusInfinity(a)) v = -std::numeric_limits<double>::infinity();
    if (a->kind == kExprReal) v = ToDouble(a->real);
    CasFreeTree(a);
    return v;
}

// The typed text evaluated: the right sides of the result list's equations
// as decimals (NaN for an element that is no equation); empty when the
// result is no list.
inline std::vector<double> ResultNumbers(const std::string& typed) {
    std::vector<double> out;
    // The buffer stays open, as EvalText leaves it; the fixture's reset frees it.
    if (!CasTextBuffer() && CasTextBufferOpen() == 0) return out;
    const CasTextServices& services = CasGetServices().text;
    const int raised = CasWithErrorLevel([&] {
        int length = 0, position = 0, status = 0;
        if (services.textToTokens(typed.c_str(), CasTextBuffer(), &length, &position)) return;
        ExprNode* tree = services.parseExpr(&status);
        if (status != 0 || !tree) return;
        tree = CasEvaluate(tree);
        if (tree->kind == kExprList)
            for (int i = 0; i < tree->argc; ++i) {
                const ExprNode* e = CasNthArg(tree, i);
                out.push_back(e->kind == kExprEqual ? DecimalOf(e->args.rest->node) : std::nan(""));
            }
        CasFreeTree(tree);
    });
    if (raised) out.clear();
    return out;
}

// The typed text parsed (not evaluated) in stored form; empty when it does
// not parse.
inline std::vector<std::uint8_t> StoredTyped(const std::string& typed) {
    std::vector<std::uint8_t> block;
    if (!CasTextBuffer() && CasTextBufferOpen() == 0) return block;
    const CasTextServices& services = CasGetServices().text;
    CasWithErrorLevel([&] {
        int length = 0, position = 0, status = 0;
        if (services.textToTokens(typed.c_str(), CasTextBuffer(), &length, &position)) return;
        ExprNode* tree = services.parseExpr(&status);
        if (status != 0 || !tree) return;
        block.resize(CasStoredSize(tree));
        if (!CasWriteStoredExpr(&tree, block.data(), block.size())) block.clear();
        CasFreeTree(tree);
    });
    return block;
}

}  // namespace tl::test
