// What every statistics command shares: the results of the last calculation
// are deleted before it reads its arguments and again when it fails, its
// own results are reals of "system" named by result keywords, and a success
// records its kind and flags in "STATCALC".
#pragma once

#include <cstdint>

#include "apps/program/prg_cursor.h"
#include "numbers/bcd_types.h"

namespace tl {

// The kind and flags a command records on success.
struct PrgStatRecord {
    int kind = 0;
    std::uint32_t flags = 1;
    // The command copied lists into "prg_k1" to "prg_k4" of "@APLWORK".
    bool usedWork = false;
};

using PrgStatBody = int (*)(PrgCursor& c, PrgStatRecord& record);

// Clears the results, runs the body, deletes the work lists it used, and
// either clears the results again (the body's code is returned) or writes
// "STATCALC" (4 when that fails).
int PrgRunStatCommand(PrgCursor& c, PrgStatBody body);

// One result real into "system" under the keyword's two-byte code: 0, or the
// program error of the store's status.
int PrgStoreStatResult(std::uint16_t code, const BcdReal& value);
// The same when the value is a number; other values are left unstored.
int PrgStoreStatResultIfNumber(std::uint16_t code, const BcdReal& value);

// The work lists "prg_k1" to "prg_k4" in "@APLWORK" (n from 1).
void PrgStatWorkName(int n, char out[9]);
void PrgDeleteStatWork();

}  // namespace tl
