// The transfer commands of the program language. The virtual handheld has
// no port: each checks its argument as a real transfer would, then fails
// with "Communication Failure" (10); the port commands do nothing.
#pragma once

#include <span>

#include "apps/program/commands/prg_cmd_args.h"

namespace tl {

int PrgCmdSend(PrgCursor& c);
int PrgCmdReceive(PrgCursor& c);
int PrgCmdSendVar38k(PrgCursor& c);
int PrgCmdComPort38k(PrgCursor& c);

std::span<const PrgCommandEntry> PrgCommCommands();

}  // namespace tl
