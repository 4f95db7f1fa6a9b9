// A byte-vector stream with the data-stream calls that stored forms use
// (big-endian words, raw blocks, an error code), for testing writers and
// readers before the real streams exist.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace tl::test {

class FakeDataStream {
public:
    FakeDataStream() = default;
    explicit FakeDataStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

    void WriteU32(std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes_.push_back(static_cast<std::uint8_t>(v >> shift));
    }
    void Write(const void* p, int n) {
        auto* b = static_cast<const std::uint8_t*>(p);
        bytes_.insert(bytes_.end(), b, b + n);
    }

    std::uint32_t ReadU32() {
        std::uint8_t b[4] = {};
        Read(b, 4);
        return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) |
               (std::uint32_t{b[2]} << 8) | b[3];
    }
    // Reads n bytes; running out sets error 16 and reads nothing.
    void Read(void* p, int n) {
        if (error_ != 0) return;
        if (pos_ + static_cast<std::size_t>(n) > bytes_.size()) {
            error_ = 16;
            return;
        }
        std::memcpy(p, bytes_.data() + pos_, static_cast<std::size_t>(n));
        pos_ += static_cast<std::size_t>(n);
    }

    int GetError() const { return error_; }
    void SetError(int code) { error_ = code; }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    int error_ = 0;
};

}  // namespace tl::test
