// Creating, replacing, deleting, copying, moving and renaming variables and
// folders, and their lock and status bits. Names are handheld texts cut to
// 8-byte keys; every operation returns a status byte (0 success).
#pragma once

#include <cstdint>

#include "base/mcs_store.h"

namespace tl {

// Variables. A null source stores zero bytes.
int McsStoreVar(const char* folder, const char* name, std::uint8_t type, std::uint32_t size,
                const std::uint8_t* source);
int McsDeleteVar(const char* folder, const char* name);
int McsCopyVar(const char* srcFolder, const char* srcName, const char* dstFolder,
               const char* dstName);
int McsMoveVar(const char* srcFolder, const char* srcName, const char* dstFolder,
               const char* dstName);
int McsRenameVar(const char* folder, const char* oldName, const char* newName);

// Folders.
int McsCreateFolder(const char* name, int* index);
int McsDeleteFolder(const char* name);
int McsRenameFolder(const char* oldName, const char* newName);
int McsSetCurrentFolder(const char* name, McsAddr* entry, int* index);
// Copies at most 8 bytes, terminated only when shorter: the caller zeroes name.
int McsGetCurrentFolder(char name[9], McsAddr* entry, int* index);

// Flags.
int McsSetVarFlags(const char* folder, const char* name, std::uint8_t flags);
int McsGetVarFlags(const char* folder, const char* name, std::uint8_t* flags);
int McsSetFolderFlags(const char* folder, std::uint8_t flags);
int McsGetFolderFlags(const char* folder, std::uint8_t* flags);
int McsLockVar(const char* folder, const char* name);
int McsUnlockVar(const char* folder, const char* name);
int McsLockFolder(const char* folder);
int McsUnlockFolder(const char* folder);
int McsSetProtect(const char* folder, const char* name);
int McsClearProtect(const char* folder, const char* name);
int McsSetInUse(const char* folder, const char* name);
int McsClearInUse(const char* folder, const char* name);
void McsClearInUseFlags();

}  // namespace tl
