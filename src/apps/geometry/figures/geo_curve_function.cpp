#include "apps/geometry/figures/geo_curve_function.h"

#include <new>

#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_tree_search.h"
#include "base/scope_exit.h"
#include "base/setup_flags.h"

namespace tl {

namespace {

// The name the variable stands as while the expression is simplified, so a
// stored variable of the variable's own name cannot change it.
constexpr const char* kStandIn = "A_B_C";
constexpr int kNameKind = 3;

// Kinds whose value may change between evaluations (random numbers, time and
// the like): such an expression is never evaluated ahead.
bool HoldsVolatileKinds(const ExprNode* tree) {
    if (tree == nullptr) return false;
    return CasContainsKind2(tree, 184, 185) != 0 || CasContainsKind3(tree, 21, 22, 23) != 0 ||
           CasContainsKind3(tree, 24, 25, 26) != 0;
}

}  // namespace

GeoCurveFunction::GeoCurveFunction(const ExprRef& expression, const ExprRef& variable,
                                   bool simplify, bool undefined)
    : expression_(expression),
      entered_(expression),
      variable_(variable),
      undefined_(undefined ? 1 : 0) {
    if (IsUnusable(entered_)) {
        undefined_ = 1;
        return;
    }
    if (simplify) Simplify();
    if (IsUnusable(expression_)) undefined_ = 1;
}

RealFunction* GeoCurveFunction::Clone() const {
    return new (std::nothrow) GeoCurveFunction(*this);
}

bool GeoCurveFunction::IsUnusable(const ExprRef& expression) {
    if (!expression.IsValid()) return true;
    const ExprNode* tree = expression.GetTree();
    return tree == nullptr || CasContainsKind(tree, 35) != 0;
}

void GeoCurveFunction::Simplify() {
    ExprRef standIn = ExprRef::ExprRefFromString(kStandIn, 0);
    if (!standIn.IsValid() || standIn.GetKind() != kNameKind) return;
    ExprRef work(expression_);
    work.Substitute(variable_, standIn);
    // Every path out, an algebra error included, gives the angle unit back
    // and lets go of the stand-in name.
    const bool bound = CasBindName(kStandIn) == 0;
    const int code = CasWithErrorLevel([&] {
        CasBeginAppCall();
        const ScopeExit endCall([] { CasEndAppCall(); });
        const int saved = CasGetAngleMode();
        const ScopeExit restore([&] {
            CasSetAngleMode(saved);
            if (bound) CasUnbindName(kStandIn);
        });
        CasSetAngleMode(OsGetFlag39Mode());
        if (!HoldsVolatileKinds(work.GetTree())) work.Evaluate();
    });
    if (code != 0) return;
    work.Substitute(standIn, variable_);
    expression_ = ExprRefDual(work);
}

BcdValue GeoCurveFunction::Evaluate(const BcdValue& t) const {
    BcdValue undefined;
    undefined.BcdValSetKind(5);
    if (undefined_ != 0) return undefined;
    BcdReal result{};
    const int code = CasWithErrorLevel([&] {
        const int saved = CasGetAngleMode();
        const ScopeExit restore([&] { CasSetAngleMode(saved); });
        CasSetAngleMode(OsGetFlag39Mode());
        result = expression_.NumericAtNoCode(variable_, t.Real(), 1);
    });
    return code == 0 ? BcdValue(result) : undefined;
}

}  // namespace tl
