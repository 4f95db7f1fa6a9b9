// Argument steps the command families share: moving from one argument to
// the next with the count rules, strings and integers as the string and
// variable commands read them, and results stored as strings or reals.
#pragma once

#include <cstdint>
#include <string>

#include "apps/program/prg_cursor.h"
#include "apps/program/prg_var_ref.h"
#include "numbers/bcd_types.h"

namespace tl {

// A family's routine for one token of the command table.
struct PrgCommandEntry {
    std::uint16_t token;
    int (*handler)(PrgCursor& c);
};

inline bool PrgIsLastArg(std::uint8_t flags) {
    return (flags & 0x10) != 0;
}

// Over the comma to the next argument; 8 when the one just read was the last
// (too few arguments).
int PrgCmdNextArg(PrgCursor& c, std::uint8_t flags);

// A string argument's text: 2 when empty, 32 for another kind.
int PrgCmdStringArg(PrgCursor& c, std::string* text, std::uint8_t* flags);
// An integer argument: 2 when empty, 32 when it is no real, 16 for a
// fraction or a value beyond 32 bits.
int PrgCmdIntArg(PrgCursor& c, std::int32_t* value, std::uint8_t* flags);
// A variable, system variable or element to store a result into.
int PrgCmdTargetArg(PrgCursor& c, PrgVarRef& ref, std::uint8_t* flags);

// Results: a text made a stored string (4 when that fails, or the break
// key's code), and a real.
int PrgStoreTextTo(const PrgVarRef& ref, const std::string& text);
int PrgStoreIntTo(const PrgVarRef& ref, std::int32_t value);

// A real variable holding the undefined value of an unassigned local.
bool PrgIsUndefinedReal(const char* folder, const char* name);

// The two bytes of a system reference's token.
std::uint16_t PrgRefToken(const PrgVarRef& ref);
// True when the folder's first 8 bytes are those of the name.
bool PrgIsFolder(const char* folder, const char* name);

}  // namespace tl
