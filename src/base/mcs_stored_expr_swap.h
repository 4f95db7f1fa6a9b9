// The one place where the byte-order converters meet the stored-expression
// format: stored expressions (variables of type 18 and list or matrix elements
// of kind 18) are converted by a function that the stored-expression code
// installs. Until it does, the default leaves their bytes as they are.
#pragma once

#include <cstdint>

#include "base/setup_state.h"

namespace tl {

// Leaves the bytes; 0.
int McsStoredExprSwapDefault(std::uint8_t* data, std::uint32_t size, int direction);
// A null converter restores the default.
void McsSetStoredExprSwap(McsStoredExprSwapFn fn);
// Converts one stored expression through the installed converter.
int McsSwapStoredExpr(std::uint8_t* data, std::uint32_t size, int direction);

// The node flag byte between this system's layout (bit 0 evaluated, bits 1-3
// touched, numeric, keep order) and the handheld's (evaluated in bit 7, the
// other three in bits 4-6). Direction 0 converts to the handheld's layout, 1
// back; other bits are not carried.
std::uint8_t McsStoredFlagByte(std::uint8_t flags, int direction);

}  // namespace tl
