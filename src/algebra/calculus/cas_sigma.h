// The Sigma command: checks and normalisation of the bounds, the order of
// the summation methods (term by term, infinite series, binomial sums,
// antidifference), stepped sums, the pole test and the tidying of answers.
// The internal routines own the trees they are given and set *fail to 1
// when they give up; what a failed routine returns is the caller's to free.
#pragma once

#include <cstdint>

#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/expr_node.h"

namespace tl {

// Handler of kind 40.
ExprNode* CasFnSigmaSum(ExprNode* node);
ExprNode* CasSigmaEval(ExprNode* node);

ExprNode* CasSigmaFinite(ExprNode* term, ExprNode* var, ExprNode* lower, ExprNode* upper,
                         std::int32_t* fail, int trigFlag);
ExprNode* CasSumTerms(ExprNode* term, ExprNode* var, ExprNode* lower, ExprNode* upper,
                      std::int32_t* fail);
ExprNode* CasSumStepped(ExprNode* term, ExprNode* var, ExprNode* lower, ExprNode* upper,
                        ExprNode* step, std::int32_t* fail);
// 0 no pole, 1 a pole at an integer inside the bounds (or undecided), 2 the
// equation solver failed. Nothing consumed.
int CasSumHasPoleInRange(const ExprNode* term, const ExprNode* var, const ExprNode* lower,
                         const ExprNode* upper);
// 0, or 43 when a bound is not bound-like. Nothing consumed.
int CasCheckSumBounds(const ExprNode* lower, const ExprNode* upper);
int CasIsBoundLike(const ExprNode* expr);
// The addends of a sum grouped over their common denominators; consumed.
ExprNode* CasRegroupByDenominator(ExprNode* expr);

// The shared pieces of the Sigma and Pi drivers.
// Undecided piecewise conditions take their last branch while terms are
// taken one by one; the caller's choice is restored on every exit.
class CasPiecewiseLastBranch {
public:
    CasPiecewiseLastBranch() : saved_(CasGlobals().modes.piecewiseKeep) {
        CasGlobals().modes.piecewiseKeep = false;
    }
    ~CasPiecewiseLastBranch() { CasGlobals().modes.piecewiseKeep = saved_; }
    CasPiecewiseLastBranch(const CasPiecewiseLastBranch&) = delete;
    CasPiecewiseLastBranch& operator=(const CasPiecewiseLastBranch&) = delete;

private:
    bool saved_;
};
// The argument of the node holds an operator the evaluator left alone.
bool CasSumHoldsHeldOperator(const ExprNode* node);
// The bounds reversed: *lower = upper + 1, *upper = lower - 1 when they run
// backwards (true then); *empty set when nothing is left.
bool CasSumReverseBounds(ExprNode** lower, ExprNode** upper, bool* empty);
// The bounds of a Sigma or Pi node (arguments 2 and 3), made exact, checked
// and put in rising order. Anything but kReady leaves both freed.
enum class CasBoundsFound { kReady, kSameInfinity, kError, kEmpty };
struct CasSumBounds {
    ExprNode* lower = nullptr;  // the caller's once ready
    ExprNode* upper = nullptr;
    bool reversed = false;      // they ran backwards
    int code = 0;               // with kError, the bounds' error code
};
CasBoundsFound CasPrepareSumBounds(ExprNode* node, CasSumBounds& bounds);
// The evaluated node (kind, argument) built from the one argument.
ExprNode* CasEvalFn1(int kind, ExprNode* arg);
// F at the point as the limit from one side (direction 1 from above, -1
// from below); null when no limit was found. F stays the caller's.
ExprNode* CasSumEndValue(const ExprNode* f, const ExprNode* var, const ExprNode* point, int dir);
// 1 for an integer leaf of at most one byte's magnitude, its value in *v.
bool CasSumByteInt(const ExprNode* t, int* v);

}  // namespace tl
