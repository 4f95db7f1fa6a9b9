// Prints the block digests of every case of tests/numbers/number_equality_cases.h
// for the engine it is linked with, one line per block: name, block, digest.
// With a case name and a block number it prints that block's inputs and
// results instead. Built and run by tools/gen_number_equality_table.py.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "numbers/number_equality_cases.h"

int main(int argc, char** argv) {
    using namespace tl::equality;
    if (argc == 3) {
        for (const Case& c : Cases())
            if (std::strcmp(c.name, argv[1]) == 0) BlockDigests(c, std::atoi(argv[2]));
        return 0;
    }
    for (const Case& c : Cases()) {
        std::vector<std::uint64_t> digests = BlockDigests(c);
        for (std::size_t b = 0; b < digests.size(); ++b)
            std::printf("%s %zu %016" PRIx64 "\n", c.name, b, digests[b]);
    }
    return 0;
}
