// Imported bitmaps as picture variables (type 77) of the main-memory folder
// "Imported": the 16-byte bitmap record, then the rows, padded to 4 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "documents/bmp_reader.h"

namespace tl {

inline constexpr char kHostImportFolder[] = "Imported";
inline constexpr std::uint8_t kHostPictureVarType = 77;

// The file name without its folders and extension, cut to 8 bytes.
std::string HostPictureVariableName(const std::string& path);
// The file name without its folders.
std::string HostFileNameOf(const std::string& path);

// The variable's bytes: 16 + (height x row bytes, rounded up to 4).
std::vector<std::uint8_t> HostPictureVariableData(const HostBmpPicture& picture);

// Makes the folder "Imported"; true when it exists afterwards.
bool HostCreateImportFolder();

// Replaces the variable of that name in "Imported" by the picture: 0, or the
// main memory's status (a locked or protected variable, or one whose picture
// does not fit, stays as it was).
int HostStoreImportedPicture(const std::string& name, const HostBmpPicture& picture);

}  // namespace tl
