// The function names of the node kinds, as the tree notation of tests reads
// and writes them: the catalogue's names that are plain ASCII words. A small
// table of its own, until the kernel's name table and lookup exist; then
// these two functions forward to them.
#pragma once

#include <string_view>

namespace tl::test {

// The catalogue name of a kind, or null when it has none (or none in ASCII).
const char* TestFunctionName(int kind);
// The kind of a catalogue name (the first kind that carries it), 0 when none.
int TestLookupFunctionName(std::string_view name);

}  // namespace tl::test
