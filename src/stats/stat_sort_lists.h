// Sorting a key list and reordering other lists of the same length with it,
// so that rows of a table of lists stay together: the Sort command of the
// Stat List editor, the program's list-sort commands and the sinusoidal
// regression. Works on the user's lists of any element kind (see
// stat_sort_keys.h for the order). Not stable.
#pragma once

#include <cstdint>
#include <vector>

#include "stats/stat_list_ref.h"

namespace tl {

inline constexpr int kStatSortAscending = 0;
inline constexpr int kStatSortDescending = 2;

// Every check comes before any list changes: 65 a list or folder missing,
// 43 not a list, 4 unreadable, 8 an empty key list or a list named twice,
// 9 lengths that differ, 47 a locked or read-only list, the error code of an
// error value first in the key list, the codes of the comparisons and of
// StatCheckSortList. 0 when every list was rewritten in the new order.
int StatSortLists(int count, const StatListRef& key, const StatListRef* others, int mode);
int StatSortListsAscending(int count, const StatListRef& key, const StatListRef* others);
int StatSortListsDescending(int count, const StatListRef& key, const StatListRef* others);

// The permutation that sorts the key list: 0-based element indices. Uses the
// work list "sta_stck" of "@APLWORK" as its stack of pending ranges.
int StatSortIndex(const StatListRef& key, std::vector<std::uint16_t>& permutation, int mode);

// Element permutation[i] of the old list becomes element i, through the work
// copy "sta_clso" of "@APLWORK": 0 or 4.
int StatPermuteList(const StatListRef& list, const std::vector<std::uint16_t>& permutation);

}  // namespace tl
