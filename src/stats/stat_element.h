// List elements as the engine reads them: copied out of the main memory
// (their bytes come with a stored document and are checked before use),
// taken as numbers, and stored expressions evaluated to numbers.
#pragma once

#include <cstdint>
#include <vector>

#include "numbers/bcd_complex.h"
#include "stats/stat_list_ref.h"

namespace tl {

struct StatElement {
    int kind = 0;
    std::vector<std::uint8_t> bytes;
};

// Element `index` (from 0) copied out: the main-memory status (98 not a list,
// 99 no such element).
int StatCopyElement(const StatListRef& list, int index, StatElement& out);

// The number of a real (kind 1) or complex (kind 2) element; a real gives an
// imaginary part of 0. False for another kind or an element too short.
bool StatElementReal(const StatElement& e, BcdReal& out);
bool StatElementComplex(const StatElement& e, BcdComplex& out);

// True for a stored-expression element whose length word lies inside it.
bool StatElementHoldsExpr(const StatElement& e);

// A stored-expression element evaluated to a number through the algebra: 0,
// or the algebra's code; 32 when the element does not hold a whole stored
// expression.
int StatEvalElement(const StatElement& e, BcdComplex& out);

// Element `index` as a real: a real element as it stands, an expression
// evaluated to a number with imaginary part 0. 0, or 4 for an element that
// cannot be read, is of another kind, or does not evaluate to a real.
int StatReadElementAsReal(const StatListRef& list, int index, BcdReal& out);

// The element count of a list variable: the main-memory status.
int StatListCount(const StatListRef& list, int& count);

// The OR of the element-kind marks of a list variable, and what the engine
// makes of a list that cannot give them: 65 when the variable or its folder
// is missing, else 4.
int StatListKindsOrCode(const StatListRef& list, std::uint8_t& kinds);

// The 12 bytes of a real as a list element holds them, and back.
void StatRealToBytes(const BcdReal& value, std::uint8_t out[12]);

// Writes a real as element `index` (from 0): the main-memory status.
int StatSetElementReal(const StatListRef& list, int index, const BcdReal& value);

// Every element of a list read or written in one pass: the list is looked up
// once, not once per element. Each element gives what the calls above give
// for it one by one; an element the pass cannot take straight (not a 12-byte
// real) goes through those calls. No other variable may change meanwhile.
// Elements [0, n) as reals as StatReadElementAsReal reads them into out
// (sized n): 0, or its code with the index of the failing element in
// *failed when given.
int StatReadElementsAsReal(const StatListRef& list, int n, std::vector<BcdReal>& out,
                           int* failed = nullptr);
// The same for StatCopyElement and StatElementReal (no evaluation): 0, or 4.
int StatCopyRealElements(const StatListRef& list, int n, std::vector<BcdReal>& out,
                         int* failed = nullptr);
// Elements [0, values.size()) written as StatSetElementReal writes them: 0,
// or the first failure's status.
int StatSetElementReals(const StatListRef& list, const std::vector<BcdReal>& values);

}  // namespace tl
