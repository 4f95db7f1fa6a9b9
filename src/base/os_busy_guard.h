// Holds the OS busy state at 1 for the life of a scope and then puts back what
// it was, so that nested holders restore correctly.
#pragma once

#include <cstdint>

#include "base/setup_state.h"

namespace tl {

class OsBusyGuard {
public:
    OsBusyGuard() : saved_(OsSetupGlobals().busy) { OsSetupGlobals().busy = 1; }
    ~OsBusyGuard() { OsSetupGlobals().busy = saved_; }
    OsBusyGuard(const OsBusyGuard&) = delete;
    OsBusyGuard& operator=(const OsBusyGuard&) = delete;

private:
    std::uint8_t saved_;
};

inline std::uint8_t OsGetBusyState() {
    return OsSetupGlobals().busy;
}

}  // namespace tl
