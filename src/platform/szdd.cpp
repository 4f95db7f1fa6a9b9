#include "platform/szdd.h"

#include <algorithm>
#include <array>

namespace tl {

namespace {

constexpr std::uint8_t kSignature[8] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
constexpr std::size_t kWindow = 4096;
constexpr std::size_t kStart = kWindow - 16;

}  // namespace

bool SzddIsPacked(const std::uint8_t* data, std::size_t n) {
    return n >= kSzddHeaderBytes && std::equal(kSignature, kSignature + 8, data);
}

bool SzddExpand(const std::uint8_t* data, std::size_t n, std::vector<std::uint8_t>& out) {
    out.clear();
    if (!SzddIsPacked(data, n)) {
        out.assign(data, data + n);
        return true;
    }
    const std::uint32_t size = static_cast<std::uint32_t>(data[10]) | static_cast<std::uint32_t>(data[11]) << 8 |
                               static_cast<std::uint32_t>(data[12]) << 16 | static_cast<std::uint32_t>(data[13]) << 24;
    // The header's size is not trusted for allocation: each input byte gives
    // at most 18 output bytes.
    out.reserve(std::min<std::size_t>(size, (n - kSzddHeaderBytes) * 18));
    std::array<std::uint8_t, kWindow> window;
    window.fill(' ');
    std::size_t pos = kStart;
    std::size_t at = kSzddHeaderBytes;
    auto put = [&](std::uint8_t b) {
        out.push_back(b);
        window[pos] = b;
        pos = (pos + 1) % kWindow;
    };
    while (at < n && out.size() < size) {
        const std::uint8_t control = data[at++];
        for (int bit = 0; bit < 8 && at < n && out.size() < size; ++bit) {
            if (control & (1u << bit)) {
                put(data[at++]);
                continue;
            }
            if (n - at < 2) return false;
            const std::size_t from = data[at] | (data[at + 1] & 0xF0u) << 4;
            const std::size_t length = (data[at + 1] & 0x0Fu) + 3;
            at += 2;
            for (std::size_t i = 0; i < length && out.size() < size; ++i) put(window[(from + i) % kWindow]);
        }
    }
    return out.size() == size;
}

}  // namespace tl
