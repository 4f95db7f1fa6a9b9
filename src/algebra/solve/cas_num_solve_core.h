// The numeric equation solver's search for one root: Newton's method on
// left - right with a numeric slope, damping of steps that do not lower the
// residual, halving back toward the previous point when an evaluation fails,
// snapping to zero and to short decimals, and (for the NumSolve application)
// a fixed series of further start values. The sides and the variable are
// stored expressions evaluated at decimal values.
#pragma once

#include <cstdint>

#include "numbers/bcd_types.h"

namespace tl {

// The caller's control record: the step tolerance (the algebra passes 1E-10).
struct CasNumSolveControl {
    BcdReal tolerance;
};

// One side's evaluation state.
struct NumSolveState {
    BcdReal x;
    BcdReal left;   // L
    BcdReal right;  // R
};

// Mode 0 for the NumSolve application (100 steps per start value and the
// series of further start values), any other value for the algebra (40 steps,
// the given start only). `right` may be null for 0. Returns 0 (root found),
// 29 (the end condition was not met; root and values still delivered), 27 (no
// root: root holds error 27, left and right 0), 8 (a bound is true or false),
// 16 (lower not below upper), a bound's error code, or the code of an
// evaluation error other than 17 met while recovering. Sets the
// solver-running flag.
int CasNumSolveCore(int mode, const std::uint8_t* left, const std::uint8_t* right,
                    const std::uint8_t* var, const BcdReal& lower, const BcdReal& upper,
                    int angleUnit, int complexSetting, const BcdReal& start, BcdReal* root,
                    BcdReal* leftOut, BcdReal* rightOut, const CasNumSolveControl& control);

// The solver-running flag: set by every numeric solve, cleared only here.
int CasNumSolveFlag();
void CasNumSolveFlagClear();
// Sets it (the algebra's numeric solve after the interval search).
void CasNumSolveFlagSet();

// Shared with the interval search.
// Evaluates one side (which 0: left into L, R set to 0; which 1: right into
// R) at the state's x; 1 when the value is a finite real number. Failures
// leave an error value (or an infinity) in the slot.
int CasNumEvalSide(int which, NumSolveState* state, const std::uint8_t* side,
                   const std::uint8_t* var);
// expr at x into *out: 0, or the error code also stored in *out; overflow
// gives +infinity, a non-real value Undefined.
int CasNumEvalReal(const std::uint8_t* expr, const std::uint8_t* var, const BcdReal& x,
                   BcdReal* out);
// As CasNumEvalReal; a finite result below 1E-12 is checked at x made exact,
// and becomes 0 when that gives exactly 0.
int CasNumEvalRealExact(const std::uint8_t* expr, const std::uint8_t* var, const BcdReal& x,
                        BcdReal* out);
// The decimal exponent of (a - b) / b (of a - b when b is 0) is below n.
bool CasNumIsClose(const BcdReal& a, const BcdReal& b, int n);
// Error 27 in root, 0 in left and right; 27.
int CasNumSolveFail(BcdReal* root, BcdReal* left, BcdReal* right);

}  // namespace tl
