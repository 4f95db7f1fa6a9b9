// Angles in the unit the user chose. Trigonometry inside the kernel works in
// radians: arguments are converted before evaluation and results back after;
// the angle-dependent graph settings are re-scaled when the unit changes.
#pragma once

#include "algebra/kernel/expr_node.h"

namespace tl {

// The values of the angle-unit setting.
inline constexpr int kCasAngleDegree = 0;
inline constexpr int kCasAngleRadian = 1;
inline constexpr int kCasAngleGrad = 2;

// An angle in the current unit as radians: the tree times pi/180 (pi/200 in
// grads), distributed over a sum. Logic and truth values get error 43.
ExprNode* CasAngleToRadian(ExprNode* tree);
// A value in radians in the current unit, in its shorter form when the
// value is numeric and expanding shortens it.
ExprNode* CasRadianToAngle(ExprNode* tree);
// Before evaluation outside radians: sin, cos and tan take their arguments
// in radians, and the inverse functions give their results in the unit.
ExprNode* CasTrigArgsToRadian(ExprNode* tree);
// The reverse rewriting after evaluation; a result mixing decimals and pi is
// then approximated.
ExprNode* CasTrigTreeToAngleUnit(ExprNode* tree);
// Re-scales the t-range and the 3D t and s ranges from the unit they were
// stored in to the current one: 1 when it did, 0 when nothing changed (or
// the stored unit was missing, which is then recorded).
int CasAngleUnitChanged();
// CasMayBeComplex of the tree with its trigonometric arguments in radians.
int CasMayBeComplexInRadians(const ExprNode* x);
// The check of a result before it is shown: the same test.
inline int CasResultMayBeComplex(const ExprNode* x) {
    return CasMayBeComplexInRadians(x);
}

}  // namespace tl
