// The statistics calculation and list commands: the one- and two-variable
// statistics and the regressions on lists, the result window, the StatGraph
// settings and their drawing, sorting lists together, and the Stat List
// editor.
#pragma once

#include <span>

#include "apps/program/commands/prg_cmd_args.h"

namespace tl {

std::span<const PrgCommandEntry> PrgStatCalcCommands();

}  // namespace tl
