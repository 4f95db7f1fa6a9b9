// One statement of compiled text executed: comments, commands through the
// dispatcher, expressions through the algebra with the store arrow, and the
// command line that Main evaluates.
#pragma once

#include <cstdint>

#include "apps/program/prg_cursor.h"
#include "apps/program/prg_state.h"
#include "apps/program/prg_value.h"
#include "apps/program/prg_var_ref.h"

namespace tl {

// Executes one statement in mode 1 (function) or 2 (program), or a whole
// command line in mode 0. `result` keeps the last value. Returns 0 (an
// expression ran), 106 (a statement finished), 1 break, 50, 105, 122 or an
// error code; *ended is set when the program ended (its end byte, or a
// Return). The cursor stays on a control code that follows, else it is moved
// over the statement's terminator.
int PrgExecStatement(PrgCursor& c, PrgValue& result, PrgRunState& run, int mode, bool* ended);

// A Main command line in token form (NUL-terminated, statements separated by
// 01 ':'), in statement mode 0 with the 15360-byte buffer switch.
int PrgExecCommandLine(PrgCursor& c, PrgValue& result);

// The statement runner of command-line evaluation: runs the line at
// *tokens, moves *tokens to its end, and writes the value into `value`
// (15360 bytes) as a stored expression. 0 with a value, 106 done, or an
// error code.
int PrgRunLineStatement(const char** tokens, std::uint8_t* value);

// The destination after a store marker: text up to the statement's end or a
// control code, parsed as a reference of the mode. The literal of kind 7
// goes into *literal.
int PrgParseDestination(PrgCursor& c, PrgVarRef& ref, int mode, std::string* literal);

// The result as a stored expression (numbers converted); 0 or a code.
int PrgResultToStored(PrgValue& result);

}  // namespace tl
