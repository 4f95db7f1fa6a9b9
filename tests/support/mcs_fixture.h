// A fixture that starts every test on a freshly formatted main-memory block,
// with helpers to store, read and inspect variables.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/mcs_state.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "handheld/handheld.h"

namespace tl::test {

class McsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        HandheldResetAll();
        ASSERT_EQ(McsInit(), 0);
    }
    void TearDown() override { HandheldResetAll(); }

    static int Check() {
        std::uint32_t pos = 0;
        return McsCheckStore(&pos);
    }

    // Stores size bytes all equal to fill.
    static int Store(const char* folder, const char* name, std::uint32_t size,
                     std::uint8_t fill = 0xAB, std::uint8_t type = 4) {
        std::vector<std::uint8_t> bytes(size, fill);
        return McsStoreVar(folder, name, type, size, bytes.data());
    }

    static std::vector<std::uint8_t> Data(const char* folder, const char* name) {
        McsAddr data = 0;
        std::uint32_t size = 0;
        if (McsFindVar(folder, name, nullptr, nullptr, &data, &size)) return {};
        const std::uint8_t* p = McsPtr(data, size);
        return std::vector<std::uint8_t>(p, p + size);
    }

    static McsVarRecord Record(const char* folder, const char* name) {
        McsAddr record = 0;
        EXPECT_EQ(McsFindVar(folder, name, nullptr, &record, nullptr, nullptr), 0)
            << folder << "/" << name;
        return McsReadVarRecord(record);
    }

    static McsFolderEntry Entry(int index) {
        McsAddr entry = 0;
        EXPECT_EQ(McsFolderByIndex(index, &entry), 0);
        return McsReadFolderEntry(entry);
    }

    static std::string EntryName(int index) {
        McsFolderEntry e = Entry(index);
        return std::string(e.name, strnlen(e.name, sizeof e.name));
    }

    static std::uint32_t FreeBytes() { return McsGetDataArea(nullptr); }

    static int Flags(const char* folder, const char* name) {
        std::uint8_t f = 0;
        if (McsGetVarFlags(folder, name, &f)) return -1;
        return f;
    }
};

}  // namespace tl::test
