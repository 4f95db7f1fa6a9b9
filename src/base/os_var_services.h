// The OS layer over the main memory: finding and storing variables named
// without a folder, the nested "@LOCAL" levels, marks and picked bits, whole
// folders, small typed accessors, name and application-data header checks,
// and the image of the "system" folder. Results are the main memory's status
// bytes unless a function says otherwise.
//
// A folder buffer holds at least 9 bytes; an empty first byte means no folder
// is given, and resolution writes the chosen folder's name into it. Name
// buffers that resolution may rewrite also hold 9 bytes.
#pragma once

#include <cstdint>

#include "base/mcs_store.h"

namespace tl {

// The names all services use.
enum OsWellKnownName : int {
    kOsNameSystem,
    kOsNameLibrary,
    kOsNameAplWork,
    kOsNameAnswer,
    kOsNameHistory,
    kOsNameClipData,
    kOsNameRev2,
    kOsNameRev3,
    kOsNamePackData,
    kOsNameDeliver,
    kOsNameMain,
    kOsNameNofo,
    kOsNameStupFlg1,
    kOsNameStupFlg2,
    kOsNameSysFlg,
    kOsWellKnownNameCount,
};
extern const char* const kOsWellKnownNames[kOsWellKnownNameCount];

inline constexpr int kOsMaxLocalLevels = 40;
inline constexpr int kOsMaxListedVars = 300;
inline constexpr std::uint32_t kOsRealBytes = 12;
inline constexpr std::uint32_t kOsComplexBytes = 24;
inline constexpr std::uint8_t kOsTypeReal = 1;
inline constexpr std::uint8_t kOsTypeComplex = 2;
inline constexpr std::uint8_t kOsTypePicture = 77;
inline constexpr std::uint8_t kOsTypeAppData = 78;
inline constexpr std::uint8_t kOsTypeContainer = 83;

// ---- Resolution and typed access ----
int OsResolveVar(char folder[9], char name[9]);
int OsResolveStoreFolder(char folder[9], char name[9]);
// -1 in place of 0 when the variable lies in a "@LOCAL" folder.
int OsFindVarResolved(char folder[9], char name[9], std::uint8_t* type, McsAddr* data,
                      std::uint32_t* size);
int OsStoreNumberVar(char folder[9], char name[9], const std::uint8_t real[kOsRealBytes]);
int OsStoreComplexVar(char folder[9], char name[9], const std::uint8_t complex[kOsComplexBytes]);
int OsReadRealVar(char folder[9], char name[9], std::uint8_t out[kOsRealBytes]);
int OsReadSystemNumber(const char* name, std::uint8_t out[kOsRealBytes]);
int OsWriteSystemNumber(const char* name, const std::uint8_t value[kOsRealBytes]);
int OsStoreSystemNumber(const char* name, const std::uint8_t real[kOsRealBytes]);
int OsVarExists(const char* folder, const char* name);    // 1 or 0
int OsIsVarLocked(const char* folder, const char* name);  // 1 or 0
int OsCreateZeroedVar(const char* folder, const char* name, std::uint8_t type, std::uint32_t size,
                      McsAddr* data);
int OsTestChanged(int windowType);  // 1, 0, or -1 for a bit above 127
// Tells the windows of the type that their data changed (the bit OsTestChanged reads).
int OsMarkChanged(int windowType);

// ---- Local levels ----
// Writes "@LOCAL" and the level; a level above 40 writes "".
void OsMakeLocalFolderName(char out[9], int level);
// level in: 0 for the current level; out: the level used.
int OsGetLocalFolderName(char out[9], int* level);
int OsPushLocalFolder(char folder[9], int* previousDepth, int* folderIndex);
int OsPopLocalFolder(int level);
int OsDeclareLocalVar(const char* name, int* level, int* folderIndex);
int OsEmptyAllLocalFolders();
int OsGetLocalDepth();

// ---- Marks and listings ----
int OsMarkVar(const char* folder, const char* name);
int OsUnmarkVar(const char* folder, const char* name);
int OsMarkFolderVars(const char* folder);
int OsUnmarkFolderVars(const char* folder);
int OsMarkFolder(const char* folder);
int OsUnmarkFolder(const char* folder);
void OsMarkAllFolders();
void OsUnmarkAllFolders();
int OsSetFolderBit6(const char* folder);
void OsClearFoldersBit6();
int OsSetVarBit6(const char* folder, const char* name);
int OsClearFolderVarsBit6(const char* folder);
int OsFindPickedVar(const char* folder, char name[9]);
int OsCountVarsOfType(const char* folder, std::uint8_t type);
// Names into consecutive 9-byte slots (the caller provides 300), terminated only
// when shorter than 8 bytes; returns the count.
int OsListVarsOfType(const char* folder, std::uint8_t type, char (*slots)[9]);

// ---- Names ----
int OsCheckVarName(char* name);
int OsIsReservedFolderName(const char* name);  // 1 or 0

// ---- Whole folders ----
int OsClearFolderVarGuards(const char* folder);
int OsEmptyFolder(const char* folder);
int OsDeleteFolderAll(const char* folder);
int OsDeleteFolderVars(const char* folder, bool unlockFirst);
int OsResetUserFolders();
int OsLockFolderOnly(const char* folder);
int OsUnlockFolderOnly(const char* folder);
std::uint32_t OsLibraryBytes();
std::uint32_t OsUserDataBytes();
int OsSaveSystemFolderImage(const char* folder, const char* name);
int OsRestoreSystemFolderImage(const char* folder, const char* name);
// Replaces "system" by a region held in host memory (records in this system's
// order, data offsets from the record array) after checking it; the
// placeholder name is used while the region is put in place. 95 when memory is
// short; "system" stays as it was on any failure before the replacement.
int OsRestoreSystemFolderRegion(const std::uint8_t* region, std::uint32_t length,
                                std::uint32_t count, const char* placeholder);
// What the replacement would refuse, with `leaving` bytes of "system" moved
// out of it first; 0 when it would go through.
int OsCheckSystemFolderRegion(const std::uint8_t* region, std::uint32_t length, std::uint32_t count,
                              std::uint32_t leaving);

// ---- Small operations of the system data ----
int OsRenameVarReplacing(const char* folder, const char* oldName, const char* newName);
int OsCopyVarReplacing(const char* srcFolder, const char* srcName, const char* dstFolder,
                       const char* dstName);
int OsWriteRecordIfChanged(const char* folder, const char* name, std::uint8_t type,
                           std::uint32_t size, const std::uint8_t* data);
int OsParkSystemVar(const char* name);
int OsUnparkSystemVar(const char* name);

// ---- Application-data headers ----
// size: bytes readable at data.
int OsCheckAppHeader(const std::uint8_t* data, std::uint32_t size);
// Mode 0 compares, 1 copies, 2 validates and splits the header (name fields
// of up to 20 bytes each into buffer and second).
int OsReadAppHeaderFields(std::uint8_t* buffer, std::uint32_t length, const char* folder,
                          const char* name, std::uint8_t* second, int mode);
int OsReadAppDataHeader(const char* folder, const char* name, char appName[20], char typeName[20]);

}  // namespace tl
