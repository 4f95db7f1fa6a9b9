#include "apps/program/prg_find_text.h"

#include "base/mb_char.h"

namespace tl {

PrgTextPlace PrgFindText(std::string_view text, int from, std::string_view needle) {
    PrgTextPlace place;
    if (needle.empty()) return place;
    int line = 1, column = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (static_cast<int>(i) >= from && text.compare(i, needle.size(), needle) == 0) {
            place.offset = static_cast<int>(i);
            place.line = line;
            place.column = column;
            return place;
        }
        const char c = text[i];
        const bool pair = GuiIsLeadByte(static_cast<std::uint8_t>(c)) && i + 1 < text.size();
        i += pair ? 2 : 1;
        if (c == '\r' || c == '\n') {
            ++line;
            column = 0;
        } else {
            ++column;
        }
    }
    return place;
}

}  // namespace tl
