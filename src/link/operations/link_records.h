// The fields a handheld and the program exchange about variables and flash
// files: 16-byte name fields, the 49-byte variable header, the flash header
// and the records of the two listings. Everything read here comes from the
// handheld and is checked: a field of the wrong length is refused whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exchange/items/xch_backend.h"
#include "exchange/items/xch_item.h"

namespace tl {

inline constexpr std::size_t kLnkNameField = 16;
inline constexpr std::size_t kLnkVarHeaderBytes = 49;
inline constexpr std::size_t kLnkFlashHeaderFixed = 8;
inline constexpr std::size_t kLnkListRecordBytes = 32;
inline constexpr std::size_t kLnkMaxPath = 255;

// The name's bytes (at most maxChars characters, a two-byte character counted
// once) followed by 0xFF up to 16 bytes; cut at 16 bytes.
XchBytes LnkNameField(const std::string& name, std::size_t maxChars);
// The name in a field, trailing 0xFF bytes removed.
std::string LnkFieldName(const std::uint8_t* field, std::size_t n = kLnkNameField);
// The first eight characters of two names are equal.
bool LnkSameShortName(const std::string& a, const std::string& b);

struct LnkVarHeader {
    std::string folder;
    std::string name;
    std::uint32_t size = 0;
    std::uint8_t type = 0;
    std::uint8_t lock = 'U';
};

XchBytes LnkMakeVarHeader(const LnkVarHeader& h);
// Exactly 49 bytes.
bool LnkParseVarHeader(const XchBytes& bytes, LnkVarHeader& h);

struct LnkFlashHeader {
    std::uint32_t size = 0;
    std::uint8_t kind = 'b';      // 'b' document or language, 'p' add-in, 'D' folder
    std::uint8_t access = 'N';    // 'R' read-only, 'N' normal
    std::uint8_t fileOrFolder = 'F';  // 'F' file, 'N' folder
    std::string path;
};

// Empty when the path is longer than its length byte can say.
XchBytes LnkMakeFlashHeader(const LnkFlashHeader& h);
// Exactly 8 bytes and the path its length byte gives.
bool LnkParseFlashHeader(const XchBytes& bytes, LnkFlashHeader& h);

// One entry of a listing; the lock byte travels in the entry's time field
// (the store shows it in the third column).
XchListEntry LnkEntry(std::string name, std::uint32_t size, std::string type, std::uint8_t lock);

// 32-byte records; false when the data is not a whole number of them.
bool LnkParseMainList(const XchBytes& data, std::vector<XchListEntry>& entries);
// Length byte, path, 4-byte size, kind; false when a record runs past the data.
bool LnkParseFlashList(const XchBytes& data, std::vector<XchListEntry>& entries);
// The part of a flash path after the first ".NFQ" and its backslash.
std::string LnkFlashDisplayName(const std::string& path);

// What an operation reads of its item (empty for none).
std::string LnkItemName(const CExchangeItemRef& item);
std::string LnkParentName(const CExchangeItemRef& item);
std::string LnkItemPath(const CExchangeItemRef& item);
// The variable "summary" of folder "system" is never read or written.
bool LnkIsSummary(const std::string& folder, const std::string& name);

}  // namespace tl
