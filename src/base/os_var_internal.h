// Helpers shared by the variable-services sources.
#pragma once

namespace tl::os {

// Writes at most 8 bytes of a name into a 9-byte folder buffer, terminated.
void SetFolderBuffer(char folder[9], const char* name);
void CurrentFolderName(char out[9]);
bool Exists(const char* folder, const char* name);
// True when both pairs name the same variable slot (same folder, same key).
bool SameVar(const char* folderA, const char* nameA, const char* folderB, const char* nameB);

}  // namespace tl::os
