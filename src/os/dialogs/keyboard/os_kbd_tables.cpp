#include "os/dialogs/keyboard/os_kbd_tables.h"

#include <cstring>

namespace tl {

namespace {

const std::string kNone;

const std::string& At(const std::vector<std::string>& chars, int index) {
    return index >= 0 && index < int(chars.size()) ? chars[std::size_t(index)] : kNone;
}

std::string Cased(const std::string& text, bool swapCase) {
    return swapCase ? OsKbdSwapCase(text) : text;
}

}  // namespace

std::vector<std::string> OsKbdSplitChars(const char* text) {
    std::vector<std::string> chars;
    if (!text) return chars;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        const std::size_t n = (*p >= 0xEC && *p <= 0xEE && p[1]) ? 2 : 1;
        chars.emplace_back(reinterpret_cast<const char*>(p), n);
        p += n;
    }
    return chars;
}

std::string OsKbdSwapCase(const std::string& text) {
    std::string out = text;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 0xEC && c <= 0xEE && i + 1 < out.size()) {
            const auto second = static_cast<unsigned char>(out[i + 1]);
            if (second < 0xE0 && c == 0xED) out[i] = char(0xEC);
            if (second < 0xE0 && c == 0xEC) out[i] = char(0xED);
            ++i;
        } else if (c >= 'a' && c <= 'z') {
            out[i] = char(c - 'a' + 'A');
        } else if (c >= 'A' && c <= 'Z') {
            out[i] = char(c - 'A' + 'a');
        }
    }
    return out;
}

std::string OsKbdCharTable::Label(int index, bool swapCase) const {
    if (IsContinuation(index)) return kNone;
    return Cased(At(chars_, index), swapCase);
}

void OsKbdCharTable::Press(const OsKbdOutput& out, int index, bool swapCase) const {
    if (IsContinuation(index)) return;
    OsKbdTypeText(out, Cased(At(chars_, index), swapCase).c_str());
}

bool OsKbdCharTable::IsContinuation(int index) const {
    return At(chars_, index) == "\t";
}

std::string OsKbdCharPairTable::Label(int index, bool swapCase) const {
    return Cased(At(labels_, index), swapCase);
}

void OsKbdCharPairTable::Press(const OsKbdOutput& out, int index, bool swapCase) const {
    OsKbdTypeText(out, Cased(At(typed_, index), swapCase).c_str());
}

std::string OsKbdTextTable::Label(int index, bool swapCase) const {
    if (index < 0 || index >= int(keys_.size())) return kNone;
    return Cased(keys_[std::size_t(index)].label, swapCase);
}

void OsKbdTextTable::Press(const OsKbdOutput& out, int index, bool swapCase) const {
    if (index < 0 || index >= int(keys_.size())) return;
    const OsKbdTextKey& key = keys_[std::size_t(index)];
    OsKbdTypeText(out, Cased(key.typed ? key.typed : key.label, swapCase).c_str());
}

std::string OsKbdCommandTable::Label(int index, bool) const {
    if (index < 0 || index >= int(keys_.size())) return kNone;
    return std::string(1, char(keys_[std::size_t(index)].picture));
}

void OsKbdCommandTable::Press(const OsKbdOutput& out, int index, bool) const {
    if (index < 0 || index >= int(keys_.size())) return;
    OsKbdSendCommand(out, keys_[std::size_t(index)].command);
}

}  // namespace tl
