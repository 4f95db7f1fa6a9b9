// The limit engine: the lim command and the limits other algebra code takes.
// Every routine consumes the expression it is given and borrows the
// variable and the point; the direction is 0 (both sides), 1 (from above)
// or -1 (from below). A routine that cannot decide answers the undetermined
// marker (kind 88), which never reaches the user.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// The L'Hopital budget of the lim command and of internal limits.
inline constexpr int kLimitBudgetCommand = 12;
inline constexpr int kLimitBudgetInternal = 7;
// A failed L'Hopital iteration; the one-sided driver reads it as undetermined.
inline constexpr int kLimitCodeLHopitalFailed = 199;

ExprNode* CasUndetermined();
// Null counts as undetermined.
bool CasIsUndetermined(const ExprNode* t);
// Sign marks of the oscillation marker sin(+infinity): 0 unknown, 1 positive,
// 2 negative.
bool CasIsOscillation(const ExprNode* t);
int CasOscillationSign(const ExprNode* t);
ExprNode* CasOscillationMarker(int sign);
// Evaluated unless it holds sin or cos of an infinity, which must stay as
// they are. Consumes t.
ExprNode* CasEvalUnlessMarker(ExprNode* t);
// tree with x replaced by value, evaluated; tree and value consumed.
ExprNode* CasSubstAt(ExprNode* tree, const ExprNode* x, ExprNode* value);

int CasLimitBudget();
void CasSetLimitBudget(int budget);

// Handler of kind 36 "lim".
ExprNode* CasFnLim(ExprNode* node);
// lim node (expression, variable, point [, direction]) with the internal
// budget.
ExprNode* CasLimitInternal(ExprNode* node);
// mapListPoint: a list of points gives a list of lim calls, each on its
// own (the command); otherwise (internal callers) the limits at all of them
// or nothing.
ExprNode* CasLimitCore(ExprNode* node, bool mapListPoint = true);
// The service form: expr and point consumed, var borrowed.
ExprNode* CasLimitService(ExprNode* expr, const ExprNode* var, ExprNode* point, int direction);
// Error 201 when the point lies outside the real domain (real mode only),
// else CasLimitSided.
ExprNode* CasLimitChecked(ExprNode* expr, const ExprNode* x, const ExprNode* point, int dir,
                          int depth);
ExprNode* CasLimitSided(ExprNode* expr, const ExprNode* x, const ExprNode* point, int dir,
                        int depth);
// 1 when a part of expr leaves its real domain at the point on the side
// named (0 both sides).
int CasLimitOutsideDomain(const ExprNode* expr, const ExprNode* x, const ExprNode* point, int dir);
// expr (consumed) as *constant times *variable; pred says which subtrees
// count as variable.
using CasVarPredicate = bool (*)(const ExprNode* subtree, const ExprNode* var);
void CasSplitVarFactor(ExprNode* expr, const ExprNode* x, ExprNode** constant, ExprNode** variable,
                       CasVarPredicate pred);
bool CasHoldsVar(const ExprNode* subtree, const ExprNode* var);
// Every |u| as (u^2)^(1/2), arguments first. Consumes t.
ExprNode* CasAbsToSqrtSquare(ExprNode* t);

// The evaluator: substitution, the special kinds, the series route, then
// the structural rules. attempt is 0 or 1 (the driver's second try).
// A value holding an indefinite power comes back undetermined.
ExprNode* CasLimitEval(ExprNode* e, const ExprNode* x, const ExprNode* point, int dir, int depth,
                       int attempt);
// The same for one factor of a product, whose rules sort a power of an
// infinity among the zero and the infinite factors: that value alone is
// let through.
ExprNode* CasLimitEvalFactor(ExprNode* e, const ExprNode* x, const ExprNode* point, int dir,
                             int depth, int attempt);
ExprNode* CasLimitBySeries(ExprNode* e, const ExprNode* x, const ExprNode* point, int dir);
int CasLimitIsContinuous(const ExprNode* e, const ExprNode* x);

// Structural rules.
ExprNode* CasLimitByStructure(ExprNode* e, const ExprNode* x, const ExprNode* point, int dir,
                              int depth, int attempt);
ExprNode* CasLimitSum(ExprNode* sum, const ExprNode* x, const ExprNode* point, int dir, int depth,
                      int attempt);
ExprNode* CasLimitPower(ExprNode* power, const ExprNode* x, const ExprNode* point, int dir,
                        int depth, int attempt);
// c times a limit, aware of the markers; both consumed.
ExprNode* CasMulLimitByConst(ExprNode* c, ExprNode* v);

// Products and L'Hopital's rule.
ExprNode* CasLimitProductConst(ExprNode* product, const ExprNode* x, const ExprNode* point,
                               int dir, int depth, int attempt);
ExprNode* CasLimitProduct(ExprNode* product, const ExprNode* x, const ExprNode* point, int dir,
                          int depth, int attempt);
ExprNode* CasLimitLHopital(ExprNode* product, const ExprNode* x, const ExprNode* point, int dir,
                           int depth, int attempt);
int CasIsBoundedNear(const ExprNode* t, const ExprNode* x, const ExprNode* point, int dir);

// Shared small tests.
// An operator the evaluator left unevaluated (diff, integral, lim, taylor,
// the sum and product signs, with, hold, mod, a user function call, ...).
bool CasHoldsHeldOperator(const ExprNode* t);
bool CasLimitHoldsInfinity(const ExprNode* t);
// sin or cos of an infinity somewhere in t.
bool CasLimitHoldsTrigOfInfinity(const ExprNode* t);
// The sign of an exponent as CasSign gives it, with quantities that are only
// non-negative (a^2) not counted as positive: 0^(a^2) may be 0^0.
int CasLimitExponentSign(const ExprNode* e);
// A power of 0 or of an infinity whose exponent has no known sign (a
// letter, with no assumption that signs it): zero, finite or infinite as
// that sign falls, so no limit can be decided from it.
bool CasLimitIsIndefinitePower(const ExprNode* t);
bool CasLimitHoldsIndefinitePower(const ExprNode* t);
bool CasLimitIsErrorNode(const ExprNode* t);
// Null, undetermined or an error node.
bool CasLimitFailed(const ExprNode* t);
// At plus infinity the rewrites of the driver: numerator and denominator
// divided by the exponential that dominates them, and every factorial in x
// by Stirling's formula. Both consume f.
ExprNode* CasLimitDivideByDominantExp(ExprNode* f, const ExprNode* x);
ExprNode* CasLimitStirling(ExprNode* f, const ExprNode* x);
// The one-sided probe distance at a point: 1E-10 scaled to its magnitude.
ExprNode* CasLimitProbePoint(const ExprNode* point, int dir);

}  // namespace tl
