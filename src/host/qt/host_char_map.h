// The translation of characters typed on the PC (code page 1252) into the
// handheld's character set, which keeps ASCII but puts accented letters and
// symbols on two-byte codes led by 0xEC, 0xED or 0xEE, and back.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

namespace tl {

class HostCharMap {
public:
    HostCharMap();

    // A code without an entry is sent unchanged.
    uint16_t ToHandheld(uint16_t pc) const;
    std::optional<uint16_t> ToPc(uint16_t handheld) const;

private:
    std::map<uint16_t, uint16_t> toHandheld_;
    std::map<uint16_t, uint16_t> toPc_;
};

// The shared map, built on first use.
const HostCharMap& HostGetCharMap();

// The code-page-1252 code of a Unicode character: 0 when it has none.
uint8_t HostCp1252Of(char16_t c);

}  // namespace tl
