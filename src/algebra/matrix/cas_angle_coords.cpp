#include "algebra/matrix/cas_angle_coords.h"

#include <array>
#include <optional>

#include "algebra/calculus/cas_integral_const.h"
#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_arg_checks.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_decimal_mode.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_matrix_shape.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/matrix/cas_mat_elements.h"
#include "algebra/matrix/cas_mat_kinds.h"
#include "algebra/matrix/cas_mat_prep.h"
#include "algebra/solve/cas_int16.h"
#include "algebra/solve/cas_simplify_trig.h"
#include "algebra/solve/cas_trig_kinds.h"

namespace tl {

namespace {

constexpr std::uint8_t kExprSignumKind = kExprSignum;

// The conversions run with names taken as real; the setting comes back on
// every way out, raises included.
class VarsRealScope {
public:
    VarsRealScope() : old_(CasGetVarsReal()) { CasSetVarsReal(1); }
    ~VarsRealScope() { CasSetVarsReal(old_); }
    VarsRealScope(const VarsRealScope&) = delete;
    VarsRealScope& operator=(const VarsRealScope&) = delete;

private:
    int old_;
};

ExprNode* ToRadians(ExprNode* t) {
    if (CasGetAngleMode() == kCasAngleRadian) return t;
    return CasExpandForTerms(CasAngleToRadian(t));
}

ExprNode* FromRadians(ExprNode* t) {
    if (CasGetAngleMode() == kCasAngleRadian) return t;
    return CasExpandForTerms(CasRadianToAngle(t));
}

// A quarter turn in the current unit.
ExprNode* QuarterTurn() {
    switch (CasGetAngleMode()) {
        case kCasAngleDegree:
            return CasIntegerFromByte(90);
        case kCasAngleGrad:
            return CasIntegerFromByte(100);
        default:
            return CasHalfPi();
    }
}

ExprNode* Fn(int kind, ExprNode* x) {
    return CasNewNode1Eval(kind, x);
}

ExprNode* Sqrt(ExprNode* x) {
    return CasPow(x, CasHalf());
}

bool IsAngleSign(const ExprNode* x) {
    return x->kind == kExprAngleSign;
}

bool HasAngleSign(const ExprNode* x) {
    return CasContainsKind(x, kExprAngleSign) != 0;
}

// An angle sign whose angle holds none.
bool CleanAngleSign(const ExprNode* x) {
    return IsAngleSign(x) && !(CasHasArgs(x) && HasAngleSign(x->args.first));
}

// The angle of an angle sign, taken out; the sign freed.
ExprNode* TakeAngle(ExprNode* sign) {
    return CasUnwrap(sign);
}

// A component with a non-zero imaginary part, or one carrying error 17; an
// error component counts as 0.
bool NonReal(const ExprNode* x) {
    if (x->kind == kExprError) return CasErrorHasCode(x, kCasNonReal) != 0;
    if (x->kind != kExprComplex && !CasContainsKind(x, kExprImagSymbol) &&
        !CasContainsKind(x, kExprComplex))
        return false;
    ExprNode* im = CasGetServices().solve.imCore(CasCopyTree(x));
    const bool nonZero = im && !CasIsZero(im) && !CasContainsKind(im, kExprName) &&
                         im->kind != kExprIm && im->kind != kExprError;
    CasFreeTree(im);
    return nonZero;
}

ExprNode* NewVector(ExprNode* const* comps, int n, bool rowForm) {
    ExprNode* m = CasNewMatrixNode();
    if (rowForm) {
        ExprNode* row = CasNewMatrixNode();
        for (int i = 0; i < n; ++i) CasAppendArg(row, comps[i]);
        CasAppendArg(m, row);
    } else {
        for (int i = 0; i < n; ++i) {
            ExprNode* row = CasNewMatrixNode();
            CasAppendArg(row, comps[i]);
            CasAppendArg(m, row);
        }
    }
    return m;
}

// A result vector holding angle signs is final: marked evaluated so that
// the matrix handler does not turn it back into rectangular form.
ExprNode* MarkEvaluated(ExprNode* m) {
    m->flags |= kExprFlagEvaluated;
    m->args.first->flags |= kExprFlagEvaluated;
    for (ArgCell* c = m->args.rest; c; c = c->next) c->node->flags |= kExprFlagEvaluated;
    return m;
}

ExprNode* Mark(ExprNode* node, int kindOfMark) {
    ExprNode* x = CasUnwrap(node);
    const int unit = CasGetAngleMode();
    switch (kindOfMark) {
        case kExprDegreeMark:
            if (unit == kCasAngleDegree) return x;
            if (unit == kCasAngleRadian) return CasAngleToRadian(x);
            return CasMul(x, CasRational(10, 9));
        case kExprRadianMark:
            return unit == kCasAngleRadian ? x : CasRadianToAngle(x);
        case kExprToRadianMark:
            return unit == kCasAngleRadian ? x : CasAngleToRadian(x);
        default:
            return x;
    }
}

ExprNode* MarkHandler(ExprNode* node, int kindOfMark) {
    if (CasHasArgs(node) && node->args.first->kind == kExprMatrix)
        return CasFreeAndError(node, kCasWrongArgumentType);
    if (CasArgOverRelation2(&node)) return node;
    return Mark(node, kindOfMark);
}

enum class Target { kPol, kCyl, kSph, kRect };

// The components of the vector, converted to rectangular form.
struct Rect {
    std::array<ExprNode*, 3> c{};
    int n = 0;
    bool rowForm = true;
    ~Rect() {
        for (ExprNode* x : c) CasFreeTree(x);
    }
};

ExprNode* Convert(ExprNode* node, Target target) {
    const CasCallArgs args = CasGatherArgs(node);
    if (args.count < 1) return CasFreeAndError(node, kCasArgumentCount);
    int k = 0;  // 0: no selector; -1 a selector that is no position
    if (args.count >= 2) {
        const ExprNode* sel = args.at[1];
        if (CasIsRelation(sel) || sel->kind == kExprList || sel->kind == kExprMatrix)
            return CasFreeAndError(node, kCasWrongArgumentType);
        CasArgToExact(node, 1);
        int v = 0;
        k = CasSmallIntegerValue(CasNthArg(node, 1), &v) && v >= 1 && v <= 3 ? v : -1;
    }
    const ExprNode* vec = node->args.first;
    if (!CasIsMatrix(vec) || CasHasNestedContainer(vec))
        return CasFreeAndError(node, kCasWrongArgumentType);
    const int rows = CasMatRows(vec);
    const int cols = CasMatCols(vec);
    Rect r;
    r.rowForm = rows == 1;
    r.n = rows == 1 ? cols : cols == 1 ? rows : 0;
    const bool sizeOk = target == Target::kPol    ? r.n == 2
                        : target == Target::kRect ? r.n == 2 || r.n == 3
                                                  : r.n == 3;
    if (!sizeOk) return CasFreeAndError(node, kCasInvalidDimension);
    for (int i = 0; i < r.n; ++i)
        r.c[i] = r.rowForm ? CasMatGetElement(vec, 1, i + 1) : CasMatGetElement(vec, i + 1, 1);
    CasFreeTree(node);

    std::optional<VarsRealScope> realNames;
    if (target != Target::kRect) realNames.emplace();
    const int status =
        r.n == 2 ? CasPolarToRect2(&r.c[0], &r.c[1]) : CasPolarToRect3(&r.c[0], &r.c[1], &r.c[2]);
    if (status == 1) return CasError(kCasDomain);
    if (status == 2) return CasNonRealCoordResult(k != 0, r.n, r.rowForm);

    std::array<ExprNode*, 3> out{};
    switch (target) {
        case Target::kRect:
            if (k == 0) {
                out = r.c;
                r.c = {};
                return NewVector(out.data(), r.n, r.rowForm);
            }
            if (k < 0 || k > r.n) return CasError(kCasDomain);
            out[0] = r.c[k - 1];
            r.c[k - 1] = nullptr;
            return out[0];
        case Target::kPol:
        case Target::kCyl: {
            if (k < 0) return CasError(kCasDomain);
            ExprNode* radius = CasEvaluate(Sqrt(CasSimplifyTrig(CasAdd(
                CasPow(CasCopyTree(r.c[0]), CasTwo()), CasPow(CasCopyTree(r.c[1]), CasTwo())))));
            ExprNode* angle = nullptr;
            if (k == 0 || k == 2) angle = CasPolarAngle(CasCopyTree(r.c[0]), CasCopyTree(r.c[1]));
            if (k == 1) return radius;
            if (k == 2) {
                CasFreeTree(radius);
                return angle;
            }
            if (k == 3) {
                CasFreeTree(radius);
                if (target == Target::kPol) return CasError(kCasDomain);
                out[0] = r.c[2];
                r.c[2] = nullptr;
                return out[0];
            }
            out = {radius, CasNewNode1Raw(kExprAngleSign, angle), nullptr};
            if (target == Target::kCyl) {
                out[2] = r.c[2];
                r.c[2] = nullptr;
            }
            return MarkEvaluated(NewVector(out.data(), r.n, r.rowForm));
        }
        case Target::kSph: {
            if (k < 0) return CasError(kCasDomain);
            ExprNode* rho = CasEvaluate(
                Sqrt(CasSimplifyTrig(CasAdd(CasAdd(CasPow(CasCopyTree(r.c[0]), CasTwo()),
                                                   CasPow(CasCopyTree(r.c[1]), CasTwo())),
                                            CasPow(CasCopyTree(r.c[2]), CasTwo())))));
            ExprNode* theta = CasPolarAngle(CasCopyTree(r.c[0]), CasCopyTree(r.c[1]));
            ExprNode* phi = nullptr;
            if (CasIsZero(rho))
                phi = CasNewConst2();
            else
                phi = FromRadians(Fn(kExprArcCos, CasDiv(CasCopyTree(r.c[2]), CasCopyTree(rho))));
            out = {rho, theta, phi};
            if (k > 0) {
                ExprNode* pick = out[k - 1];
                out[k - 1] = nullptr;
                for (ExprNode* x : out) CasFreeTree(x);
                return pick;
            }
            out[1] = CasNewNode1Raw(kExprAngleSign, out[1]);
            out[2] = CasNewNode1Raw(kExprAngleSign, out[2]);
            return MarkEvaluated(NewVector(out.data(), 3, r.rowForm));
        }
    }
    return CasError(kCasDomain);
}

}  // namespace

ExprNode* CasFnDegreeMark(ExprNode* node) {
    return MarkHandler(node, kExprDegreeMark);
}

ExprNode* CasFnRadianMark(ExprNode* node) {
    return MarkHandler(node, kExprRadianMark);
}

ExprNode* CasFnToRadianMark(ExprNode* node) {
    return MarkHandler(node, kExprToRadianMark);
}

ExprNode* CasFnPlainAngleMark(ExprNode* node) {
    return MarkHandler(node, kExprPlainAngleMark);
}

ExprNode* CasFnAngleSign(ExprNode* node) {
    return node;
}

ExprNode* CasCheckAngleVector(ExprNode* m) {
    const int rows = CasMatRows(m);
    const int cols = CasMatCols(m);
    const int n = rows == 1 ? cols : cols == 1 ? rows : 0;
    auto at = [&](int i) {
        return rows == 1 ? CasMatrixElement(m, 1, i) : CasMatrixElement(m, i, 1);
    };
    bool ok = !HasAngleSign(m);
    if (!ok && n == 2) {
        ok = !HasAngleSign(at(1)) && (!HasAngleSign(at(2)) || CleanAngleSign(at(2)));
    } else if (!ok && n == 3) {
        const ExprNode* b = at(2);
        const ExprNode* c = at(3);
        ok = !HasAngleSign(at(1)) &&
             ((!HasAngleSign(b) && !HasAngleSign(c)) ||
              (CleanAngleSign(b) && (!HasAngleSign(c) || CleanAngleSign(c))));
    }
    return ok ? m : CasFreeAndError(m, kCasWrongArgumentType);
}

ExprNode* CasCheckAngleSigns(ExprNode* tree) {
    if (!CasHasArgs(tree)) return tree;
    if (tree->kind == kExprMatrix) return CasCheckAngleVector(tree);
    if (IsAngleSign(tree)) return CasFreeAndError(tree, kCasWrongArgumentType);
    ExprNode** slot = &tree->args.first;
    ArgCell* cell = tree->args.rest;
    for (;;) {
        *slot = CasCheckAngleSigns(*slot);
        if ((*slot)->kind == kExprError) {
            ExprNode* err = CasCopyTree(*slot);
            CasFreeTree(tree);
            return err;
        }
        if (!cell) break;
        slot = &cell->node;
        cell = cell->next;
    }
    return tree;
}

int CasPolarToRect2(ExprNode** x, ExprNode** y) {
    if (HasAngleSign(*x)) return 1;
    if (IsAngleSign(*y)) {
        ExprNode* t = ToRadians(TakeAngle(*y));
        ExprNode* r = *x;
        *x = CasMul(CasCopyTree(r), Fn(kExprCos, CasCopyTree(t)));
        *y = CasMul(r, Fn(kExprSin, t));
    }
    return NonReal(*x) || NonReal(*y) ? 2 : 0;
}

int CasPolarToRect3(ExprNode** a, ExprNode** b, ExprNode** c) {
    if (HasAngleSign(*a)) return 1;
    if (!IsAngleSign(*b)) {
        if (HasAngleSign(*c)) return 1;
    } else if (!IsAngleSign(*c)) {
        const int s = CasPolarToRect2(a, b);
        if (s != 0) return s;
    } else {
        ExprNode* t = ToRadians(TakeAngle(*b));
        ExprNode* p = ToRadians(TakeAngle(*c));
        ExprNode* r = *a;
        ExprNode* rsinp = CasMul(CasCopyTree(r), Fn(kExprSin, CasCopyTree(p)));
        *a = CasMul(CasCopyTree(rsinp), Fn(kExprCos, CasCopyTree(t)));
        *b = CasMul(rsinp, Fn(kExprSin, t));
        *c = CasMul(r, Fn(kExprCos, p));
    }
    return NonReal(*a) || NonReal(*b) || NonReal(*c) ? 2 : 0;
}

ExprNode* CasPolarAngle(ExprNode* x, ExprNode* y) {
    if (y->kind == kExprReal) y = CasRealZerosToExact(y);
    if (!CasIsZero(y)) {
        ExprNode* a = FromRadians(Fn(kExprArcTan, CasDiv(x, CasCopyTree(y))));
        return CasSub(CasMul(Fn(kExprSignumKind, y), QuarterTurn()), a);
    }
    CasFreeTree(y);
    if (!CasIsZero(x)) return CasMul(CasSub(CasOne(), Fn(kExprSignumKind, x)), QuarterTurn());
    CasFreeTree(x);
    return CasNewConst();
}

ExprNode* CasNonRealCoordResult(int selectorGiven, int size, int rowForm) {
    const int code = CasComplexCalc() ? kCasDomain : kCasNonReal;
    if (selectorGiven) return CasError(code);
    std::array<ExprNode*, 3> errors{};
    for (int i = 0; i < size; ++i) errors[i] = CasError(code);
    return NewVector(errors.data(), size, rowForm != 0);
}

ExprNode* CasFnToPol(ExprNode* node) {
    return Convert(node, Target::kPol);
}

ExprNode* CasFnToCyl(ExprNode* node) {
    return Convert(node, Target::kCyl);
}

ExprNode* CasFnToSph(ExprNode* node) {
    return Convert(node, Target::kSph);
}

ExprNode* CasFnToRect(ExprNode* node) {
    return Convert(node, Target::kRect);
}

}  // namespace tl
