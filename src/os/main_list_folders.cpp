#include "os/main_list_folders.h"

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

}  // namespace tl
