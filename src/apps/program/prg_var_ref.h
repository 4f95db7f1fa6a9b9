// Variable references as commands name them (plain and system variables,
// list and matrix elements, literals, indirection through a string), and
// storing a value into one.
#pragma once

#include <cstdint>

#include "apps/program/prg_value.h"

namespace tl {

enum PrgRefKind : std::uint8_t {
    kPrgRefPlain = 0,
    kPrgRefSystem = 1,         // a system variable: its two-byte token is the name
    kPrgRefSystemList = 2,     // an element of a system list
    kPrgRefSystemMatrix = 3,   // an element of a system matrix
    kPrgRefShortName = 4,      // a graph-function name (y1, xt3, ...)
    kPrgRefListElement = 5,
    kPrgRefMatrixElement = 6,
    kPrgRefLiteral = 7,        // [ ... ] or { ... } written in place of a name
};

// Reference modes: what a reference may name.
enum PrgRefMode : int {
    kPrgRefAny = 0,
    kPrgRefAnyNoFolder = 1,
    kPrgRefProgram = 2,     // program or function names
    kPrgRefProgramNoFolder = 3,
    kPrgRefStore = 4,       // a variable to store into
    kPrgRefPlainName = 5,   // parameters, Local
    kPrgRefFolder = 6,      // folder names
};

struct PrgVarRef {
    char folder[9] = {};
    char name[9] = {};
    std::uint8_t kind = kPrgRefPlain;
    std::uint32_t index1 = 0;  // list index or matrix row, from 1
    std::uint32_t index2 = 0;  // matrix column, from 1
};

// Parses `length` bytes of token text as a reference of the mode; '#' asks
// for indirection when allowed. 0 or an error code (38 bad name, 35 a
// reserved name, 109 a folder where none may stand or "system", 2, 8, 16,
// 32).
int PrgParseVarRef(const char* text, std::uint32_t length, PrgVarRef& ref, int mode,
                   bool hashAllowed);

// Stores the value into the reference. 0 or an error code.
int PrgStoreToVarRef(const PrgValue& value, const PrgVarRef& ref);

// 0 for the writable system-name tokens, else 47.
int PrgCheckSystemVarToken(std::uint16_t token);
// The value class of a system name: 10, 6, 3, 9, 7 or 0.
int PrgSystemVarClass(std::uint16_t token);
// 1 for the single-value system names and the graph-function names, 2 for
// list1 to list6, else 0.
int PrgClassifySystemName(const char* name);

// The type name GetType reports into `out` (5 bytes); 0, or a main-memory
// status other than a missing variable or folder.
int PrgVarTypeName(const char* folder, const char* name, char out[5]);

// The element count of a list variable (a system name in "system", a name
// without folder resolved); 0 or an error code.
int PrgListCount(const PrgVarRef& ref, int* count);
// The folder, a backslash and the name; the name alone without a folder.
void PrgJoinPath(const char* folder, const char* name, char* out);

}  // namespace tl
