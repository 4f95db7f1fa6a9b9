#include "base/os_version.h"

#include <cstring>

#include "base/mcs_store.h"

namespace tl {

namespace {
// 2: digit 1 is 2, exponent word 0x1000 (10^0) in this system's order.
constexpr std::uint8_t kVersionTwo[kOsRealBytes] = {0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x10};
}  // namespace

void OsCheckStoredVersion(std::uint8_t out[kOsRealBytes]) {
    std::uint8_t type = 0;
    McsAddr data = 0;
    std::uint32_t size = 0;
    const std::uint8_t* in = nullptr;
    if (McsFindVar(kOsWellKnownNames[kOsNameSystem], "_osver", &type, nullptr, &data, &size) == 0 &&
        type == kOsTypeReal && size == kOsRealBytes)
        in = McsPtr(data, kOsRealBytes);
    std::memcpy(out, in ? in : kVersionTwo, kOsRealBytes);
}

}  // namespace tl
