// The order in which the list sort puts elements: reals by value, complex
// numbers (and reals beside them) by modulus, Undefined after every number,
// every number before every string, strings byte by byte. A stored
// expression counts as the number it evaluates to, else as its text.
#pragma once

#include <string>

#include "numbers/bcd_complex.h"
#include "stats/stat_list_ref.h"

namespace tl {

// One element read for the sort.
struct StatSortKey {
    enum Form { kNumber, kString, kUnreadable };
    Form form = kUnreadable;
    bool complex = false;
    BcdComplex value{};
    std::string text;
    int code = 4;  // why an unreadable element cannot be sorted
};

// Element `index` (from 0) as a sort key. Unreadable with code 4 when it
// cannot be read, 16 for a kind the sort does not take, 15 for an expression
// whose evaluation overflows (or 16 when one has no text form either).
StatSortKey StatReadSortKey(const StatListRef& list, int index);

// After polling the break key: 1 equal, 2 a before b, 4 a after b, or 240
// with the code set when they cannot be ordered (a break, an unreadable
// element, an error value).
int StatCompareElements(const StatSortKey& a, const StatSortKey& b, int& code);

// Whether the first n elements of a list may be rewritten in sorted order:
// numbers that are not TRUE, FALSE or an error value, texts, expressions that
// give such a number or have a text form. 0, the break code, 4 for an element
// that cannot be read, 15 for an expression that overflows, else 16.
int StatCheckSortList(const StatListRef& list, int n);

}  // namespace tl
