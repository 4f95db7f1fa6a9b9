// Helpers shared by the fuzz targets: taking values off the front of an input,
// starting every input from program-start state, and failing loudly when a
// property does not hold (libFuzzer keeps the input that did it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/base_state.h"
#include "base/mcs_store.h"

namespace tl::fuzz {

// Consumes an input from the front; past its end every value is 0.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint32_t U16() { return Byte() | std::uint32_t{Byte()} << 8; }
    std::uint32_t U32() { return U16() | U16() << 16; }
    // Up to n bytes (fewer at the end).
    std::vector<std::uint8_t> Bytes(std::size_t n) {
        const std::size_t k = n < size_ - at_ ? n : size_ - at_;
        std::vector<std::uint8_t> out(data_ + at_, data_ + at_ + k);
        at_ += k;
        return out;
    }
    std::vector<std::uint8_t> Rest() { return Bytes(size_ - at_); }
    bool Empty() const { return at_ >= size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

inline void Expect(bool ok, const char* what) {
    if (!ok) Fail(what);
}

// Program-start state of the base library and a freshly formatted main
// memory. Each input starts here, so that no input depends on the one before.
// The block is made once: a new 512 KB block for every input would cost more
// than most inputs.
inline void FreshBase() {
    static McsStore block;
    BaseResetAll();
    McsFormatStore(block);
    McsSetStoreBlock(&block);
}

inline int StoreCheck() {
    std::uint32_t position = 0;
    return McsCheckStore(&position);
}

}  // namespace tl::fuzz
