// Command statements: the permission check by statement mode, the flow and
// control codes the dispatcher runs itself, and the handler table of the
// 268 command tokens E829-E934.
#pragma once

#include <cstdint>

#include "apps/program/prg_cursor.h"
#include "apps/program/prg_state.h"
#include "apps/program/prg_value.h"

namespace tl {

// A command's routine: the cursor behind its token; 0 or an error code.
using PrgCommandHandler = int (*)(PrgCursor& c);

// 0, 42 (not in a function) or 41 (not on a Main command line).
int PrgCheckCommandAllowed(std::uint16_t token, int mode);
// Steps over the token, checks the mode and runs the command.
int PrgDispatchCommand(PrgCursor& c, PrgRunState& run, std::uint16_t token, PrgValue& result,
                       int mode);

// The table, entry = token - E829.
const PrgCommandHandler* PrgCmdTable();
// A command family installs its routine; false for a token outside the table.
bool PrgSetCommandHandler(std::uint16_t token, PrgCommandHandler handler);
// The table as at program start: the routines built here, PrgCmdSkipArgs for
// the words that do nothing, and "not available" for the families that
// have not been built.
void PrgResetCommandTable();
// The routine of a family not built yet: shows the "Unavailable" box and
// ends the run (134).
int PrgCmdNotAvailable(PrgCursor& c);

}  // namespace tl
