#include "os/main_list_folders.h"

#include <algorithm>
#include <cstring>

#include "base/mcs_store.h"

namespace tl {

int MainListFolders(std::uint8_t* buffer, int mode) {
    (void)mode;
    if (!buffer) return 0;
    std::memset(buffer, 0, kMainFolderRecords * kMainFolderRecordBytes);
    int count = 0;
    for (int index = kMcsFolderMain; index <= kMcsLastUserFolder && count < kMainFolderRecords - 1;
         ++index) {
        McsAddr entry = 0;
        if (McsFolderByIndex(index, &entry) != 0) continue;
        const McsFolderEntry e = McsReadFolderEntry(entry);
        if (e.name[0] == 0) continue;
        std::uint8_t* record = buffer + count * kMainFolderRecordBytes;
        std::memcpy(record, e.name, kMcsNameBytes);
        record[kMainFolderFlagOffset] = e.flags;
        ++count;
    }
    return count;
}

std::vector<std::string> MainFolderNames(int mode) {
    std::uint8_t records[kMainFolderRecords * kMainFolderRecordBytes] = {};
    const int count = std::min(MainListFolders(records, mode), kMainFolderRecords);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        const char* n = reinterpret_cast<const char*>(records + i * kMainFolderRecordBytes);
        if (*n) names.emplace_back(n, strnlen(n, kMcsNameBytes));
    }
    return names;
}

std::vector<McsVarRecord> MainFolderRecords(const std::string& folder) {
    std::vector<McsVarRecord> out;
    McsAddr entry = 0;
    int index = 0;
    std::uint16_t records = 0;
    std::uint32_t bytes = 0;
    if (McsFindFolder(folder.c_str(), &entry, &index) != 0 ||
        McsCheckFolder(index, &records, &bytes) != 0)
        return out;
    const McsFolderEntry e = McsReadFolderEntry(entry);
    for (std::uint32_t k = 0; k < e.count; ++k)
        out.push_back(McsReadVarRecord(e.region + k * kMcsRecordBytes));
    return out;
}

}  // namespace tl
