#include "link/link_identity.h"

#include <cstdio>
#include <cstring>

#include "link/link_packet.h"

namespace tl {
namespace {

// Each known model id as the payload holds it, with a terminating zero.
const char kKnownModels[][9] = {
    "TLQ11\xFF\xFF\xFF",
    "TLQ12\xFF\xFF\xFF",
    "TLQ13\xFF\xFF\xFF",
};

}  // namespace

bool LnkReadIdentity(const CLinkPacket& packet, LnkOsVersion& version) {
    std::uint8_t payload[kLnkIdentitySize];
    // After the four digits of the command code.
    if (!packet.CopyData(4, payload, sizeof payload)) return false;

    char model[9] = {};
    std::memcpy(model, payload, 8);
    char digits[9] = {};
    std::memcpy(digits, payload + 16, 8);
    char second[9] = {};
    std::memcpy(second, payload + 24, 8);

    LnkOsVersion read = version;
    std::sscanf(digits, "%2d%2d%4d", &read.major, &read.minor, &read.build);
    int a = 0, b = 0, c = 0;
    std::sscanf(second, "%d.%d.%d", &a, &b, &c);

    bool known = false;
    for (const char* id : kKnownModels) known = known || std::memcmp(model, id, sizeof model) == 0;
    const bool newer =
        read.major > 3 || (read.major == 3 && read.minor > 4) || a > 1 || (a == 1 && b > 1);
    version = !known || newer ? LnkOsVersion{3, 4, 0} : read;
    return true;
}

}  // namespace tl
