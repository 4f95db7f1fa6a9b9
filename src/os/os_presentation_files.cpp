#include "os/os_presentation_files.h"

#include <cstring>

#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"

namespace tl {

namespace {

constexpr const char* kSystemFolder = "Presystm";
constexpr const char* kFileList = "PreFiles";
constexpr const char* kFileNumber = "PreFilNo";
constexpr const char* kFolderList = "FilKanri";
constexpr const char* kFolderNumber = "FilNumbr";
constexpr int kScreenCopyFlag = 46;
// Stored as an application-data variable whose first byte is the number
// (variables are sized in whole words).
constexpr std::uint8_t kNumberType = 78;
constexpr std::uint32_t kNumberSize = 4;

bool Has(const char* folder, const char* name, std::uint8_t* type, std::uint8_t* flags) {
    McsAddr record = 0;
    if (McsFindVar(folder, name, type, &record, nullptr, nullptr) != 0) return false;
    if (flags) *flags = McsReadVarRecord(record).flags;
    return true;
}

}  // namespace

int OsIsFileFolder(const char* folder) {
    if (!folder) return 0;
    std::uint8_t type = 0;
    return Has(folder, kFolderList, &type, nullptr) && type == kMcsTypeList &&
           Has(folder, kFolderNumber, &type, nullptr);
}

int OsIsFileFolderLocked(const char* folder) {
    if (!folder) return 0;
    std::uint8_t type = 0;
    for (const char* name : {kFolderList, kFolderNumber}) {
        std::uint8_t flags = 0;
        if (Has(folder, name, &type, &flags) && (flags & kMcsFlagLocked)) return 1;
    }
    return 0;
}

int OsReadPreFile(int j, char name[9]) {
    std::memset(name, 0, 9);
    if (j < 0 || j >= kOsPresentationFiles) return 0;
    int kind = 0;
    std::uint8_t bytes[8] = {};
    if (OsReadListElement(kSystemFolder, kFileList, sizeof bytes, j, &kind, bytes) != 0) return 0;
    std::memcpy(name, bytes, sizeof bytes);
    return name[0] != 0;
}

int OsReadPreFilNo(std::uint8_t* number) {
    std::uint8_t b = kOsNoPresentationFile;
    const int status = McsReadBytes(kSystemFolder, kFileNumber, 0, 1, &b);
    *number = status == 0 ? b : kOsNoPresentationFile;
    return status;
}

int OsWritePreFilNo(std::uint8_t number) {
    int status = McsWriteBytes(kSystemFolder, kFileNumber, 0, 1, &number);
    if (status != 0) {
        int index = 0;
        McsCreateFolder(kSystemFolder, &index);
        const std::uint8_t bytes[kNumberSize] = {number};
        status = McsStoreVar(kSystemFolder, kFileNumber, kNumberType, kNumberSize, bytes);
    }
    OsSetSetupFlag(kScreenCopyFlag, number != kOsNoPresentationFile ? 1 : 0);
    return status;
}

}  // namespace tl
