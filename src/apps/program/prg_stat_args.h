// The argument readers of the statistics commands: lists or numbers, and
// runs of numbers.
#pragma once

#include <cstdint>

#include "apps/program/prg_cursor.h"
#include "apps/program/prg_var_ref.h"
#include "numbers/bcd_types.h"

namespace tl {

// A list argument: the variable it names, with its folder resolved.
struct PrgListArg {
    bool isList = false;
    char folder[9] = {};
    char name[9] = {};
    BcdReal number{};  // when it is no list
};

// A list variable's name (when lists are allowed) or a finite real (an
// expression giving one): 16 complex, 43 another kind or a list where none
// is allowed, 38 an invalid list name.
int PrgParseListOrNumberArg(PrgCursor& c, std::uint8_t* flags, bool allowList, PrgListArg* out);
// Up to n (at most 5) reals into values (the others keep what the caller put
// there); bit k of `infinities` lets value k be an infinity. Reading ends
// with success at the statement's last argument. *read counts the values.
// 16 complex, 43 another kind, 2 an absent argument, 45 more than n, 8 more
// than 5.
int PrgParseNumberArgsIndexed(PrgCursor& c, int n, BcdReal* values, unsigned infinities, int* read);
// Up to n finite reals; 8 for more than n.
int PrgParseNumbers(PrgCursor& c, int n, BcdReal* values);
// A list variable's name (isList set) or a real: 16 complex, 32 another
// kind, 2 absent.
int PrgParseListArg(PrgCursor& c, std::uint8_t* flags, PrgListArg* out);

}  // namespace tl
