// A fixture for streams over main-memory variables and flash files: a freshly
// formatted main memory, an empty in-memory flash store installed as the
// current one, and the base library's and the streams' hooks at their
// defaults.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/base_state.h"
#include "base/host_flash.h"
#include "base/memory_flash_store.h"
#include "base/stream_storage_state.h"
#include "support/mcs_fixture.h"

namespace tl::test {

class StreamStorageFixture : public McsFixture {
protected:
    void SetUp() override {
        McsFixture::SetUp();
        HostFlashSetCurrent(&flash);
    }
    void TearDown() override { McsFixture::TearDown(); }

    MemoryFlashStore flash;
};

}  // namespace tl::test
