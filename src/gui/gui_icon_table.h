// Tables of generated one-bit tool-bar pictures: each entry pairs a command
// (and a variant, 0 where a command has one picture) with its rows of bits,
// and the lookup serves an entry as a bitmap over the table's own bytes. The
// edit commands' pictures are drawn once for every tool bar that shows them
// (tools/gen_edit_icons.py).
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/gui_bitmap.h"

namespace tl {

struct GuiIconTableEntry {
    std::uint16_t command;
    std::uint8_t variant;
    std::uint8_t* rows;
};

// The command's entry of that variant, else its first entry, as a bitmap of
// width x height in the entry's slot (slots holds one bitmap an entry, made
// on first use); none for a command without an entry.
const GuiBitmap* GuiIconTableFind(const GuiIconTableEntry* table, GuiBitmap* slots, std::size_t count,
                                  std::uint16_t command, std::uint8_t variant, int width, int height);

// Cut (1026), copy (1027) and paste (1028): 9 rows of 2 bytes, the ink in
// the left 13 columns.
inline constexpr std::size_t kGuiEditIconBytes = 18;
extern std::uint8_t kGuiCutRows[kGuiEditIconBytes];
extern std::uint8_t kGuiCopyRows[kGuiEditIconBytes];
extern std::uint8_t kGuiPasteRows[kGuiEditIconBytes];

}  // namespace tl
