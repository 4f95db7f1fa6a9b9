// The argument readers of the statistics commands: frequencies, lists or
// numbers, runs of numbers, and the statistics variables and lists the
// commands read and copy.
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

// A frequency: the number 1 (also the default when absent and allowed), or
// a list, which is copied into `target`. *isOne tells which. 16 a number
// other than 1 or a complex one, 43 undefined, 32 another kind, 2 absent
// without default.
int PrgParseFreqArg(PrgCursor& c, std::uint8_t* flags, bool allowDefault, const char* targetFolder,
                    const char* targetName, bool* isOne);
// A list variable's name (when lists are allowed) or a finite real (an
// expression giving one): 16 complex, 43 another kind or a list where none
// is allowed, 38 an invalid list name.
int PrgParseListOrNumberArg(PrgCursor& c, std::uint8_t* flags, bool allowList, PrgListArg* out);
// Up to n (at most 5) reals into values (the others keep what the caller put
// there); bit k of `infinities` lets value k be an infinity. Reading ends
// with success at the statement's last argument. *read counts the values.
// 16 complex, 43 another kind, 2 an absent argument, 45 more than n, 8 more
// than 5.
int PrgParseNumberArgs(PrgCursor& c, int n, BcdReal* values, unsigned infinities);
int PrgParseNumberArgsIndexed(PrgCursor& c, int n, BcdReal* values, unsigned infinities, int* read);
// Up to n finite reals; 8 for more than n.
int PrgParseNumbers(PrgCursor& c, int n, BcdReal* values);
// A list variable's name (isList set) or a real: 16 complex, 32 another
// kind, 2 absent.
int PrgParseListArg(PrgCursor& c, std::uint8_t* flags, PrgListArg* out);
// A variable read as a real (a real variable, or an expression that is a
// number), with its type: 14 unreadable, 43 not a real.
int PrgReadStatVar(const char* folder, const char* name, BcdReal* out, std::uint8_t* type);
// Copies a statistics list with its two header words when `copy` is set.
int PrgCopyStatList(const char* fromFolder, const char* fromName, const char* toFolder,
                    const char* toName, bool copy);

}  // namespace tl
