// Back-end 1 over a code image: 67 entry stubs that run each slot's routine
// of a loaded image on the arithmetic machine.
//
// The program itself computes back-end 1 natively (ShBackendTable) and never
// loads an image; this table serves a supplied image.
#pragma once

#include <cstdint>

#include "numbers/bcd_types.h"

namespace tl {

// A stub puts its first argument into R4 and its second into R5 (reals and
// work values as the emulated addresses of operand windows, other pointers
// through the pointer window, 16-bit integers zero- or sign-extended), runs
// the slot's routine and returns the low 16 bits of R0. After a fault it
// leaves Undefined in the record it writes and returns 0.
extern const BcdOps ShStubTable;

// Where slot's routine starts in the code image.
std::uint32_t ShEntryAddress(int slot);

// Installs ShStubTable through BcdInstallOps and returns 1 once an image is
// loaded; without one, installs nothing and returns 0.
int ShInstallStubTable();

}  // namespace tl
