#include "documents/ini_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/file_replace.h"

namespace tl {

namespace {

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

std::int32_t HostIniParseInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + std::uint32_t(text[i] - '0');
    if (negative) value = 0u - value;
    return static_cast<std::int32_t>(value);
}

void HostIniFile::Parse(std::string_view text) {
    sections_.clear();
    sections_.push_back(Section{"", false, {}});
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const std::string_view trimmed = Trim(line);
        if (!trimmed.empty() && trimmed.front() == '[') {
            const std::size_t close = trimmed.find(']');
            if (close != std::string_view::npos) {
                sections_.push_back(Section{std::string(Trim(trimmed.substr(1, close - 1))), true, {}});
                continue;
            }
        }
        Line entry;
        const std::size_t eq = trimmed.find('=');
        if (!trimmed.empty() && trimmed.front() != ';' && eq != std::string_view::npos &&
            !Trim(trimmed.substr(0, eq)).empty()) {
            entry.key = std::string(Trim(trimmed.substr(0, eq)));
            entry.value = std::string(Trim(trimmed.substr(eq + 1)));
        } else {
            entry.raw = std::string(Trim(line));
        }
        sections_.back().lines.push_back(std::move(entry));
    }
}

bool HostIniFile::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Parse("");
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Parse(text);
    return true;
}

std::string HostIniFile::Serialize() const {
    std::string out;
    for (const Section& s : sections_) {
        if (s.header) out += "[" + s.name + "]\n";
        for (const Line& l : s.lines)
            out += l.key.empty() ? l.raw + "\n" : l.key + "=" + l.value + "\n";
    }
    return out;
}

bool HostIniFile::Save(const std::string& path) const {
    return !AtomicReplaceFile(path, std::string_view(Serialize())).Failed();
}

const HostIniFile::Line* HostIniFile::Find(std::string_view section, std::string_view key) const {
    for (const Section& s : sections_) {
        if (!s.header || !SameName(s.name, section)) continue;
        for (const Line& l : s.lines)
            if (!l.key.empty() && SameName(l.key, key)) return &l;
    }
    return nullptr;
}

std::string HostIniFile::GetString(std::string_view section, std::string_view key,
                                   bool* found) const {
    const Line* line = Find(section, key);
    if (found) *found = line != nullptr;
    if (!line) return {};
    return line->value.substr(0, kIniValueMax);
}

std::int32_t HostIniFile::GetInt(std::string_view section, std::string_view key,
                                 std::int32_t fallback) const {
    const Line* line = Find(section, key);
    return line ? HostIniParseInt(line->value) : fallback;
}

void HostIniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
    // A line break in a value would start a line of its own.
    std::string clean(value);
    for (char& c : clean)
        if (c == '\n' || c == '\r') c = ' ';
    if (Line* found = Find(section, key)) {
        found->value = std::string(Trim(clean));
        return;
    }
    Section* target = nullptr;
    for (Section& s : sections_)
        if (s.header && SameName(s.name, section)) target = &s;
    if (!target) {
        if (sections_.empty()) sections_.push_back(Section{"", false, {}});
        sections_.push_back(Section{std::string(section), true, {}});
        target = &sections_.back();
    }
    target->lines.push_back(Line{std::string(key), std::string(Trim(clean)), {}});
}

}  // namespace tl
