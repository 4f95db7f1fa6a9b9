// Runs: a program run from its first statement or resumed after Pause, a
// function (or program) called from an expression, where an error
// happened, and the abandoning of a paused run.
#pragma once

#include <cstdint>

#include "apps/program/prg_value.h"

namespace tl {

// Where an error happened: the program (which may be a called one), the
// offset of its statement from the variable's data start and the line.
struct PrgErrorPlace {
    char folder[9] = {};
    char name[9] = {};
    std::uint32_t offset = 0;
    int line = 0;
};

// Runs the program with the argument list in `result` (a list, or nothing
// for none) from its first statement, or resumes the paused run. Returns 106
// (normal end or Stop), 0 (every program entered ended with a Return that
// carried a value, which is in `result`), 105 paused, or the error code,
// whose place goes into *place.
int PrgRun(const char* folder, const char* name, PrgValue& result, PrgErrorPlace* place,
           bool resume);

// The algebra's call of a user function with statements: the argument list
// comes in `buffer` (15360 bytes) as a stored list, the result goes back in
// it. 0 or the code to raise.
int PrgRunFromExpression(const char* folder, const char* name, std::uint8_t* buffer);

// The place of the current statement; 104 when the cursor is outside the
// current program's body.
int PrgErrorPosition(PrgErrorPlace* place);

// Forgets a paused run: local levels emptied, in-use marks cleared, the
// position and run state in "@APLWORK" deleted.
void PrgAbandonPause();

}  // namespace tl
