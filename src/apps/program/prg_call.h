// Calls: a program called by a statement of its name and arguments, a
// function called from an expression; each call opens the next "@LOCAL"
// level, which keeps the caller's position ("prg_kADR") and run state
// ("prg_kCTR"), the arguments and the callee's Local names.
#pragma once

#include <cstdint>

#include "apps/program/prg_cursor.h"
#include "apps/program/prg_state.h"
#include "apps/program/prg_value.h"

namespace tl {

inline constexpr std::uint32_t kPrgCallerPositionBytes = 24;
inline constexpr char kPrgPositionName[] = "prg_kADR";
inline constexpr char kPrgRunStateName[] = "prg_kCTR";
inline constexpr char kPrgArgListName[] = "prg_k1";
inline constexpr char kPrgWorkFolder[] = "@APLWORK";

// A statement "name(arguments)" naming a program (type 71): in a program
// body the arguments are evaluated into `result` as a list and *entryPending
// is set, with the program's folder and name out; a text variable opens in
// the text window and the statement is stepped over. 0 when the statement is
// no call; 107 in another mode; 8 an argument list without ")", 2 text after
// it.
int PrgCallIfProgram(PrgCursor& c, PrgValue& result, char folder[9], char name[9], int mode,
                     bool* entryPending);

// Enters the program or function (call modes 2 and 3 need a function) with
// the argument list: the next level keeps the caller, the arguments are
// bound, and the callee becomes the current program at its first statement.
// Nothing changes on failure (6 all 40 levels in use, 45 argument count, 32,
// 104).
int PrgEnterProgram(const char* folder, const char* name, const PrgValue& args, int callMode);
// Leaves the current level: the caller's run state, program and cursor back;
// the level emptied and closed.
int PrgReturnToCaller();
// Binds the argument list to the callee's parameters in the current level.
int PrgBindArguments(const PrgProgram& callee, const PrgValue& args);
// The argument text in braces, evaluated as one list.
int PrgEvalArgList(const char* text, std::uint32_t length, PrgValue& out);

// The 24-byte position record: folder, name, offset (main memory's order).
void PrgWritePosition(const char* folder, const char* name, std::uint32_t offset,
                      std::uint8_t out[kPrgCallerPositionBytes]);
void PrgReadPosition(const std::uint8_t in[kPrgCallerPositionBytes], char folder[9], char name[9],
                     std::uint32_t* offset);
void PrgWriteRunState(const PrgRunState& run, std::uint8_t out[16]);
PrgRunState PrgReadRunState(const std::uint8_t in[16]);

// The current program's folder and name (empty outside a program).
void PrgCurrentNames(char folder[9], char name[9]);

// Opens a text variable in the text-variable window ("Unavailable" until
// that window is built).
void PrgOpenTextVariable(const char* folder, const char* name);

// Forgets the kept copies of callers' programs.
void PrgClearCallStack();

}  // namespace tl
