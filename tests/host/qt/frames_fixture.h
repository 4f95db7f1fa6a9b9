// The host frames' tests: a desktop host, fresh host state, and settings in
// a folder of their own that goes with the test.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "desktop_fixture.h"
#include "documents/host_state.h"
#include "documents/settings_store.h"

namespace tl::test {

class FramesFixture : public DesktopFixture {
protected:
    FramesFixture() {
        HostResetState();
        char pattern[] = "/tmp/tl_frames_test.XXXXXX";
        dir = mkdtemp(pattern);
        HostInitSettingsFoldersAt("Tallimor Manager", dir + "/data", dir + "/config", dir);
        HostSetRunning(1);
    }
    ~FramesFixture() override {
        HostResetState();
        std::filesystem::remove_all(dir);
    }

    // A stored window setting (-99 when there is none).
    static int Setting(const char* section, const char* key) {
        return CSettingsInt(kWindowSettingsFile, section, key, -99, true).Get();
    }
    static void Store(const char* section, const char* key, int value) {
        CSettingsInt(kWindowSettingsFile, section, key, 0).Set(value);
    }

    std::string dir;
};

}  // namespace tl::test
