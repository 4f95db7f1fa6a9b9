// A settings file of sections and "key=value" lines. Section and key names
// match without regard to case; values are text. Reading keeps the other
// lines as they stand, so writing one key leaves the rest of the file alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tl {

// A string value is cut to this many characters (its reader's buffer holds
// one more for the terminator).
inline constexpr std::size_t kIniValueMax = 1039;

class HostIniFile {
public:
    // Lines of text; "\r\n" and "\n" both end a line.
    void Parse(std::string_view text);
    // An unreadable or missing file leaves the contents empty; false then.
    bool Load(const std::string& path);
    std::string Serialize() const;
    // Written whole through a temporary file beside it; false on failure.
    bool Save(const std::string& path) const;

    // The value cut to kIniValueMax characters; found tells a missing key
    // from an empty value.
    std::string GetString(std::string_view section, std::string_view key,
                          bool* found = nullptr) const;
    // The leading (signed) digits of the value, 0 when there are none; the
    // default only when the key is missing.
    std::int32_t GetInt(std::string_view section, std::string_view key,
                        std::int32_t fallback) const;
    // Adds the section and the key when missing.
    void Set(std::string_view section, std::string_view key, std::string_view value);

private:
    struct Line {
        std::string key;    // empty for comments and blank lines
        std::string value;
        std::string raw;    // the line as read, for lines that are no entry
    };
    struct Section {
        std::string name;
        bool header = true;  // false for the lines before the first section
        std::vector<Line> lines;
    };

    const Line* Find(std::string_view section, std::string_view key) const;
    Line* Find(std::string_view section, std::string_view key) {
        return const_cast<Line*>(std::as_const(*this).Find(section, key));
    }

    std::vector<Section> sections_;
};

// The private-profile integer rule: optional blanks, a sign, then digits,
// taken modulo 2^32; anything else stops the number.
std::int32_t HostIniParseInt(std::string_view text);

}  // namespace tl
