// The linear solver of the regressions: A x = b held in main-memory matrix
// variables, solved in exact fractions where the entries allow it (Cramer's
// rule for order 2, Crout's decomposition with partial pivoting otherwise).
#pragma once

namespace tl {

// A is n x n and b n x 1, real or complex; x must exist with n rows. Returns
// 0; 1 break; 4 a variable missing or unreadable; 8 an entry that is not a
// finite number; 18 a singular system; 27 entries that are neither real nor
// complex, or a solution that is not finite; or the code of a value that
// became an error. On any failure A, b and x are deleted.
int StatSolveNormalEquations(int n, const char* folder, const char* aName, const char* bName,
                             const char* xName);

}  // namespace tl
