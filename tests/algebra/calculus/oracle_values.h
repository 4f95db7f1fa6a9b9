// Typed text evaluated, and trees evaluated at points, for the oracle tests
// of this library.
#pragma once

#include <cmath>
#include <string>

#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_services.h"
#include "numbers/bcd_text.h"

namespace tl::test {

struct Point {
    std::string x, y;
    double expected;
};

// The typed text parsed and evaluated; null with *failure set otherwise.
inline ExprNode* EvalTyped(const std::string& text, std::string* failure) {
    const CasTextServices& services = CasGetServices().text;
    int length = 0, position = 0;
    if (services.textToTokens(text.c_str(), CasTextBuffer(), &length, &position) != 0) {
        *failure = "token error";
        return nullptr;
    }
    int status = 0;
    ExprNode* tree = services.parseExpr(&status);
    if (status != 0 || !tree) {
        *failure = "parse error";
        return nullptr;
    }
    return CasEvaluate(tree);
}

inline double ToDouble(const BcdReal& r) {
    BcdDisplayDigits d{};
    if (BcdSplitForDisplay(r, d)) return std::nan("");
    double v = 0;
    for (int i = 0; i < kBcdDigits; ++i) v += d.digits[i] * std::pow(10.0, d.exponent - i);
    return d.sign ? -v : v;
}

inline ExprNode* Number(const std::string& text) {
    BcdReal r{};
    BcdFromText(text.c_str(), r);
    return CasBcdToNode(r);
}

// The tree's value with x and y given; NaN when it is not a real number.
inline double ValueAt(const ExprNode* tree, const Point& p) {
    ExprNode* x = CasNewName("x");
    ExprNode* y = CasNewName("y");
    ExprNode* vx = Number(p.x);
    ExprNode* vy = Number(p.y);
    ExprNode* t = CasReplaceExEvaluate(CasCopyTree(tree), x, vx);
    t = CasReplaceExEvaluate(t, y, vy);
    t = CasApproximate(t);
    const double v = t->kind == kExprReal ? ToDouble(t->real) : std::nan("");
    for (ExprNode* n : {x, y, vx, vy, t}) CasFreeTree(n);
    return v;
}

}  // namespace tl::test
