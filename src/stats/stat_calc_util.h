// Small pieces shared by the calculations: error values, the codes they
// use, data lists read into values, and checked sums of two numbers.
#pragma once

#include <vector>

#include "numbers/bcd_types.h"
#include "stats/stat_list_ref.h"

namespace tl {

namespace stat_code {
inline constexpr int kBreak = 1;
inline constexpr int kMemory = 4;
inline constexpr int kIncorrect = 8;
inline constexpr int kDimension = 9;
inline constexpr int kOverflow = 15;
inline constexpr int kDomain = 16;
inline constexpr int kNonReal = 17;
inline constexpr int kDivByZero = 44;
inline constexpr int kStatCalc = 53;
}  // namespace stat_code

BcdReal StatErrorValue(int code);
BcdReal StatSmallInt(int n);

// The element count of a data list checked for 1 to 9999 elements: 0, 4 when
// unreadable, 9 out of range.
int StatCheckedCount(const StatListRef& list, int& count);
// The first n elements as reals (expressions evaluated): 0 or 4. The break
// key is polled after each element when asked.
int StatLoadReals(const StatListRef& list, int n, std::vector<BcdReal>& out, bool poll);
// Two data lists, their kinds checked, of equal counts of 1 to 9999, read as
// reals: 0, the kind check's code, 4 when unreadable or 9 for the counts.
int StatLoadListPair(const StatListRef& a, const StatListRef& b, std::vector<BcdReal>& as,
                     std::vector<BcdReal>& bs);
// A new list of reals in "@APLWORK" (replacing a leftover): 0 or 4.
int StatStoreWorkList(const char* name, const std::vector<BcdReal>& values);

// (a + b) / 2 through the number check and StatCheckResult.
BcdReal StatMeanOfTwo(const BcdReal& a, const BcdReal& b);
// Comparisons that leave both operands as they were.
int StatCompare(const BcdReal& a, const BcdReal& b);
bool StatIsZero(const BcdReal& x);
// A final figure: the number check, then StatCheckResult; the code.
int StatFinal(BcdReal& x);

}  // namespace tl
