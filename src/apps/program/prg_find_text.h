// Text search of the Program Editor: a match starts on a whole character,
// and its place is given as a line (from 1, counted by CR) and a column (in
// characters, from 0) as well as a byte offset.
#pragma once

#include <string_view>

namespace tl {

struct PrgTextPlace {
    int offset = -1;  // -1: not found
    int line = 0;
    int column = 0;
};

// The first match of `needle` at or after byte `from` of `text`; lines and
// columns are counted from the start of the text.
PrgTextPlace PrgFindText(std::string_view text, int from, std::string_view needle);

}  // namespace tl
