// Tests that hand their output to an outside checker (xmllint, the PDF and
// RTF readers). scripts/setup installs every one of them, so under CI
// (CI=true) a missing checker fails the test with the reason; elsewhere the
// test is skipped with it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace tl::test {

inline bool RunningUnderCi() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::strcmp(ci, "true") == 0;
}

}  // namespace tl::test

// Returns from the test when the checker is missing.
#define TL_REQUIRE_CHECKER(present, reason)                                                   \
    do {                                                                                      \
        if (!(present)) {                                                                     \
            if (::tl::test::RunningUnderCi())                                                 \
                FAIL() << reason << " (CI=true, and scripts/setup should have installed it)"; \
            GTEST_SKIP() << reason;                                                           \
        }                                                                                     \
    } while (0)
