// Heap sorts of the engine's work lists of reals (quartiles, the
// median-median line, the mode), in place.
#pragma once

#include <vector>

#include "numbers/bcd_types.h"
#include "stats/stat_list_ref.h"

namespace tl {

// Heap sorts of the first n reals of work lists, in place: one list
// ascending, or a key list with a companion moved along (mode 0 ascending,
// 1 descending). Not stable. The break key is polled after every pass; a
// break leaves the lists as they were. 4 when a list cannot be read or
// written.
int StatHeapSortList(int n, const StatListRef& list);
int StatHeapSortPair(int n, const StatListRef& key, const StatListRef& companion, int mode);
// The same heap sort on values the caller holds (positions from 0): the
// break code, or 0.
int StatHeapSortValues(std::vector<BcdReal>& keys, std::vector<BcdReal>* companion,
                       bool descending);
// The same sort with work lists of "@APLWORK" under the given names, so
// that a full memory shows as 4 rather than going unnoticed: the lists are
// made from the values, hold them sorted, and are deleted on return. 0, 4
// or the break code. Without a companion the sort is ascending.
int StatHeapSortInWorkLists(const char* keyName, std::vector<BcdReal>& keys,
                            const char* companionName, std::vector<BcdReal>* companion,
                            bool descending);

}  // namespace tl
