// The set-up commands: each writes one or two set-up flags (number format,
// angle unit, complex mode, graph and table options) or one byte of the
// Financial settings, from a keyword, a digit or a variable named in its
// single argument.
#pragma once

#include <span>

#include "apps/program/commands/prg_cmd_args.h"

namespace tl {

std::span<const PrgCommandEntry> PrgSetupCommands();

}  // namespace tl
