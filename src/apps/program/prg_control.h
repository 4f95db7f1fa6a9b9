// The routines of the internal control codes E801-E80A. Each starts with the
// cursor behind its code and works on the current level's run state.
#pragma once

#include "apps/program/prg_cursor.h"
#include "apps/program/prg_state.h"

namespace tl {

int PrgCondEvaluate(PrgCursor& c, PrgRunState& run);   // E801
int PrgJumpIfTrue(PrgCursor& c, PrgRunState& run);     // E802
int PrgJumpIfFalse(PrgCursor& c, PrgRunState& run);    // E803
int PrgJump(PrgCursor& c, PrgRunState& run);           // E804
int PrgForLoop(PrgCursor& c, PrgRunState& run);        // E805
int PrgSkipStatement(PrgCursor& c, PrgRunState& run);  // E806
int PrgSwitchValue(PrgCursor& c, PrgRunState& run);    // E807
int PrgCaseCompare(PrgCursor& c, PrgRunState& run);    // E808
int PrgForInit(PrgCursor& c, PrgRunState& run);        // E809
// E80A, and the command words that do nothing as statements.
int PrgCmdSkipArgs(PrgCursor& c);

// Forgets the loop records of the level and every deeper one.
void PrgDropLoops(int fromLevel);

}  // namespace tl
