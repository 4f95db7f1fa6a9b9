// Names and paths of the desktop flash store. A path is a folder name ending
// in ".NFQ", a backslash and a file name; a path without ".NFQ\" names a
// folder. These are handheld paths, never paths of the host's file system.
#pragma once

#include <cstddef>
#include <string>

namespace tl {

inline constexpr std::size_t kFlashNameMaxBytes = 255;

// 1 to 255 bytes without '*', '?' or '\'; a '.' only as the fourth byte from
// the end. A byte 0x7F or 0x80 to 0xFF takes the next byte with it unexamined.
bool HostFlashNameIsValid(const char* name);

// Splits a path at its first ".NFQ\": the folder part keeps ".NFQ". False
// for a path without it.
bool HostFlashSplitPath(const char* path, std::string& folder, std::string& file);

}  // namespace tl
