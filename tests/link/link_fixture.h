// Starts every link test from the link's initial state on fake time, a
// recording host and a scripted transport, and returns to it afterwards.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "desktop/desktop.h"
#include "link/link_state.h"
#include "platform/link_transport_script.h"
#include "support/link_test_clock.h"
#include "support/lnk_recording_host.h"

namespace tl::test {

class LinkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        DesktopResetAll();
        LnkState& g = LnkGlobals();
        g.clock = &clock;
        g.host = &host;
        g.timing.readRetryMs = 1;
        g.transport = transport;
    }
    void TearDown() override {
        EXPECT_FALSE(clock.Stalled()) << "a wait was neither answered nor expired";
        DesktopResetAll();
    }

    // Real time for the port's threads to get somewhere.
    static bool Eventually(const std::function<bool()>& done) {
        for (int i = 0; i < 2000; ++i) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    LinkTestClock clock;
    LnkRecordingHost host;
    std::shared_ptr<ScriptedLinkTransport> transport = std::make_shared<ScriptedLinkTransport>();
};

}  // namespace tl::test
