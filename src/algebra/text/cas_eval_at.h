// Evaluation of one stored function at many values of its variable: the
// core that graphs, tables, 3D meshes and the numeric methods share, with
// the numeric entries (complex value in and out, failures written into the
// output as error values) and the application entries (a real value in and
// out, an error code for each point that has no real value).
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"
#include "numbers/bcd_complex.h"
#include "numbers/bcd_types.h"

namespace tl {

// The core. `variable` is a stored expression holding a name when
// `variableIsStored`, else a name text of at most 8 bytes. The value tree is
// consumed. Returns the result tree (algebra memory), or null with *code set
// (null function: null and code 0). Runs inside the caller's level.
ExprNode* CasEvalAtValue(const std::uint8_t* function, const void* variable, ExprNode* value,
                         bool variableIsStored, int* code, bool decimalFix, bool keepCopy,
                         bool limitOnUndefined);

// Set by the last CasEvalAtValue when its function held a factorial.
int CasGetFactorialMark();

// Numeric entries: the status, also written into value->re as an error
// value when it is not 0. They never empty the algebra memory.
int CasEvalAtComplex(const std::uint8_t* function, const std::uint8_t* variable, BcdComplex* value,
                     int limitOnUndefined);
int CasEvalAtValueChecked(const std::uint8_t* function, const std::uint8_t* variable,
                          BcdComplex* value);
int CasEvalAtValuePlain(const std::uint8_t* function, const std::uint8_t* variable,
                        BcdComplex* value);
int CasEvalAtExactValue(const std::uint8_t* function, const std::uint8_t* variable,
                        BcdComplex* value);

// The cores of the application entries. They run inside the caller's level:
// a failure of the kernel unwinds it; a point without a value comes back as
// its code, or as Undefined with 0 where the applications go on plotting.
// The value is replaced by the function's value; `element` > 0 picks a list
// element (9 when the list is shorter), 0 takes a one-element list's element.
int CasEvalAtValueForAppCore(const std::uint8_t* function, const char* variable, BcdReal* value,
                             int decimalFix, int element);
// A pair (xt, yt) at values[0]: both values out; an element that has no real
// value is Undefined, and the second element's status is returned.
int CasEvalPairAtValue(const std::uint8_t* function, const char* variable, BcdReal values[2],
                       int decimalFix);
// A function of two variables at (*xValue, yValue); the result in *xValue.
int CasEvalAtXY(const std::uint8_t* function, const char* xName, const char* yName, BcdReal* xValue,
                const BcdReal* yValue, int decimalFix);

// Application entries around the cores: the same, at the top of a call of
// their own; 0, or the point's code (propagating).
int CasEvalAtValueForApp(const std::uint8_t* function, const char* variable, BcdReal* value,
                         int decimalFix, int element);
// A pair (xt, yt): values[0] in, values[0] and values[1] out.
int CasEvalPairAtValueForApp(const std::uint8_t* function, const char* variable, BcdReal values[2],
                             int decimalFix);
// A function of two variables at (*xValue, yValue); the result in *xValue.
int CasEvalAtXYForApp(const std::uint8_t* function, const char* xName, const char* yName,
                      BcdReal* xValue, const BcdReal* yValue, int decimalFix);

}  // namespace tl
