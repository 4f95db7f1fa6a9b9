// The distribution commands: densities, probabilities between two bounds
// and inverse cumulative distributions, each run by the statistics engine
// and stored as `prob`, `xInv` and the bound results of "system".
#pragma once

#include <span>

#include "apps/program/commands/prg_cmd_args.h"

namespace tl {

std::span<const PrgCommandEntry> PrgStatDistCommands();

}  // namespace tl
