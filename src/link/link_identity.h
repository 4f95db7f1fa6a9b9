// The handheld's identity, the payload of its command 0x0002 while
// connecting: a model id (5 characters and three 0xFF), 8 bytes not read, the
// OS version as 8 decimal digits (2 major, 2 minor, 4 build), and a second
// version text "a.b.c".
#pragma once

#include <cstddef>

namespace tl {

class CLinkPacket;

inline constexpr std::size_t kLnkIdentitySize = 32;

struct LnkOsVersion {
    int major = 0;
    int minor = 0;
    int build = 0;
    bool operator==(const LnkOsVersion&) const = default;
};

// Reads the OS version of an identity packet into version (digits that are
// missing leave their part as it was). The known models keep it while it is
// at most 3.04 and the second version at most 1.1; anything else is taken as
// 3.04.0000. False, with version untouched, for a payload under 32 bytes.
bool LnkReadIdentity(const CLinkPacket& packet, LnkOsVersion& version);

}  // namespace tl
