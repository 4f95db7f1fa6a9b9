// The expression handle's comparisons, builders and numeric evaluation at
// values.
#include <cstdlib>

#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/text/cas_app_tree_services.h"
#include "algebra/text/expr_ref.h"
#include "algebra/text/expr_ref_heap.h"
#include "algebra/text/txt_eval_tree.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

constexpr int kCompareEqual = 0;
constexpr int kCompareGreater = 1;
constexpr int kCompareSmaller = 2;
constexpr int kCompareUndecidable = 3;

// Call context 1 and the in-application-call mark while parsed-only trees
// are evaluated for a comparison.
class AppCallScope {
public:
    AppCallScope() {
        CasSetCallContext(1);
        CasBeginAppCall();
    }
    ~AppCallScope() {
        CasEndAppCall();
        CasSetCallContext(0);
    }
    AppCallScope(const AppCallScope&) = delete;
    AppCallScope& operator=(const AppCallScope&) = delete;
};

ExprTruth Truth(int code, bool holds) {
    if (code == kCompareUndecidable) return {ExprTruth::kUndecided};
    return {holds ? ExprTruth::kTrue : ExprTruth::kFalse};
}

ExprRef Adopt(ExprNode* tree) {
    ExprRef handle;
    handle.SetTree(tree);
    return handle;
}

bool IsNameLeaf(const ExprNode* node) {
    return node && node->kind == kExprName;
}

}  // namespace

// --- comparisons --------------------------------------------------------------------

int ExprRef::CompareCode(const ExprRef& other) const {
    if (!MainTree() || !other.MainTree()) return kCompareUndecidable;
    ExprRefHeapTree mine, theirs;
    const ExprNode* a = nullptr;
    const ExprNode* b = nullptr;
    {
        AppCallScope call;
        a = ExprRefTreeForUse(body_, mine);
        b = ExprRefTreeForUse(other.body_, theirs);
    }
    if (!a || !b || a->kind == kExprError || b->kind == kExprError) return kCompareUndecidable;
    return CasCompareSafe(a, b);
}

ExprTruth ExprRef::CompareStatus(const ExprRef& other) const {
    const int code = CompareCode(other);
    return Truth(code, code != kCompareEqual);
}
ExprTruth ExprRef::IsEqual(const ExprRef& other) const {
    const int code = CompareCode(other);
    return Truth(code, code == kCompareEqual);
}
ExprTruth ExprRef::IsGreaterEqual(const ExprRef& other) const {
    const int code = CompareCode(other);
    return Truth(code, code != kCompareSmaller);
}
ExprTruth ExprRef::IsGreater(const ExprRef& other) const {
    const int code = CompareCode(other);
    return Truth(code, code == kCompareGreater);
}
ExprTruth ExprRef::IsLessEqual(const ExprRef& other) const {
    const int code = CompareCode(other);
    return Truth(code, code != kCompareGreater);
}
ExprTruth ExprRef::IsLess(const ExprRef& other) const {
    const int code = CompareCode(other);
    return Truth(code, code == kCompareSmaller);
}

ExprTruth ExprRef::IsNotEqualInt(std::int32_t n) const {
    return CompareStatus(ExprRefFromInt(n));
}
ExprTruth ExprRef::IsEqualInt(std::int32_t n) const {
    return IsEqual(ExprRefFromInt(n));
}
ExprTruth ExprRef::IsGreaterEqualInt(std::int32_t n) const {
    return IsGreaterEqual(ExprRefFromInt(n));
}
ExprTruth ExprRef::IsGreaterInt(std::int32_t n) const {
    return IsGreater(ExprRefFromInt(n));
}
ExprTruth ExprRef::IsLessEqualInt(std::int32_t n) const {
    return IsLessEqual(ExprRefFromInt(n));
}
ExprTruth ExprRef::IsLessInt(std::int32_t n) const {
    return IsLess(ExprRefFromInt(n));
}

ExprTruth ExprRef::IsNotEqualBcd(const BcdReal& v) const {
    return CompareStatus(ExprRefFromBcd(v));
}
ExprTruth ExprRef::IsEqualBcd(const BcdReal& v) const {
    return IsEqual(ExprRefFromBcd(v));
}
ExprTruth ExprRef::IsGreaterEqualBcd(const BcdReal& v) const {
    return IsGreaterEqual(ExprRefFromBcd(v));
}
ExprTruth ExprRef::IsGreaterBcd(const BcdReal& v) const {
    return IsGreater(ExprRefFromBcd(v));
}
ExprTruth ExprRef::IsLessEqualBcd(const BcdReal& v) const {
    return IsLessEqual(ExprRefFromBcd(v));
}
ExprTruth ExprRef::IsLessBcd(const BcdReal& v) const {
    return IsLess(ExprRefFromBcd(v));
}

// --- building -------------------------------------------------------------------------

ExprRef ExprRef::ApplyFunction(int kind) const {
    return Adopt(CasBuildNode1Safe(kind, MainTree()));
}

ExprRef ExprRef::ApplyBinary(int kind, const ExprRef& other) const {
    return Adopt(CasBuildNode2Safe(kind, MainTree(), other.MainTree()));
}

ExprRef ExprRef::MakePlus(const ExprRef& other) const {
    return ApplyBinary(kExprPlus, other);
}

ExprRef ExprRef::MakeTimes(const ExprRef& other) const {
    return ApplyBinary(kExprTimes, other);
}

ExprRef ExprRef::MakePower(const ExprRef& other) const {
    return ApplyBinary(kExprPower, other);
}

ExprRef ExprRef::ApplyTernary(int kind, const ExprRef& b, const ExprRef& c) const {
    return Adopt(CasBuildNode3Safe(kind, MainTree(), b.MainTree(), c.MainTree()));
}

ExprRef ExprRef::ApplyQuaternary(int kind, const ExprRef& b, const ExprRef& c,
                                 const ExprRef& d) const {
    return Adopt(CasBuildNode4Safe(kind, MainTree(), b.MainTree(), c.MainTree(), d.MainTree()));
}

ExprRef ExprRef::ApplyWithVariable(int kind, const ExprRef& var) const {
    if (!MainTree() || !var.MainTree()) return ExprRef();
    if (!IsNameLeaf(var.MainTree())) return Adopt(CasErrorNodeSafe(kCasWrongArgumentType));
    return ApplyBinary(kind, var);
}

ExprRef ExprRef::ApplyWithX(int kind) const {
    ExprRef x;
    x.SetTree(CasNameNodeSafe("x"));
    return ApplyBinary(kind, x);
}

// --- numeric evaluation at values -------------------------------------------------------

// Fast returns false when the fast evaluator cannot be asked at all (no tree,
// names that are not name leaves); the state is then left alone.
template <typename Fast, typename Full>
BcdReal ExprRef::NumericWithState(Fast&& fast, Full&& full) {
    BcdReal result{};
    if (body_ && body_->numericState == ExprRefBody::kNumericFast && fast(result)) {
        const int error = BcdGetErrorCode(result);
        if (error == 0 || error == kEvalBreak) return result;
        body_->numericState = ExprRefBody::kNumericRetry;
        result = full();
        if (BcdGetErrorCode(result) == 0) body_->numericState = ExprRefBody::kNumericAlways;
        return result;
    }
    result = full();
    if (body_ && body_->numericState != ExprRefBody::kNumericAlways && BcdGetErrorCode(result) == 0)
        body_->numericState = ExprRefBody::kNumericFast;
    return result;
}

BcdReal ExprRef::NumericAt(const ExprRef& name, const BcdReal& value, std::uint8_t forceReal,
                           int* code) {
    if (code) *code = 0;
    const ExprNode* tree = GetTree();
    const ExprNode* var = name.MainTree();
    return NumericWithState(
        [&](BcdReal& out) {
            if (!tree || !IsNameLeaf(var)) return false;
            BcdEvalSetVar(0, var->name.text, value);
            BcdEvalFreeVar(1);
            out = BcdEvalTree(tree);
            return true;
        },
        [&] { return CasNumericAtMode(tree, var, value, forceReal, code); });
}

BcdReal ExprRef::NumericAtNoCode(const ExprRef& name, const BcdReal& value,
                                 std::uint8_t forceReal) {
    return NumericAt(name, value, forceReal, nullptr);
}

BcdReal ExprRef::NumericAtKeepMode(const ExprRef& name, const BcdReal& value) {
    return NumericAt(name, value, 0, nullptr);
}

BcdReal ExprRef::NumericAt2(const ExprRef& name1, const BcdReal& value1, const ExprRef& name2,
                            const BcdReal& value2, std::uint8_t forceReal, int* code) {
    if (code) *code = 0;
    const ExprNode* tree = GetTree();
    const ExprNode* var1 = name1.MainTree();
    const ExprNode* var2 = name2.MainTree();
    return NumericWithState(
        [&](BcdReal& out) {
            if (!tree || !IsNameLeaf(var1) || !IsNameLeaf(var2)) return false;
            BcdEvalSetVar(0, var1->name.text, value1);
            BcdEvalSetVar(1, var2->name.text, value2);
            BcdEvalFreeVar(2);
            out = BcdEvalTree(tree);
            return true;
        },
        [&] { return CasNumericAt2(tree, var1, value1, var2, value2, forceReal, code); });
}

BcdReal ExprRef::NumericAtSolve(const ExprRef& name, const BcdReal& value, std::uint8_t forceReal) {
    const ExprNode* tree = GetTree();
    const ExprNode* var = name.MainTree();
    return NumericWithState(
        [&](BcdReal& out) {
            if (!tree || !IsNameLeaf(var)) return false;
            BcdEvalSetVar(0, var->name.text, value);
            BcdEvalFreeVar(1);
            out = BcdEvalTree(tree);
            return true;
        },
        [&] { return CasNumericAtSolveMode(tree, var, value, forceReal); });
}

}  // namespace tl
