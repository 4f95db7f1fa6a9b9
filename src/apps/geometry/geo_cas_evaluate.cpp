#include "apps/geometry/geo_cas_evaluate.h"

#include <cstdlib>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_term_list.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/expr_node.h"
#include "algebra/matrix/cas_mat_elements.h"
#include "algebra/solve/cas_degree.h"
#include "algebra/solve/cas_tree_utils.h"
#include "algebra/text/cas_number_services.h"
#include "algebra/text/cas_service_frame.h"
#include "algebra/text/txt_tree_copy.h"
#include "apps/geometry/figures/geo_curve_result.h"
#include "apps/geometry/figures/geo_internal_names.h"
#include "base/scope_exit.h"
#include "base/setup_flags.h"

namespace tl {

namespace {

// Frees an algebra-memory tree when the scope ends, unless released.
class Owned {
public:
    explicit Owned(ExprNode* tree = nullptr) : tree_(tree) {}
    ~Owned() { CasFreeTree(tree_); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ExprNode* get() const { return tree_; }
    ExprNode* release() {
        ExprNode* t = tree_;
        tree_ = nullptr;
        return t;
    }

private:
    ExprNode* tree_;
};

// The node's real value, when it stands for a real number.
bool Number(const ExprNode* node, BcdValue& out) {
    if (node == nullptr) return false;
    BcdReal r{};
    if (CasNodeToReal(node, &r) != 0) return false;
    out = BcdValue(r);
    return true;
}

// A copy of the coefficient of var^n in e (0 when there is none); e borrowed.
ExprNode* Coefficient(const ExprNode* e, const ExprNode* var, int n) {
    Owned list(CasPolyTermList(CasCopyTree(e), var));
    if (!CasIsTermList(list.get())) return nullptr;
    for (int i = 0; i < list.get()->argc; ++i) {
        const ExprNode* pair = GeoExprArg(list.get(), i);
        if (CasIsIntegerN(GeoExprArg(pair, 0), n)) return CasCopyTree(GeoExprArg(pair, 1));
    }
    return CasZero();
}

bool NumericCoefficient(const ExprNode* e, const ExprNode* var, int n, BcdValue& out) {
    Owned c(Coefficient(e, var, n));
    return Number(c.get(), out);
}

struct VarsSeen {
    int count = 0;
    bool u = false;
    bool w = false;
    bool other = false;
};

VarsSeen VariablesOf(const ExprNode* e, const ExprNode* u, const ExprNode* w) {
    VarsSeen seen;
    Owned list(CasListVariables(e));
    if (list.get() == nullptr) return seen;
    for (int i = 0; i < list.get()->argc; ++i) {
        const ExprNode* v = GeoExprArg(list.get(), i);
        ++seen.count;
        if (CasTreeEqual(v, u))
            seen.u = true;
        else if (w != nullptr && CasTreeEqual(v, w))
            seen.w = true;
        else
            seen.other = true;
    }
    return seen;
}

bool HasKind(const ExprNode* e, int kind) {
    return CasContainsKind(e, kind) != 0;
}

// Complex values and infinities make no curve (an infinity only inside a
// construct that is allowed to hold one).
bool HasBadParts(const ExprNode* e, int allowedA, int allowedB) {
    if (HasKind(e, kExprComplex) || HasKind(e, kExprImagSymbol)) return true;
    if (!HasKind(e, kExprInfinity)) return false;
    return !HasKind(e, allowedA) && !(allowedB != 0 && HasKind(e, allowedB));
}

GeoCurveResult LineResult(const BcdValue& a, const BcdValue& b, const BcdValue& c) {
    GeoCurveResult r;
    r.kind = kGeoResultLine;
    r.reals[0] = a;
    r.reals[1] = b;
    r.reals[2] = c;
    return r;
}

// y = f(u): e itself, when it holds no variable but u and no complex part.
GeoCurveResult FunctionForm(const ExprNode* e, const ExprNode* u) {
    GeoCurveResult r;
    const VarsSeen seen = VariablesOf(e, u, nullptr);
    if (seen.other || HasBadParts(e, kExprFinCalc, kExprPiecewise)) return r;
    r.kind = kGeoResultFunction;
    r.trees[0] = CasCopyTree(e);
    return r;
}

GeoCurveResult ConicRule(const ExprNode* e, const ExprNode* u, const ExprNode* w) {
    GeoCurveResult none;
    if (HasBadParts(e, kExprFinCalc, 0)) return none;
    const int degU = CasPolyDegree(e, u);
    const int degW = CasPolyDegree(e, w);
    if (degU > 2 || degW > 2) return none;
    if (degW == 1 && degW >= degU) {
        BcdValue a;
        BcdValue b;
        BcdValue c;
        Owned rest(Coefficient(e, u, 0));
        if (rest.get() != nullptr && NumericCoefficient(e, u, 1, a) &&
            NumericCoefficient(rest.get(), w, 1, b) && NumericCoefficient(rest.get(), w, 0, c))
            return LineResult(a, b, c);
    }
    BcdValue uu;
    if (!NumericCoefficient(e, u, 2, uu)) return none;
    Owned p1(Coefficient(e, u, 1));
    Owned p0(Coefficient(e, u, 0));
    if (p1.get() == nullptr || p0.get() == nullptr || CasPolyDegree(p1.get(), w) >= 2) return none;
    GeoCurveResult r;
    r.reals[0] = uu;
    if (!NumericCoefficient(p0.get(), w, 2, r.reals[1]) ||
        !NumericCoefficient(p1.get(), w, 1, r.reals[2]) ||
        !NumericCoefficient(p1.get(), w, 0, r.reals[3]) ||
        !NumericCoefficient(p0.get(), w, 1, r.reals[4]) ||
        !NumericCoefficient(p0.get(), w, 0, r.reals[5]))
        return none;
    r.kind = kGeoResultConic;
    return r;
}

// e = a1 w + a0 solved for w, then read as a function of u.
GeoCurveResult SolveForW(const ExprNode* e, const ExprNode* u, const ExprNode* w) {
    if (CasPolyDegree(e, w) != 1) return GeoCurveResult();
    ExprNode* a1 = Coefficient(e, w, 1);
    ExprNode* a0 = Coefficient(e, w, 0);
    if (a1 == nullptr || a0 == nullptr) {
        CasFreeTree(a1);
        CasFreeTree(a0);
        return GeoCurveResult();
    }
    ExprNode* quotient = CasDiv(a0, a1);
    Owned solved(CasEvaluate(CasMul(CasMinusOne(), quotient)));
    return FunctionForm(solved.get(), u);
}

GeoCurveResult ClassifyTwoVar(const ExprNode* e, const ExprNode* u, const ExprNode* w,
                              bool equation, int noForms) {
    GeoCurveResult none;
    const VarsSeen seen = VariablesOf(e, u, w);
    if (seen.other) return none;
    const bool functionCapable = !seen.w;
    if (noForms == 0) {
        if (seen.count == 0) {
            BcdValue c;
            if (equation || !Number(e, c)) return none;
            return LineResult(BcdValue::BcdValFromInt(0), BcdValue::BcdValFromInt(-1), c);
        }
        if (seen.u && !seen.w) {
            BcdValue m;
            BcdValue c;
            if (CasPolyDegree(e, u) <= 1 && NumericCoefficient(e, u, 1, m) &&
                NumericCoefficient(e, u, 0, c))
                return LineResult(m, BcdValue::BcdValFromInt(equation ? 0 : -1), c);
        } else if (seen.w && !seen.u) {
            BcdValue b;
            BcdValue c;
            if (CasPolyDegree(e, w) <= 1 && NumericCoefficient(e, w, 1, b) &&
                NumericCoefficient(e, w, 0, c))
                return LineResult(BcdValue::BcdValFromInt(0), b, c);
            return none;
        } else {
            GeoCurveResult conic = ConicRule(e, u, w);
            if (conic.kind != kGeoResultNone) return conic;
        }
    }
    if (functionCapable && !equation) return FunctionForm(e, u);
    if (seen.w) return SolveForW(e, u, w);
    return none;
}

bool IsName(const ExprNode* node, const char* text) {
    Owned name(CasNewName(text));
    return node != nullptr && CasTreeEqual(node, name.get());
}

GeoCurveResult MatrixRules(const ExprNode* m) {
    GeoCurveResult r;
    const int rows = m->argc;
    const ExprNode* first = GeoExprArg(m, 0);
    if (rows < 1 || first == nullptr || first->kind != kExprMatrix) return r;
    const int cols = first->argc;
    Owned vars(CasListVariables(m));
    const int varCount = vars.get() != nullptr ? vars.get()->argc : 0;
    if (rows == 2 && cols == 1) {
        Owned e1(CasMatGetElement(m, 1, 1));
        Owned e2(CasMatGetElement(m, 2, 1));
        if (varCount == 0) {
            if (Number(e1.get(), r.reals[0]) && Number(e2.get(), r.reals[1]))
                r.kind = kGeoResultPoint;
            return r;
        }
        if (varCount == 1 && IsName(GeoExprArg(vars.get(), 0), kGeoInternalT) &&
            !HasBadParts(m, kExprFinCalc, kExprPiecewise)) {
            r.kind = kGeoResultParametric;
            r.trees[0] = e1.release();
            r.trees[1] = e2.release();
        }
        return r;
    }
    if (varCount != 0 || (rows == 2 && cols == 2)) return r;
    if (rows == 2 && cols >= 3) {
        r.kind = kGeoResultPolygon;
        r.trees[0] = CasCopyTree(m);
    } else if (cols == 2 && rows == 1) {
        Owned e1(CasMatGetElement(m, 1, 1));
        Owned e2(CasMatGetElement(m, 1, 2));
        if (Number(e1.get(), r.reals[0]) && Number(e2.get(), r.reals[1])) r.kind = kGeoResultPoint;
    } else if (cols == 2 && rows >= 3) {
        r.kind = kGeoResultPointList;
        r.trees[0] = CasCopyTree(m);
    }
    return r;
}

bool NoCurveKind(int kind) {
    return kind == kExprString || kind == kExprList || (kind >= kExprLess && kind <= kExprNot) ||
           kind == 86 || kind == kExprError || kind == kExprNoResult || kind == kExprText;
}

GeoCurveResult ClassifyOnce(const ExprNode* expression, const ExprNode* u, const ExprNode* w,
                            int preferImplicit, int noForms, bool approximate) {
    ExprNode* evaluated = CasEvaluate(CasCopyTree(expression));
    if (approximate) evaluated = CasApproximate(evaluated);
    Owned e(evaluated);
    const ExprNode* t = e.get();
    if (t == nullptr || NoCurveKind(t->kind)) return GeoCurveResult();
    if (t->kind == kExprMatrix) return MatrixRules(t);
    if (t->kind != kExprEqual) return ClassifyTwoVar(t, u, w, false, noForms);
    const ExprNode* left = GeoExprArg(t, 0);
    const ExprNode* right = GeoExprArg(t, 1);
    if (left == nullptr || right == nullptr) return GeoCurveResult();
    if (preferImplicit == 0 && CasTreeEqual(left, w) && CasPolyDegree(right, u) >= 2)
        return FunctionForm(right, u);
    Owned difference(CasSub(CasCopyTree(left), CasCopyTree(right)));
    return ClassifyTwoVar(difference.get(), u, w, true, noForms);
}

void FreeAlgebraTrees(GeoCurveResult& r) {
    for (ExprNode*& tree : r.trees) {
        CasFreeTree(tree);
        tree = nullptr;
    }
}

bool HoldsTrees(int kind) {
    return kind == kGeoResultFunction || kind == kGeoResultPolar || kind == kGeoResultParametric ||
           kind == kGeoResultPolygon || kind == kGeoResultPointList;
}

// Evaluated once more, given the user's names and copied to the C heap.
ExprNode* HandOut(ExprNode* tree) {
    Owned evaluated(CasEvaluate(tree));
    GeoRenameFromInternal(evaluated.get());
    return CasCopyTreeWith(evaluated.get(), std::malloc, std::free);
}

}  // namespace

GeoCurveResult GeoCurveClassify(const ExprNode* expression, const ExprNode* u, const ExprNode* w,
                                int preferImplicit, int noForms) {
    GeoCurveResult approximate = ClassifyOnce(expression, u, w, preferImplicit, noForms, true);
    if (approximate.kind != kGeoResultFunction && approximate.kind != kGeoResultParametric)
        return approximate;
    // The exact form keeps exact numbers in the tree; an exact reading that
    // gives no curve does not undo the approximate one.
    GeoCurveResult exact = ClassifyOnce(expression, u, w, preferImplicit, noForms, false);
    if (exact.kind == approximate.kind) {
        FreeAlgebraTrees(approximate);
        return exact;
    }
    FreeAlgebraTrees(exact);
    return approximate;
}

GeoCurveResult GeoCasEvaluate(const ExprNode* expression, int preferImplicit, int noForms) {
    if (expression == nullptr) return GeoCurveResult();
    const int savedUnit = CasGetAngleMode();
    const ScopeExit restoreUnit([savedUnit] { CasSetAngleMode(savedUnit); });
    CasSetCallContext(1);
    const ScopeExit leaveCall([] { CasSetCallContext(0); });
    GeoCurveResult out;
    const int code = CasRunFrame({.resetModes = true}, [&] {
        ExprNode* e = CasCopyTree(expression);
        GeoRenameToInternal(e);
        const int unit = OsGetFlag39Mode();
        CasSetAngleMode(unit);
        if (unit != kCasAngleRadian) e = CasTrigArgsToRadian(e);
        Owned owned(e);
        Owned theta(CasNewName(kGeoInternalTheta));
        const bool polar = VariablesOf(e, theta.get(), nullptr).u;
        Owned u(CasNewName(polar ? kGeoInternalTheta : kGeoInternalX));
        Owned w(CasNewName(polar ? kGeoInternalR : kGeoInternalY));
        GeoCurveResult r = polar ? GeoCurveClassify(e, u.get(), w.get(), 1, 0)
                                 : GeoCurveClassify(e, u.get(), w.get(), preferImplicit, noForms);
        if (polar && r.kind == kGeoResultFunction) r.kind = kGeoResultPolar;
        if (HoldsTrees(r.kind)) {
            ExprNode* first = r.trees[0];
            ExprNode* second = r.trees[1];
            r.trees[0] = nullptr;
            r.trees[1] = nullptr;
            Owned secondOwned(second);
            r.trees[0] = HandOut(first);
            if (r.kind == kGeoResultParametric) r.trees[1] = HandOut(secondOwned.release());
        }
        out = r;
    });
    if (code != 0) {
        out.Free();
        CasPropagating(code, CasResetAll);
        return GeoCurveResult();
    }
    CasResetAllIdle();
    return out;
}

}  // namespace tl
