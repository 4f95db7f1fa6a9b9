// The variable and folder commands: the main memory's operations on named
// variables and folders, with the argument rules, the protection of the
// fixed folders and the commands' own error numbers.
#pragma once

#include <span>

#include "apps/program/commands/prg_cmd_args.h"

namespace tl {

int PrgCmdDelFolder(PrgCursor& c);
int PrgCmdDelVar(PrgCursor& c);
int PrgCmdGetFolder(PrgCursor& c);
int PrgCmdGetType(PrgCursor& c);
int PrgCmdLock(PrgCursor& c);
int PrgCmdUnlock(PrgCursor& c);
int PrgCmdMoveVar(PrgCursor& c);
int PrgCmdNewFolder(PrgCursor& c);
int PrgCmdRename(PrgCursor& c);
int PrgCmdSetFolder(PrgCursor& c);
int PrgCmdCopyVar(PrgCursor& c);
int PrgCmdLockFolder(PrgCursor& c);
int PrgCmdUnlockFolder(PrgCursor& c);
int PrgCmdClearAToZ(PrgCursor& c);

std::span<const PrgCommandEntry> PrgVariableCommands();

}  // namespace tl
