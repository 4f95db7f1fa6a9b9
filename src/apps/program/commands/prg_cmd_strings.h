// The string and conversion commands: each reads its arguments, computes a
// string or a number and stores it into the variable the program names;
// RandSeed seeds the algebra's random numbers.
#pragma once

#include <span>

#include "apps/program/commands/prg_cmd_args.h"

namespace tl {

int PrgCmdStrJoin(PrgCursor& c);
int PrgCmdStrLen(PrgCursor& c);
int PrgCmdStrCmp(PrgCursor& c);
int PrgCmdStrSrc(PrgCursor& c);
int PrgCmdStrLeft(PrgCursor& c);
int PrgCmdStrRight(PrgCursor& c);
int PrgCmdStrMid(PrgCursor& c);
int PrgCmdStrUpr(PrgCursor& c);
int PrgCmdStrLwr(PrgCursor& c);
int PrgCmdStrInv(PrgCursor& c);
int PrgCmdStrShift(PrgCursor& c);
int PrgCmdStrRotate(PrgCursor& c);
int PrgCmdExpToStr(PrgCursor& c);
int PrgCmdNumToStr(PrgCursor& c);
int PrgCmdChrToNum(PrgCursor& c);
int PrgCmdNumToChr(PrgCursor& c);
int PrgCmdRandSeed(PrgCursor& c);

std::span<const PrgCommandEntry> PrgStringCommands();

}  // namespace tl
