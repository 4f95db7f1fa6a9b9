// After a handheld application saved a variable (or a flash file) under a
// folder and name, the desktop's Exchange side writes it back into the
// exported-data file it was opened from, if any. The handheld libraries call
// it here; without the desktop side nothing was opened from such a file, so
// the default does nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tl {

// The kinds of saved items: a main-memory variable and a flash-store file.
inline constexpr std::uint32_t kOsWriteBackVariable = 0x5F4D4353;
inline constexpr std::uint32_t kOsWriteBackFlashFile = 0x5F464C53;

using OsWriteBackHook =
    std::function<void(const std::string& folder, const std::string& name, std::uint32_t kind)>;

void OsSetWriteBackOpenedFile(OsWriteBackHook hook);
// A missing folder or name is passed as an empty text.
void OsWriteBackOpenedFile(const char* folder, const char* name, std::uint32_t kind);

}  // namespace tl
