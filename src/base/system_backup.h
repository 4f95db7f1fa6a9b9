// The backup of the whole "system" folder as one application-data variable,
// and its restore.
//
// Stored form of the variable's data: a mode byte (0 plain, 3 packed) stored
// plain; the region length b as 32 bits and the b bytes of the folder's region
// (its record array and data, in the handheld's byte order), packed under
// mode 3; then, plain, the record count as 32 bits (the folder entry's count
// in the handheld's order) and a reserved zero word.
#pragma once

#include <cstdint>

namespace tl {

class DataOutStream;

inline constexpr std::uint8_t kOsSystemImageNoMemory = 95;
inline constexpr std::uint8_t kOsSystemImageBad = 255;

// Writes one image of a region already in the handheld's byte order.
void OsWriteSystemImage(DataOutStream& out, int mode, const std::uint8_t* region,
                        std::uint32_t size, std::uint32_t count);

// Backs "system" up into the type 78 variable (name, folder), packed, or plain
// when packing fails. 0 when either attempt succeeded, else the last code.
int OsBackupSystemFolder(const char* folder, const char* name);

// Replaces "system" by the backup in (name, folder). The backup is read and
// checked whole before anything changes: any failure leaves every variable
// as it was. 95 when the backup is larger than free memory plus the current
// "system" region; 255 for an empty one.
int OsRestoreSystemFolder(const char* folder, const char* name);

// Converts the data of every named variable of a folder by type (direction 0
// to the handheld's order, 1 back): all of them, or none and 255.
int OsSwapFolderVars(const char* folder, int direction);

}  // namespace tl
