// The commands that talk to the user through the output window: Print,
// Locate, ClrText and DispText (entries of the command table).
#pragma once

#include "apps/program/prg_cursor.h"

namespace tl {

int PrgCmdPrint(PrgCursor& c);
int PrgCmdLocate(PrgCursor& c);
int PrgCmdClrText(PrgCursor& c);
int PrgCmdDispText(PrgCursor& c);

}  // namespace tl
