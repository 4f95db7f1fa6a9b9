// Add-in files as the PC gives them: packed or plain bytes through the SZDD
// expander. A plain file passes through unchanged; a packed one gives no more
// than its header's size, and exactly that on success. The input packed with
// literals only (the simplest correct packing) expands back to itself.
#include <cstdint>
#include <vector>

#include "fuzz_support.h"
#include "platform/szdd.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes PackLiterals(const Bytes& plain) {
    Bytes out = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33, 'A', 0};
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(plain.size() >> shift));
    for (std::size_t at = 0; at < plain.size(); at += 8) {
        out.push_back(0xFF);
        for (std::size_t i = at; i < at + 8 && i < plain.size(); ++i) out.push_back(plain[i]);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tl;
    using fuzz::Expect;
    Bytes out;
    const bool ok = SzddExpand(data, size, out);
    if (!SzddIsPacked(data, size)) {
        Expect(ok && out == Bytes(data, data + size), "a plain file passes through");
    } else {
        const std::uint32_t stated = data[10] | data[11] << 8 | data[12] << 16 | static_cast<std::uint32_t>(data[13]) << 24;
        Expect(out.size() <= stated, "never more than the stated size");
        Expect(!ok || out.size() == stated, "success gives the stated size");
    }
    const Bytes plain(data, data + size);
    const Bytes packed = PackLiterals(plain);
    Bytes back;
    Expect(SzddExpand(packed.data(), packed.size(), back) && back == plain, "literal packing round trip");
    return 0;
}
