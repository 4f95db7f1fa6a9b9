// Which OS version last wrote the main memory ("_osver" of "system") and the
// migration that gives an older main memory the settings it lacked.
#pragma once

#include <cstdint>

#include "base/os_var_services.h"

namespace tl {

// The version this OS writes: 3.0005.
inline constexpr const char* kOsCurrentVersionText = "3.0005";

// The set-up flag steps that a main memory written by an older OS needs,
// for the OS version given in ten-thousandths (30004 for 3.0004): below 3
// the flags that version lacked get their defaults, below 3.0004 flag 51 is
// cleared, below 3.0005 flag 34.
void OsUpgradeSetupFlags(int versionTenThousandths);

// The stored version; 2 when "_osver" is missing.
void OsReadStoredVersion(std::uint8_t out[kOsRealBytes]);
// Creates or overwrites "_osver"; the main memory's status code.
int OsStoreVersion(const std::uint8_t version[kOsRealBytes]);
int OsWriteCurrentVersion();

// Gives the setup flags, the application-data registry and the 3D view
// window the defaults that the stored version lacked, then records the
// current version.
void OsMigrateSettings();
// After every load of a main memory. Answers 0.
int OsCheckOsVersion();

}  // namespace tl
