// What every distribution function shares: the status codes, the argument
// checks, the finite stand-ins for infinity and the finishing of a result.
#pragma once

#include "numbers/bcd_types.h"
#include "stats/stat_list_input.h"  // StatCheckResult, the result check of every family

namespace tl {

// Status codes of the distribution functions.
inline constexpr int kStatBreak = 1;
inline constexpr int kStatMemory = 4;
inline constexpr int kStatNotFinite = 8;
inline constexpr int kStatBadCount = 9;
inline constexpr int kStatOverflow = 15;
inline constexpr int kStatDomain = 16;
inline constexpr int kStatNonReal = 17;
inline constexpr int kStatCalcError = 53;

// A finite value passes (0); an error value gives its code; any other kind
// (infinities, Undefined, TRUE, FALSE) gives 8.
int StatClassifyArg(const BcdReal& x);

// Each returns the code of an error value first; a value that does not
// compare (Undefined, TRUE, FALSE) passes the comparison.
int StatCheckPositive(const BcdReal& x);         // x > 0, else 53
int StatCheckInteger(const BcdReal& x);          // no fractional part, else 16
int StatCheckCount(const BcdReal& x);            // x >= 0 and an integer, else 16
int StatCheckPositiveInteger(const BcdReal& x);  // x > 0 and an integer, else 53
int StatCheckProbability(const BcdReal& x);      // 0 <= x <= 1, else 53
int StatCheckNonNegative(const BcdReal& x);      // x >= 0, else 53
int StatCheckLevel(const BcdReal& x);            // 0 <= x < 1, else 53
// upper >= lower, else 16 (the codes of lower, then upper, first).
int StatCheckBounds(const BcdReal& lower, const BcdReal& upper);

// 0 <= x < 1E-99 becomes exactly 0. An error value returns its code; other
// non-numbers return 0 and stay.
int StatFlushTiny(BcdReal& x);

// +-1E999 on the handheld arithmetic, +-1E299 on any other back-end; they
// return the back-end number.
int StatPlusHuge(BcdReal& out);
int StatMinusHuge(BcdReal& out);
// 1E-4, the step of the inverse F search.
void StatMakeTenMinus4(BcdReal& out);
// The guard of the inverse normal: 9.99E999, or 9.99E299 off the handheld.
void StatMakeGuardHuge(BcdReal& out);

// End cases of an upper-tail inverse: -1 with `error` set when the area is
// not a probability; 0 with out = +infinity (area 0) or 0 (area 1); 1 when a
// search is needed.
int StatInverseEnds(const BcdReal& area, BcdReal& out, int& error);

// The common finishing steps: the number check, StatCheckResult (whose status
// is not used), the family's range check and StatFlushTiny.
int StatFinishDensity(BcdReal& x);
int StatFinishProbability(BcdReal& x);

}  // namespace tl
