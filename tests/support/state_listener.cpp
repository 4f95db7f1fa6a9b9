#include "support/state_listener.h"

#include <gtest/gtest.h>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_state.h"
#include "base/host_services.h"
#include "handheld/handheld.h"
#ifndef TL_TEST_ENGINES_ONLY
#include "desktop/desktop.h"
#endif
#include "support/hook_tables.h"

namespace tl::test {

namespace {

class StateListener : public ::testing::EmptyTestEventListener {
    // After the fixture is gone, before the result is printed.
    void OnTestEnd(const ::testing::TestInfo&) override {
        const std::vector<std::string> left = StateLeftBehind();
        if (left.empty()) return;
        std::string list;
        for (const std::string& item : left) list += "\n  " + item;
        ADD_FAILURE() << "the test left process-wide state behind:" << list;
#ifndef TL_TEST_ENGINES_ONLY
        DesktopResetAll();
#endif
        HandheldResetAll();
    }
};

}  // namespace

std::vector<std::string> StateLeftBehind() {
    std::vector<std::string> left;
    if (CasGlobals().heap.Exists()) left.push_back("the kernel heap");
    if (CasErrorDepth() != 0) left.push_back("error depth " + std::to_string(CasErrorDepth()));
    if (CasTextBuffer() != nullptr || CasGlobals().textOpenCount != 0)
        left.push_back("the open text buffer");
    if (HostInstalled()) left.push_back("an installed host");
    for (std::string& hook : HooksNotAtDefaults()) left.push_back(std::move(hook));
    return left;
}

void InstallStateListener() {
    HookTables();
    ::testing::UnitTest::GetInstance()->listeners().Append(new StateListener);
}

}  // namespace tl::test
