// The System and Communication tests: the whole handheld registered over a
// fresh main memory with zeroed setup flags, an in-memory flash store, and a
// host that counts restart and store-reset requests.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/headless_host.h"
#include "base/host_flash.h"
#include "base/host_services.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/memory_flash_store.h"
#include "base/setup_flags.h"
#include "base/base_state.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_state.h"
#include "handheld/handheld.h"
#include "support/gui_loop_fixture.h"

namespace tl {

class CountingHost : public HeadlessHost {
public:
    int RequestRestart() override {
        ++restarts;
        return 1;
    }
    int ResetFlashStore() override {
        ++storeResets;
        if (onReset) onReset();
        return 1;
    }
    int restarts = 0;
    int storeResets = 0;
    std::function<void()> onReset;
};

class SysFixture : public GuiLoopFixture {
protected:
    SysFixture() {
        HandheldRegisterAll();
        EXPECT_EQ(McsInit(), 0);
        for (const char* folder : {"main", "library"}) {
            McsAddr entry = 0;
            int index = 0;
            if (McsFindFolder(folder, &entry, &index) != 0) EXPECT_EQ(McsCreateFolder(folder, &index), 0);
        }
        std::uint8_t flags[kOsSetupFlagCount] = {};
        EXPECT_EQ(OsStoreSetupFlags(flags), 0);
        HostFlashSetCurrent(&flash);
        HostSetCurrent(&counting);
        counting.SetTickHandler([] {
            if (GuiMessageQueue* q = GuiGetMessageQueue()) q->TimerTick();
        });
        counting.onReset = [this] {
            flash = MemoryFlashStore();
            flash.CreateFolder("main.NFQ");
        };
    }
    ~SysFixture() override {
        while (GuiObject* child = pm->FirstChild()) delete child;
        HostFlashResetCurrent();
        HostSetCurrent(&host);
    }
    // A file of n bytes in the flash store.
    void AddFile(const char* path, std::uint32_t n) {
        ASSERT_EQ(flash.CreateFile(path), 0) << path;
        const std::int32_t h = flash.Open(path, kFlashOpenWrite);
        ASSERT_GT(h, 0);
        std::string bytes(n, 'x');
        if (n) EXPECT_EQ(flash.Write(h, bytes.data(), std::int32_t(n)), std::int32_t(n));
        flash.Close(h);
    }

    MemoryFlashStore flash;
    CountingHost counting;
    test::GuiEventScript events{counting};
};

}  // namespace tl
