// A port over bytes in memory, without threads: reads take from the front
// and fail past the end (taking what was left), writes are kept.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "link/link_port.h"

namespace tl::test {

class MemoryLinkPort final : public CLinkPort {
public:
    explicit MemoryLinkPort(std::vector<std::uint8_t> input = {}) : input_(std::move(input)) {}

    bool Open() override { return open_ = true; }
    bool Close() override {
        open_ = false;
        return true;
    }
    bool IsOpen() override { return open_; }
    bool Settings() override { return true; }
    bool Peek(std::uint8_t* byte, std::uint32_t, bool) override {
        if (at_ >= input_.size()) return false;
        *byte = input_[at_];
        return true;
    }
    bool Read(std::uint8_t* buffer, std::size_t count, std::uint32_t) override {
        if (count > input_.size() - at_) {
            at_ = input_.size();
            return false;
        }
        if (count) std::memcpy(buffer, input_.data() + at_, count);
        at_ += count;
        return true;
    }
    bool Write(const std::uint8_t* data, std::size_t count) override {
        written.insert(written.end(), data, data + count);
        return true;
    }

    std::size_t Left() const { return input_.size() - at_; }
    std::vector<std::uint8_t> written;

private:
    std::vector<std::uint8_t> input_;
    std::size_t at_ = 0;
    bool open_ = true;
};

}  // namespace tl::test
