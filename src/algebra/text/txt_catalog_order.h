// The orders of the catalog: the sort of user names, the letter a page starts
// at, and where a library function falls among the built-in entries.
#pragma once

#include <cstdint>

namespace tl {

// Negative when `p` sorts first, 0 when equal, positive otherwise: letters
// before other characters, one-byte before two-byte characters, ASCII letters
// case-insensitively with the capital first on a tie, and a prefix first.
int TxtCatalogCompare(const char* p, const char* q);
// -100 when the text lies before the letter, 0 when it starts with it, 100
// when it lies after it. The exponent sign counts as E, e^ as e and the
// imaginary unit as i.
int TxtCatalogLetterFilter(const char* text, std::uint16_t letter);
// The order of a built-in entry and a library name in the all list.
int TxtCatalogMergeCompare(const char* entry, const char* name);
// Sorts `count` rows of 9 bytes by TxtCatalogCompare, polling the break key
// once per comparison under the busy state.
void TxtCatalogSort(char* rows, int count);

}  // namespace tl
