// The handheld as tests that read and write texts through the algebra want
// it: every library registered on a freshly formatted main memory with zeroed
// set-up flags, and the algebra's text buffer open; closed and reset after.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "algebra/kernel/cas_memory.h"
#include "base/mcs_store.h"
#include "base/setup_flags.h"
#include "handheld/handheld.h"

namespace tl::test {

// The algebra on the handheld as it stands, for fixtures whose toolkit base
// has reset the handheld already and put its screen and root in place: a
// second reset would take them away. Call through ASSERT_NO_FATAL_FAILURE
// where a failure must stop the set-up.
inline void OpenAlgebra() {
    ASSERT_EQ(McsInit(), 0);
    CasMemoryReset();
    CasTextBufferOpen();
    HandheldRegisterAll();
    std::uint8_t flags[kOsSetupFlagCount] = {};
    ASSERT_EQ(OsStoreSetupFlags(flags), 0);
}

inline void CloseAlgebra() {
    CasTextBufferClose();
}

// The same on a handheld reset first, and reset again after.
inline void OpenHandheldAlgebra() {
    HandheldResetAll();
    OpenAlgebra();
}

inline void CloseHandheldAlgebra() {
    CloseAlgebra();
    HandheldResetAll();
}

}  // namespace tl::test
