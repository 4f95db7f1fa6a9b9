// The commands that talk to the user: Print, Locate, ClrText and DispText
// through the output window, Input, InputStr, InputFunc, Message and PrintNatural through dialogs
// (entries of the command table).
#pragma once

#include "apps/program/prg_cursor.h"

namespace tl {

int PrgCmdPrint(PrgCursor& c);
int PrgCmdLocate(PrgCursor& c);
int PrgCmdClrText(PrgCursor& c);
int PrgCmdDispText(PrgCursor& c);
int PrgCmdInput(PrgCursor& c);
int PrgCmdInputStr(PrgCursor& c);
int PrgCmdInputFunc(PrgCursor& c);
int PrgCmdMessage(PrgCursor& c);
int PrgCmdPrintNatural(PrgCursor& c);

}  // namespace tl
