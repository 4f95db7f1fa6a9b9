// How the statistics engine checks and reads its data lists: size (1 to 9999
// elements), element kinds, whole-number frequencies, and the final check of
// a computed value. A routine that fills value outputs and fails writes the
// error value of its code into each of them.
//
// Codes: 1 break, 4 a list or element that cannot be read, 8 string
// elements or no elements, 9 a wrong number of elements, 15 an infinite
// result, 16 complex data or a frequency that is not a whole count,
// 53 an Undefined or logical result, a frequency too large, or no positive
// frequency, 65 a missing list or folder.
#pragma once

#include <cstdint>
#include <vector>

#include "numbers/bcd_types.h"
#include "stats/stat_list_ref.h"

namespace tl {

// The element kinds of a data list: 0, 65 or 4 when they cannot be read, 16
// for complex elements, 8 for strings, byte elements or none.
int StatCheckDataKinds(const StatListRef& list);

// Validates a data list and gives its smallest and largest element. Elements
// are reals or stored expressions that evaluate to reals. A pair of values
// that cannot be compared (Undefined, TRUE, FALSE, an error value) ends the
// walk: the element becomes the extreme(s) and its error code is returned.
int StatReadListData(const StatListRef& list, BcdReal& min, BcdReal& max);
// The same, handing over the elements it read as reals (as
// StatReadElementsAsReal reads them, zero past the first unreadable one) and,
// in *readable, how many lead up to that one (the count when all could be read).
int StatReadListData(const StatListRef& list, BcdReal& min, BcdReal& max,
                     std::vector<BcdReal>& values, int& readable);
// The same, with back-end 0's doubles of the elements in *doubles when every
// element reads as one (empty otherwise).
int StatReadListData(const StatListRef& list, BcdReal& min, BcdReal& max,
                     std::vector<BcdReal>& values, int& readable, std::vector<double>* doubles);
// The walk of StatReadListData over the elements it read: the break polled
// before each after the first, the first of them past `readable` failing with 4.
int StatListMinMax(const std::vector<BcdReal>& values, int readable, BcdReal& min, BcdReal& max);
// The same walk over elements that all read (`readable` their count), by
// back-end 0's doubles of them (`doubles`, one each): the order of the doubles
// is the order of the reals.
int StatListMinMax(const std::vector<BcdReal>& values, const std::vector<double>& doubles,
                   BcdReal& min, BcdReal& max);
// The same over the elements whose frequency is positive; both lists hold
// reals, the shorter length counts. A negative frequency or one that is not
// a number gives 53 with the error value 16 in both outputs.
int StatReadListWithFreq(const StatListRef& list, const StatListRef& freq, BcdReal& min,
                         BcdReal& max);
// The sum of a list of reals in the handheld's exact arithmetic: 0, or 1 with
// the error value in sum (9 when no element is non-zero).
int StatListSumChecked(const StatListRef& list, BcdReal& sum);

// Frequencies as counts: each whole frequency below 100000 (and not above
// 65535) is copied with its integer also written into bytes 7 and 8, high
// byte first; total is their sum. Only the routines that walk frequencies
// read those bytes, and no number operation may run on a count value before
// they are read (it may rewrite them).
int StatFreqToCounts(const BcdReal* freqs, BcdReal* counts, int n, std::int32_t& total);
// The count a count value carries.
inline std::uint16_t StatCountOf(const BcdReal& count) {
    return static_cast<std::uint16_t>(count.b[7] << 8 | count.b[8]);
}

// Undefined, TRUE and FALSE become the error value 53, infinities 15; an
// error value returns its code; a finite real 0.
int StatCheckResult(BcdReal& value);

}  // namespace tl
