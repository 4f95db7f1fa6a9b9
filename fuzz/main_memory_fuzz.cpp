// Main-memory images from outside: the input is the start of a 512 KB block
// (the rest is zero). The store check runs first; then every folder and
// variable operation runs over the block whatever the check said, and none
// may read or write outside it. A block that the check accepted must still be
// accepted after each operation.
#include <cstdint>
#include <cstring>

#include "base/mcs_store.h"
#include "fuzz_support.h"
#include "support/mcs_every_operation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tl;
    static McsStore block;
    fuzz::FreshBase();
    std::memset(block.Bytes(), 0, kMcsBlockSize);
    if (size > 0) std::memcpy(block.Bytes(), data, size < kMcsBlockSize ? size : kMcsBlockSize);
    McsSetStoreBlock(&block);
    const bool sound = fuzz::StoreCheck() == 0;
    test::ForEveryMcsOperation([sound](const char* operation) {
        if (sound && fuzz::StoreCheck() != 0) fuzz::Fail(operation);
    });
    McsSetStoreBlock(nullptr);
    return 0;
}
