// A variable's type, flags and bytes, taken before the variable is replaced
// and put back when its replacement cannot be stored (main memory full), so
// that a failed import or paste leaves what was there.
#pragma once

#include <cstdint>
#include <vector>

namespace tl {

struct HostVariableCopy {
    bool held = false;
    std::uint8_t type = 0;
    std::uint8_t flags = 0;
    std::vector<std::uint8_t> data;

    // Nothing is held when there is no such variable.
    void Take(const char* folder, const char* name);
    // Stores the held variable again (with its flags) when it is gone.
    void PutBack(const char* folder, const char* name) const;
};

}  // namespace tl
