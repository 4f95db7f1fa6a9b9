#include "os/os_app_data.h"

#include <algorithm>
#include <cstring>

#include "base/mb_char.h"
#include "base/mb_text.h"
#include "base/mcs_store.h"
#include "base/os_var_services.h"
#include "os/os_state.h"
#include "os/os_version_migration.h"

namespace tl {

namespace {

constexpr const char* kFolder = "@REV3";
constexpr std::uint8_t kEndMark = 0xFF;
constexpr std::uint8_t kLineEnd = 13;

bool Lead(std::uint8_t b) {
    return MbStrIsLeadByte(b);
}

// Bytes of the character at i: two for a lead byte with a byte after it.
std::size_t CharBytes(const std::string& s, std::size_t i) {
    return Lead(std::uint8_t(s[i])) && i + 1 < s.size() ? 2 : 1;
}

// The line without what follows "//".
void DropComment(std::string& line) {
    for (std::size_t i = 0; i < line.size(); i += CharBytes(line, i))
        if (line[i] == '/' && i + 1 < line.size() && line[i + 1] == '/') {
            line.resize(i);
            return;
        }
}

// The text between "<" and ">" when the line holds "<".
bool Tag(const std::string& line, std::string& tag) {
    for (std::size_t i = 0; i < line.size(); i += CharBytes(line, i)) {
        if (line[i] != '<') continue;
        std::size_t end = i + 1;
        while (end < line.size() && line[end] != '>') end += CharBytes(line, end);
        tag = line.substr(i + 1, std::min(end, line.size()) - (i + 1));
        return true;
    }
    return false;
}

bool ListsUsable() {
    return McsGetStoreBlock() && OsCountVarsOfType(kFolder, kOsTypeLinkList) <= kOsMaxLinkLists;
}

// The list variables of "@REV3": "Setup" first, then the others in the main
// memory's order.
std::vector<std::string> ListNames() {
    std::vector<std::string> names = {"Setup"};
    char slots[kOsMaxListedVars][9] = {};
    const int n = OsListVarsOfType(kFolder, kOsTypeLinkList, slots);
    for (int i = 0; i < n; ++i) {
        std::string name(slots[i], strnlen(slots[i], kMcsNameBytes));
        if (name != "Setup") names.push_back(std::move(name));
    }
    return names;
}

}  // namespace

OsAppDataList::OsAppDataList(const char* listName) : name_(listName) {
    std::uint8_t type = 0;
    McsAddr data = 0;
    std::uint32_t size = 0;
    if (McsFindVar(kFolder, listName, &type, nullptr, &data, &size) != 0 || type != kOsTypeLinkList)
        return;
    if (const std::uint8_t* bytes = McsPtr(data, size)) data_.assign(bytes, bytes + size);
}

OsAppDataList::OsAppDataList(const char* listName, const std::uint8_t* data, std::uint32_t size)
    : name_(listName), data_(data, data + size) {}

// A line ends at a zero byte or byte 13; two-byte characters stay whole; the
// end mark or the end of the data ends the reading; a line keeps at most its
// first 255 bytes.
bool OsAppDataList::NextLine(std::string& line) {
    line.clear();
    if (ended_ || pos_ >= data_.size()) {
        ended_ = true;
        return false;
    }
    while (pos_ < data_.size()) {
        const std::uint8_t b = data_[pos_];
        if (b == kEndMark) {
            ended_ = true;
            return true;
        }
        if (b == 0 || b == kLineEnd) {
            ++pos_;
            return true;
        }
        // As the text functions count characters: a lead byte before a zero
        // byte stands alone, so the zero still ends the line.
        const std::size_t n = Lead(b) && pos_ + 1 < data_.size() && data_[pos_ + 1] != 0 ? 2 : 1;
        if (line.size() + n <= kOsLinkTextMax)
            line.append(reinterpret_cast<const char*>(&data_[pos_]), n);
        pos_ += n;
    }
    return true;
}

bool OsAppDataList::Next() {
    std::string line;
    while (NextLine(line)) {
        DropComment(line);
        std::string tag;
        if (Tag(line, tag)) {
            if (tag == "LINK") inList_ = true;
            if (tag == "/LINK") {
                inList_ = false;
                ended_ = true;
                return false;
            }
            continue;
        }
        if (line.empty() || !inList_) continue;
        if (OsSplitAppDataEntry(line, entry_)) return true;
    }
    return false;
}

bool OsSplitAppDataEntry(const std::string& line, OsAppDataEntry& out) {
    out = OsAppDataEntry{};
    std::string* fields[3] = {&out.category, &out.item, &out.dataList};
    int count = 0;
    std::size_t i = 0;
    while (i < line.size() && count < 3) {
        while (i < line.size() && line[i] == ' ') ++i;
        std::string field;
        while (i < line.size() && line[i] != '\t' && line[i] != 0 && line[i] != char(kEndMark)) {
            const std::size_t n = CharBytes(line, i);
            field.append(line, i, n);
            i += n;
        }
        if (i < line.size()) ++i;
        if (!field.empty()) *fields[count++] = std::move(field);
    }
    return count > 0;
}

void OsAppDataList::Load(const char* item) {
    if (!ListsUsable()) return;
    for (const std::string& name : ListNames()) {
        OsAppDataList list(name.c_str());
        while (list.Next()) {
            if (item && MbStrCompareNoCase(item, list.Item().c_str()) != 0) continue;
            OsRunAppDataSpec(list.entry_, OsAppDataMode::kReset, nullptr);
        }
    }
}

std::uint32_t OsAppDataSize(const char* item) {
    if (!item || !ListsUsable()) return 0;
    std::uint32_t total = 0;
    for (const std::string& name : ListNames()) {
        OsAppDataList list(name.c_str());
        while (list.Next()) {
            if (MbStrCompareNoCase(item, list.Item().c_str()) != 0) continue;
            std::uint32_t size = 0;
            const OsAppDataEntry entry{list.Category(), list.Item(), list.DataList()};
            if (OsRunAppDataSpec(entry, OsAppDataMode::kSize, &size)) total += size;
        }
    }
    return total;
}

int OsResetAllAppData() {
    OsAppDataList::Load(nullptr);
    OsWriteCurrentVersion();
    if (const auto& hook = OsGlobals().appData.geoResetMeasureDefaults) hook();
    return 0;
}

}  // namespace tl
