// A fixture that starts and ends every test with the handheld and the host at
// their initial state, in a fresh folder for the files it writes.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "handheld/handheld.h"
#include "documents/host_state.h"

namespace tl::test {

class HostFixture : public ::testing::Test {
protected:
    void SetUp() override {
        HostResetState();
        HandheldResetAll();
        char pattern[] = "/tmp/tl_host_test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        HostResetState();
        HandheldResetAll();
        std::filesystem::remove_all(dir_);
    }

    std::string Path(const char* name) const { return (dir_ / name).string(); }

    // The names of the files in the test's folder.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_))
            names.push_back(e.path().filename().string());
        return names;
    }

    static std::vector<std::uint8_t> ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    static std::string ReadText(const std::string& path) {
        const std::vector<std::uint8_t> b = ReadBytes(path);
        return std::string(b.begin(), b.end());
    }
    static void WriteText(const std::string& path, const std::string& text) {
        WriteBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
    }

    std::filesystem::path dir_;
};

}  // namespace tl::test
