#include "algebra/kernel/cas_angle_units.h"

#include <cstring>

#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_assist_eval.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_distribute.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_may_be_complex.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "base/os_var_services.h"

namespace tl {

namespace {

constexpr int kSin = 21;
constexpr int kTan = 23;
constexpr int kAsin = 24;
constexpr int kAtan = 26;
constexpr int kPiecewise = 206;
constexpr int kDegreeMark = 184;
constexpr int kRadianMark = 185;

// The system numbers that hold angles, and the unit they are stored in.
constexpr const char* kStoredUnit = "\xE4\xDB";
constexpr const char* kAngleSettings[] = {"\xE4\x21", "\xE4\x22", "\xE4\x23", "\xE4\xD9",
                                          "\xE4\xDA", "\xE4\xD7", "\xE4\xD8"};

bool IsTrig(int kind) {
    return kind >= kSin && kind <= kTan;
}
bool IsInverseTrig(int kind) {
    return kind >= kAsin && kind <= kAtan;
}

bool HoldsLogic(const ExprNode* t) {
    return CasTreeAny(t, [](const ExprNode* n) {
        return (n->kind >= kExprAnd && n->kind <= kExprXor) || n->kind == kExprTrue ||
                       n->kind == kExprFalse
                   ? 1
                   : 0;
    });
}

// A product led by the integer 1 loses it.
ExprNode* DropLeadingOne(ExprNode* t) {
    if (t->kind != kExprTimes || !CasHasArgs(t) || !t->args.rest ||
        t->args.first->kind != kExprInteger || !CasIsOne(t->args.first))
        return t;
    return CasTakeSecondArg(t);
}

ExprNode* FromRadianFactor() {
    const int unit = CasGetAngleMode();
    return CasDiv(CasIntegerFromByte(unit == kCasAngleDegree ? 180 : 200), CasPi());
}

// Each argument rewritten, then the node itself; an error argument leaves
// its parent as it is.
template <typename Rewrite>
ExprNode* BottomUp(ExprNode* t, Rewrite&& rewrite) {
    if (!t || CasIsLeafKind(t->kind) || CasOwnsNoChildren(t->kind)) return rewrite(t);
    bool error = false;
    CasVisitArgSlots(t, [&](ExprNode** slot) {
        *slot = BottomUp(*slot, rewrite);
        error = error || (*slot)->kind == kExprError;
        return false;
    });
    return error ? t : rewrite(t);
}

BcdReal ReadSetting(const char* name, bool* ok) {
    std::uint8_t bytes[kOsRealBytes] = {};
    BcdReal value{};
    *ok = OsReadSystemNumber(name, bytes) == 0;
    std::memcpy(value.b, bytes, sizeof value.b);
    value.exp = static_cast<std::uint16_t>(bytes[10] | bytes[11] << 8);
    return value;
}

void WriteSetting(const char* name, const BcdReal& value) {
    std::uint8_t bytes[kOsRealBytes] = {};
    std::memcpy(bytes, value.b, sizeof value.b);
    bytes[10] = static_cast<std::uint8_t>(value.exp);
    bytes[11] = static_cast<std::uint8_t>(value.exp >> 8);
    if (OsWriteSystemNumber(name, bytes) != 0) OsStoreSystemNumber(name, bytes);
}

BcdReal RealOf(int n) {
    BcdReal r{};
    CasRealFromShort(static_cast<std::int16_t>(n), r);
    return r;
}

BcdReal PiReal() {
    ExprNode* pi = CasPi();
    const BcdReal value = pi->args.first->real;
    CasFreeTree(pi);
    return value;
}

// The factor that takes a value in unit `from` to unit `to`.
BcdReal UnitFactor(int from, int to) {
    const auto measure = [](int unit) {
        return unit == kCasAngleDegree ? RealOf(180)
               : unit == kCasAngleGrad ? RealOf(200)
                                       : PiReal();
    };
    int status = 0;
    return CasRealDiv(measure(to), measure(from), &status);
}

}  // namespace

ExprNode* CasAngleToRadian(ExprNode* tree) {
    if (HoldsLogic(tree) && !CasContainsKind(tree, kPiecewise))
        return CasAttachError(tree, kCasWrongArgumentType);
    const int unit = CasGetAngleMode();
    ExprNode* factor = CasDiv(CasPi(), CasIntegerFromByte(unit == kCasAngleGrad ? 200 : 180));
    // The Assistant keeps the product as written.
    if (CasGetAssistantMode()) return CasAssistEvalTree(CasNewNode2(kExprTimes, factor, tree));
    return CasMulDistribute(factor, tree);
}

ExprNode* CasRadianToAngle(ExprNode* tree) {
    const bool simplifiable =
        (CasContainsKind(tree, kExprPi) || CasContainsKind(tree, kExprReal)) &&
        !CasTreeAny(tree, [](const ExprNode* n) {
            return IsTrig(n->kind) || IsInverseTrig(n->kind) ? 1 : 0;
        });
    const bool degreeMark = CasContainsKind(tree, kDegreeMark) != 0;
    const bool radianMark = CasContainsKind(tree, kRadianMark) != 0;
    int mark = 0;
    if (degreeMark != radianMark) {
        if (CasGetAngleMode() == kCasAngleDegree)
            mark = degreeMark ? 1 : 2;
        else
            mark = degreeMark ? 3 : 2;
    }
    ExprNode* result = CasMulDistribute(FromRadianFactor(), tree);
    if (simplifiable) {
        ExprNode* expanded = CasExpandForTerms(CasCopyTree(result));
        if (CasTreeSize(expanded) < CasTreeSize(result)) {
            CasFreeTree(result);
            switch (mark) {
                case 1:
                    result = CasNewNode1(kDegreeMark, expanded);
                    break;
                case 2:
                    result = CasNewNode1(kRadianMark, CasAngleToRadian(expanded));
                    break;
                case 3:
                    result = CasNewNode1(kDegreeMark, CasMul(expanded, CasRational(9, 10)));
                    break;
                default:
                    result = expanded;
            }
        } else {
            CasFreeTree(expanded);
        }
    }
    return DropLeadingOne(result);
}

namespace {

// The product around an inverse function is built before the function is
// evaluated: left marked, evaluation would skip the function inside it.
ExprNode* UnmarkEvaluated(ExprNode* t) {
    if (t && t->kind != kExprError) t->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
    return t;
}

}  // namespace

ExprNode* CasTrigArgsToRadian(ExprNode* tree) {
    if (CasGetAngleMode() == kCasAngleRadian) return tree;
    return BottomUp(tree, [](ExprNode* t) {
        if (IsTrig(t->kind) && CasHasArgs(t))
            t->args.first = CasAngleToRadian(t->args.first);
        else if (IsInverseTrig(t->kind))
            t = UnmarkEvaluated(CasRadianToAngle(t));
        return t;
    });
}

ExprNode* CasTrigTreeToAngleUnit(ExprNode* tree) {
    if (CasGetAngleMode() == kCasAngleRadian) return tree;
    tree = BottomUp(tree, [](ExprNode* t) {
        if (IsTrig(t->kind) && CasHasArgs(t)) {
            t->args.first = CasRadianToAngle(t->args.first);
        } else if (IsInverseTrig(t->kind)) {
            t = CasAngleToRadian(t);
        } else if (t->kind == kExprTimes &&
                   CasForSomeArg(t, [](const ExprNode* f) { return IsInverseTrig(f->kind); })) {
            t->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
            t = DropLeadingOne(CasEvalTimes(t));
        }
        return t;
    });
    if (CasContainsKind(tree, kExprReal) && CasContainsKind(tree, kExprPi) &&
        !CasContainsKind(tree, kDegreeMark) && !CasContainsKind(tree, kRadianMark))
        tree = CasApproxKeepMode(tree);
    return tree;
}

int CasAngleUnitChanged() {
    const int current = CasGetAngleMode();
    bool ok = false;
    const BcdReal storedReal = ReadSetting(kStoredUnit, &ok);
    auto storeCurrent = [current] { WriteSetting(kStoredUnit, RealOf(current)); };
    if (!ok) {
        storeCurrent();
        return 0;
    }
    ExprNode* storedNode = CasRealToIntegerNode(storedReal);
    const int stored = storedNode->kind == kExprInteger ? CasBigToShort(storedNode->integer) : -1;
    CasFreeTree(storedNode);
    if (stored < kCasAngleDegree || stored > kCasAngleGrad) {
        storeCurrent();
        return 0;
    }
    if (stored == current) return 0;
    const BcdReal factor = UnitFactor(stored, current);
    for (const char* name : kAngleSettings) {
        bool present = false;
        const BcdReal value = ReadSetting(name, &present);
        if (!present) continue;
        int status = 0;
        WriteSetting(name, CasRealMul(value, factor, &status));
    }
    storeCurrent();
    return 1;
}

int CasMayBeComplexInRadians(const ExprNode* x) {
    ExprNode* copy = CasTrigArgsToRadian(CasCopyTree(x));
    const int answer = CasMayBeComplex(copy);
    CasFreeTree(copy);
    return answer;
}

}  // namespace tl
