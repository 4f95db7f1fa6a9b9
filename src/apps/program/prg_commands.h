// The commands of calls, declarations and waits: Return, Stop, Pause, Local,
// Define, Wait, GetKey and GetPen, and the storing of function definitions.
#pragma once

#include <cstdint>

#include "apps/program/prg_cursor.h"
#include "apps/program/prg_state.h"
#include "apps/program/prg_value.h"

namespace tl {

int PrgCmdReturn(PrgCursor& c, PrgValue& result, int mode);
int PrgCmdStop(PrgCursor& c);
int PrgCmdPause(PrgCursor& c, PrgRunState& run);
int PrgCmdLocal(PrgCursor& c);
int PrgCmdDefine(PrgCursor& c);
int PrgCmdWait(PrgCursor& c);
int PrgCmdGetKey(PrgCursor& c);
int PrgCmdGetPen(PrgCursor& c);

// Stores a function definition (type 72, kind 3): the parameter text is
// normalised, then the definition word, the parameters, a NUL, the body's
// tokens and a NUL. With `check` the parameters are made free and the body
// is evaluated first: 75 when it refers to the function itself. Any failed
// write removes the variable.
int PrgStoreFunction(const char* folder, const char* name, const char* params, int paramLength,
                     const char* tokens, int tokenLength, std::uint32_t word, bool check);

// The waits: the seconds (capped by the caller), a key's code (0 when none
// came within half a second), and a pen tap's position (0, 0 without one).
int PrgWaitDelay(std::uint32_t seconds);
int PrgWaitKey(std::uint16_t* code);
int PrgWaitPen(int* x, int* y);

// The code GetKey reports for handheld key index 8 to 41; 0 for others.
std::uint16_t PrgKeyCode(int keyIndex);

}  // namespace tl
