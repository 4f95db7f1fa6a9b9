// Small by-value helpers on decimal reals for the graph code (the arithmetic
// on copies is num::Add and the like, numbers/bcd_value_ops.h): number texts,
// the tests the view checks use, and the 12 bytes of a system number.
#pragma once

#include <cstdint>

#include "numbers/bcd_types.h"
#include "numbers/bcd_value_ops.h"

namespace tl {

// A number text in token form (the exponent is the token E404).
BcdReal GrfReal(const char* text);
BcdReal GrfRealInt(std::int32_t n);

BcdReal GrfLog10(BcdReal a);
BcdReal GrfPow10(BcdReal a);
// BcdCheck on a copy: a finite value tidied, anything else as the check leaves it.
BcdReal GrfChecked(BcdReal a);

bool GrfIsFinite(const BcdReal& a);
// Finite and above (below) zero.
bool GrfIsPositive(const BcdReal& a);
bool GrfIsNegative(const BcdReal& a);
bool GrfIsZero(const BcdReal& a);
// Order of two values that compare; false when they do not.
bool GrfLess(const BcdReal& a, const BcdReal& b);
bool GrfGreater(const BcdReal& a, const BcdReal& b);
bool GrfEqual(const BcdReal& a, const BcdReal& b);
// Byte for byte.
bool GrfSameBytes(const BcdReal& a, const BcdReal& b);

// The system number named by a two-byte code ("system" folder): read leaves
// Undefined in *out when the variable cannot be read and answers its code;
// write makes the variable when it is missing.
int GrfReadCodeNumber(std::uint16_t code, BcdReal* out);
int GrfWriteCodeNumber(std::uint16_t code, const BcdReal& value);

// The element at row and column (from 1) of a result matrix: 4 when the
// matrix or the element is missing; a real element is copied, any other
// kind leaves Undefined. 0 otherwise.
int GrfReadResultCell(const char* folder, const char* name, int row, int column, BcdReal* out);

}  // namespace tl
