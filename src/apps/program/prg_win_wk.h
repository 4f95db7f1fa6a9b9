// The output window's content as it is kept between windows: the work
// variable "PrgWinWk" of "@APLWORK" (type 5), written when an output window
// is destroyed and read when the next one is made.
//
// Layout (main memory's word order): print position, client height, then
// one record per item (item word, y, x, the text NUL-padded to the length
// in the item word), then a 0 word. Records stand in reverse order of the
// window's items.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tl {

inline constexpr char kPrgWinWkName[] = "PrgWinWk";
inline constexpr std::uint8_t kPrgWinWkType = 5;
// The longest text field a record may carry: the output window never holds
// a text longer than the text buffer.
inline constexpr std::uint32_t kPrgOutputTextLimit = 15360;

// Text styles of the items (prompt styles): left, right, centred.
inline constexpr std::uint16_t kPrgStyleLeft = 0x40;
inline constexpr std::uint16_t kPrgStyleCentred = 0x80;
inline constexpr std::uint16_t kPrgStyleRight = 0x20;

struct PrgOutputItem {
    bool printLine = true;  // else a located text
    std::uint16_t style = kPrgStyleLeft;
    std::int32_t y = 0;  // from the window's top left
    std::int32_t x = 0;
    std::string text;
    bool operator==(const PrgOutputItem&) const = default;
};

struct PrgOutputContent {
    std::int32_t printPosition = -9;
    std::uint32_t clientHeight = 0;
    std::vector<PrgOutputItem> items;  // in the window's order
    bool operator==(const PrgOutputContent&) const = default;
};

// The item word of an item whose text field is `fieldBytes` long.
std::uint32_t PrgItemWord(const PrgOutputItem& item, std::uint32_t fieldBytes);

std::vector<std::uint8_t> PrgEncodeWinWk(const PrgOutputContent& content);
// Reads what holds together: a record running past the data, or a text
// field beyond the text limit, ends reading and what was read stays. Data
// shorter than the two words gives false and an empty content.
bool PrgDecodeWinWk(const std::uint8_t* data, std::size_t size, PrgOutputContent& content);

// The variable written afresh (deleted when a store fails); 0 or the main
// memory's status.
int PrgStoreWinWk(const PrgOutputContent& content);
// The variable read; false (and an empty content) when it is missing.
bool PrgLoadWinWk(PrgOutputContent& content);

}  // namespace tl
