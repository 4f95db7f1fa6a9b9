// The error number a program command reports for a main-memory status; the
// Stat List editor reports element-insert failures the same way.
#pragma once

namespace tl {

// 0 for 0; 65 no variable; 47 locked or protected; 111 no folder; 4 for a
// status without an entry of its own.
int PrgStatusToError(int status);

// The variable and folder commands' reading of the same statuses: a name in
// use or already taken has its own number, and a status without an entry
// is an exception (104) rather than a lack of memory.
int PrgVarStatusToError(int status);

}  // namespace tl
