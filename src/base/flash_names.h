// Names and paths of the virtual flash store.
#pragma once

#include <cstdint>
#include <string>

namespace tl {

inline constexpr int kFlashNameMinChars = 5;
inline constexpr int kFlashNameMaxChars = 30;

// 0 for a valid file or folder name, else -2. A name has 5 to 30 characters;
// leading blanks are skipped, and so are dots followed by at least four more
// bytes; the first other character decides: '*', '?' or a separator make the
// name invalid, anything else valid. A name made only of blanks and dots is
// invalid. A separator anywhere makes a name invalid, so that a path built
// from it cannot leave its folder.
std::int32_t FlashCheckName(const char* name);

// 1 when a name may stand in a path as one element (empty is allowed): it
// holds no separator and is neither "." nor "..". Operations that build paths
// from names they have not checked test this first.
bool FlashNameIsPathSafe(const char* name);

// The folder, a backslash and the name; the folder alone for an empty name;
// the name alone for an empty folder. Null texts count as empty.
std::string FlashBuildPath(const char* name, const char* folder);

}  // namespace tl
