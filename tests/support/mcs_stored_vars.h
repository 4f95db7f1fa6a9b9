// Every variable of the current main memory, keyed by folder and name, with
// its type, flags and data: what a refused input must leave as it found it.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "base/mcs_store.h"

namespace tl::test {

using StoredVariables = std::map<std::string, std::vector<std::uint8_t>>;

inline StoredVariables EveryStoredVariable() {
    StoredVariables out;
    for (int index = 1; index <= kMcsFolderCount; ++index) {
        McsAddr entryAddress = 0;
        if (McsFolderByIndex(index, &entryAddress) != 0) continue;
        const McsFolderEntry entry = McsReadFolderEntry(entryAddress);
        if (entry.name[0] == 0) continue;
        const std::string folder(entry.name, strnlen(entry.name, kMcsNameBytes));
        out[folder + "/"] = {entry.flags};
        for (std::uint32_t k = 0; k < entry.count; ++k) {
            const McsVarRecord record = McsReadVarRecord(entry.region + k * kMcsRecordBytes);
            const std::string name(record.name, strnlen(record.name, kMcsNameBytes));
            McsAddr data = 0;
            std::uint32_t size = 0;
            std::vector<std::uint8_t> value{record.type, record.flags};
            if (McsFindVar(folder.c_str(), name.c_str(), nullptr, nullptr, &data, &size) == 0)
                if (const std::uint8_t* p = McsPtr(data, size)) value.insert(value.end(), p, p + size);
            out[folder + "/" + name] = value;
        }
    }
    return out;
}

// The folders and variables that differ, one name a line ("" when none do).
inline std::string StoredChanges(const StoredVariables& before, const StoredVariables& after) {
    std::string out;
    for (const auto& [key, value] : before) {
        const auto it = after.find(key);
        if (it == after.end())
            out += "gone: " + key + "\n";
        else if (it->second != value)
            out += "changed: " + key + "\n";
    }
    for (const auto& entry : after)
        if (!before.count(entry.first)) out += "new: " + entry.first + "\n";
    return out;
}

}  // namespace tl::test
