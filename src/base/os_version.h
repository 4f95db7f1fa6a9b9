// The OS version number that the "system" folder records.
#pragma once

#include <cstdint>

#include "base/os_var_services.h"

namespace tl {

// The 12-byte real "_osver" of "system"; the real 2 when there is no such
// real (missing, or not a 12-byte real).
void OsCheckStoredVersion(std::uint8_t out[kOsRealBytes]);

}  // namespace tl
