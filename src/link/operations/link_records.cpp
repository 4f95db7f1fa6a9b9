#include "link/operations/link_records.h"

#include <algorithm>

#include "exchange/xch_names.h"

namespace tl {

namespace {

bool IsLead(std::uint8_t c) {
    return c >= 0xEC && c <= 0xEE;
}

// The bytes of the first maxChars characters.
std::size_t PrefixBytes(const std::string& name, std::size_t maxChars) {
    std::size_t i = 0;
    for (std::size_t chars = 0; i < name.size() && chars < maxChars; ++chars)
        i += IsLead(static_cast<std::uint8_t>(name[i])) && i + 1 < name.size() ? 2 : 1;
    return i;
}

void PutU32(XchBytes& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

std::uint32_t GetU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

}  // namespace

XchBytes LnkNameField(const std::string& name, std::size_t maxChars) {
    XchBytes field(kLnkNameField, 0xFF);
    const std::size_t n = std::min(PrefixBytes(name, maxChars), kLnkNameField);
    for (std::size_t i = 0; i < n; ++i) field[i] = static_cast<std::uint8_t>(name[i]);
    return field;
}

std::string LnkFieldName(const std::uint8_t* field, std::size_t n) {
    while (n > 0 && field[n - 1] == 0xFF) --n;
    return std::string(reinterpret_cast<const char*>(field), n);
}

bool LnkSameShortName(const std::string& a, const std::string& b) {
    return a.substr(0, PrefixBytes(a, 8)) == b.substr(0, PrefixBytes(b, 8));
}

XchBytes LnkMakeVarHeader(const LnkVarHeader& h) {
    XchBytes out(kLnkVarHeaderBytes, 0xFF);
    const XchBytes folder = LnkNameField(h.folder, kLnkNameField);
    const XchBytes name = LnkNameField(h.name, kLnkNameField);
    std::copy(folder.begin(), folder.end(), out.begin());
    std::copy(name.begin(), name.end(), out.begin() + 16);
    PutU32(out, 32, h.size);
    out[36] = h.type;
    out[37] = h.lock;
    out[38] = 'Q';
    return out;
}

bool LnkParseVarHeader(const XchBytes& bytes, LnkVarHeader& h) {
    if (bytes.size() != kLnkVarHeaderBytes) return false;
    h.folder = LnkFieldName(bytes.data());
    h.name = LnkFieldName(bytes.data() + 16);
    h.size = GetU32(bytes.data() + 32);
    h.type = bytes[36];
    h.lock = bytes[37];
    return true;
}

XchBytes LnkMakeFlashHeader(const LnkFlashHeader& h) {
    if (h.path.size() > kLnkMaxPath) return {};
    XchBytes out(kLnkFlashHeaderFixed);
    PutU32(out, 0, h.size);
    out[4] = h.kind;
    out[5] = h.access;
    out[6] = h.fileOrFolder;
    out[7] = static_cast<std::uint8_t>(h.path.size());
    out.insert(out.end(), h.path.begin(), h.path.end());
    return out;
}

bool LnkParseFlashHeader(const XchBytes& bytes, LnkFlashHeader& h) {
    if (bytes.size() < kLnkFlashHeaderFixed || bytes.size() != kLnkFlashHeaderFixed + bytes[7]) return false;
    h.size = GetU32(bytes.data());
    h.kind = bytes[4];
    h.access = bytes[5];
    h.fileOrFolder = bytes[6];
    h.path.assign(bytes.begin() + kLnkFlashHeaderFixed, bytes.end());
    return true;
}

XchListEntry LnkEntry(std::string name, std::uint32_t size, std::string type, std::uint8_t lock) {
    XchListEntry e;
    e.name = std::move(name);
    e.size = size;
    e.type = std::move(type);
    e.time = lock;
    return e;
}

bool LnkParseMainList(const XchBytes& data, std::vector<XchListEntry>& entries) {
    if (data.size() % kLnkListRecordBytes != 0) return false;
    for (std::size_t at = 0; at < data.size(); at += kLnkListRecordBytes) {
        const std::uint8_t* r = data.data() + at;
        entries.push_back(LnkEntry(LnkFieldName(r), GetU32(r + 16), XchVariableTypeName(r[20]), r[21]));
    }
    return true;
}

bool LnkParseFlashList(const XchBytes& data, std::vector<XchListEntry>& out) {
    // A list cut inside a record gives no entries at all.
    std::vector<XchListEntry> entries;
    for (std::size_t at = 0; at < data.size();) {
        const std::size_t n = data[at];
        if (data.size() - at < 1 + n + 5) return false;
        const std::string path(data.begin() + static_cast<std::ptrdiff_t>(at + 1),
                               data.begin() + static_cast<std::ptrdiff_t>(at + 1 + n));
        const std::uint8_t* tail = data.data() + at + 1 + n;
        entries.push_back(LnkEntry(LnkFlashDisplayName(path), GetU32(tail), std::string(1, static_cast<char>(tail[4])), 0));
        at += 1 + n + 5;
    }
    out.insert(out.end(), entries.begin(), entries.end());
    return true;
}

std::string LnkFlashDisplayName(const std::string& path) {
    const std::size_t at = path.find(".NFQ");
    if (at == std::string::npos) return path;
    std::size_t start = at + 4;
    if (start < path.size() && path[start] == '\\') ++start;
    return path.substr(start);
}

std::string LnkItemName(const CExchangeItemRef& item) {
    return item ? item->GetName() : std::string();
}

std::string LnkParentName(const CExchangeItemRef& item) {
    return item ? LnkItemName(item->GetParent()) : std::string();
}

std::string LnkItemPath(const CExchangeItemRef& item) {
    return item ? item->GetPath() : std::string();
}

bool LnkIsSummary(const std::string& folder, const std::string& name) {
    return folder == "system" && name == "summary";
}

}  // namespace tl
