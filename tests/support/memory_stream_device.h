// A stream device over a byte vector, for testing data streams without main
// memory or a flash store. Opening for writing makes storage of exactly the
// size asked; reads and writes behave as the variable device's (a short read
// sets 25, a short write 19, both after moving what fits).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/stream_device.h"

namespace tl::test {

class MemoryStreamDevice : public StreamDevice {
public:
    explicit MemoryStreamDevice(bool reading, std::vector<std::uint8_t> bytes = {})
        : StreamDevice(reading), bytes_(std::move(bytes)) {}

    void Open(int forWriting, std::uint32_t size) override {
        ++opens;
        if (openFailure != 0) {
            SetHandle(openFailure);
            SetOpenBit(false);
            return;
        }
        if (forWriting) {
            openedSize = size;
            bytes_.assign(size, 0);
        }
        position_ = 0;
        SetHandle(0);
        SetOpenBit(true);
    }
    void Close() override { SetOpenBit(false); }
    int Exists() override { return 1; }
    std::uint32_t Size() override { return static_cast<std::uint32_t>(bytes_.size()); }

    int Read(void* buffer, std::uint32_t n) override {
        if (!IsOpen() || HasError()) return 0;
        ++reads;
        const std::size_t take = std::min<std::size_t>(n, bytes_.size() - position_);
        if (take > 0) std::memcpy(buffer, bytes_.data() + position_, take);
        position_ += take;
        if (take < n || n == 0) SetHandle(25);
        return IsOpen() && !HasError();
    }
    int Write(const void* buffer, std::uint32_t n) override {
        if (!IsOpen() || HasError() || n == 0) return IsOpen() && !HasError();
        const std::size_t put = std::min<std::size_t>(n, bytes_.size() - position_);
        if (put > 0) std::memcpy(bytes_.data() + position_, buffer, put);
        position_ += put;
        if (put < n) SetHandle(19);
        return IsOpen() && !HasError();
    }

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::size_t Position() const { return position_; }

    // A nonzero code makes every open fail with it (a locked target: 50).
    std::int32_t openFailure = 0;
    std::uint32_t openedSize = 0;
    int opens = 0;
    int reads = 0;

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

}  // namespace tl::test
