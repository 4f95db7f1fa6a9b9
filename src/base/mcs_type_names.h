// The names of main-memory variable types as lists show them ("List",
// "Function", ...): the Variable Manager and the Exchange window both use them.
#pragma once

#include <cstdint>

namespace tl {

// "Unknown" for a type without a name.
const char* McsTypeName(std::uint8_t type);

}  // namespace tl
