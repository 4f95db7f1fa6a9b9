// The folder list that dialogs offer: one 22-byte record per folder of the
// main memory that holds user data ("main" and the user's folders), ended by a
// record with an empty name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/mcs_store.h"

namespace tl {

inline constexpr int kMainFolderRecords = 89;
inline constexpr int kMainFolderRecordBytes = 22;
// The name (8 bytes, zero-padded), the folder's flag byte, then a second
// text, which stays empty here.
inline constexpr int kMainFolderFlagOffset = 8;
inline constexpr int kMainFolderTextOffset = 9;

// Fills buffer (kMainFolderRecords records) and answers the number of
// folders; mode 0 and 1 list the same folders.
int MainListFolders(std::uint8_t* buffer, int mode);
// The names of the folders MainListFolders lists, in its order.
std::vector<std::string> MainFolderNames(int mode);
// The variable records of the folder, read only from a folder whose region
// checks out; none for a missing or damaged folder.
std::vector<McsVarRecord> MainFolderRecords(const std::string& folder);

}  // namespace tl
