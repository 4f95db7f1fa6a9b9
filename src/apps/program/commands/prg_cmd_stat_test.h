// The hypothesis tests, confidence intervals and analyses of variance: each
// reads its arguments in the data form (lists) or the stats form (summary
// values), runs the statistics engine and stores the results in "system".
#pragma once

#include <span>

#include "apps/program/commands/prg_cmd_args.h"

namespace tl {

std::span<const PrgCommandEntry> PrgStatTestCommands();

}  // namespace tl
