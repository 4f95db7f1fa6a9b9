// Byte-order conversion of stored variables and of whole main-memory images.
// A conversion either fails and leaves the bytes as they were, or succeeds;
// converting to the handheld's order and back (or back and then out again)
// gives the bytes that went in.
//
// Input: a selector byte. Variables: a type or name choice, then the data.
// Images: the start of a 512 KB block.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/mcs_store.h"
#include "base/mcs_swap.h"
#include "fuzz_support.h"

namespace {

using namespace tl;

struct Target {
    const char* folder;
    const char* name;
    int type;
};

// Every converter: the type table, named application data, the "system"
// folder image and "summary".
constexpr Target kTargets[] = {
    {"main", "x", 1},         {"main", "x", 2},          {"main", "x", 10},
    {"main", "x", 12},        {"main", "x", 18},         {"main", "x", 71},
    {"main", "x", 72},        {"main", "x", 77},         {"main", "x", 79},
    {"main", "x", 80},        {"main", "x", 5},          {"main", "LISTSYS", 78},
    {"main", "STATCALC", 78}, {"main", "STATSYS", 78},   {"main", "other", 78},
    {"main", "sys", 83},      {"system", "summary", 10}, {"main", "x", 7},
};

void Variable(fuzz::Input& input, int first) {
    const Target& t = kTargets[input.Byte() % (sizeof kTargets / sizeof kTargets[0])];
    std::vector<std::uint8_t> bytes = input.Rest();
    const std::vector<std::uint8_t> original = bytes;
    const auto size = static_cast<std::uint32_t>(bytes.size());
    if (McsSwapVarData(t.folder, t.name, bytes.data(), size, t.type, first) != 0) {
        fuzz::Expect(bytes == original, "a conversion that fails leaves the bytes as they were");
        return;
    }
    fuzz::Expect(McsSwapVarData(t.folder, t.name, bytes.data(), size, t.type, 1 - first) == 0,
                 "what converts one way converts back");
    fuzz::Expect(bytes == original, "converting there and back restores the bytes");
}

void Image(fuzz::Input& input, int first) {
    static McsStore block;
    std::memset(block.Bytes(), 0, kMcsBlockSize);
    const std::vector<std::uint8_t> bytes = input.Rest();
    if (!bytes.empty())
        std::memcpy(block.Bytes(), bytes.data(),
                    std::min<std::size_t>(bytes.size(), kMcsBlockSize));
    static std::vector<std::uint8_t> original(kMcsBlockSize);
    std::memcpy(original.data(), block.Bytes(), kMcsBlockSize);
    if (McsSwapStore(block, first) != 0) {
        fuzz::Expect(std::memcmp(original.data(), block.Bytes(), kMcsBlockSize) == 0,
                     "an image that does not convert is left as it was");
        return;
    }
    fuzz::Expect(McsSwapStore(block, 1 - first) == 0,
                 "an image that converts one way converts back");
    fuzz::Expect(std::memcmp(original.data(), block.Bytes(), kMcsBlockSize) == 0,
                 "converting an image there and back restores it");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tl::fuzz::FreshBase();
    tl::fuzz::Input input(data, size);
    const std::uint8_t selector = input.Byte();
    const int first = selector & 1;
    if (selector & 2)
        Image(input, first);
    else
        Variable(input, first);
    return 0;
}
