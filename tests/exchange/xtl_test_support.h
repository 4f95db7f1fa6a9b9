// What the .xtl and PC-folder tests share: a fresh folder for the files they
// write, byte helpers, and an encoder of the .xtl format written from its
// description (independent of the program's writer), whose sizes a test may
// bend to make files that only the size checks refuse.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "exchange/exchange_fixture.h"
#include "exchange/items/xch_backend.h"

namespace tl::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void PutFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes ToBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// A variable's 49-byte header as a handheld back-end gives it.
inline Bytes VariableHeader(const std::string& folder, const std::string& name, std::uint32_t size,
                            std::uint8_t type, char lock = 'U') {
    Bytes h(49, 0xFF);
    for (std::size_t i = 0; i < folder.size() && i < 16; ++i) h[i] = static_cast<std::uint8_t>(folder[i]);
    for (std::size_t i = 0; i < name.size() && i < 16; ++i) h[16 + i] = static_cast<std::uint8_t>(name[i]);
    for (int i = 0; i < 4; ++i) h[32 + i] = static_cast<std::uint8_t>(size >> (24 - 8 * i));
    h[36] = type;
    h[37] = static_cast<std::uint8_t>(lock);
    h[38] = 'Q';
    return h;
}

// A flash file's header: size, 'b', 'N', 'F', the path's length and path.
inline Bytes FlashHeader(std::uint32_t size, const std::string& path) {
    Bytes h = {static_cast<std::uint8_t>(size >> 24), static_cast<std::uint8_t>(size >> 16),
               static_cast<std::uint8_t>(size >> 8), static_cast<std::uint8_t>(size), 'b', 'N', 'F',
               static_cast<std::uint8_t>(path.size())};
    h.insert(h.end(), path.begin(), path.end());
    return h;
}

struct XtlParts {
    std::uint32_t kind = kXchStoreMainMemory;
    std::string folder = "main";
    std::string name = "abc";
    Bytes header;
    Bytes data;
    // Sizes written in place of the true ones.
    std::optional<std::uint32_t> headerSize;
    std::optional<std::uint32_t> dataSize;
};

inline Bytes EncodeXtl(const XtlParts& p) {
    Bytes out;
    unsigned sum = 0;
    const auto raw = [&](const Bytes& b) {
        for (std::uint8_t c : b) {
            out.push_back(c);
            sum += c;
        }
    };
    const auto hex = [&](std::uint32_t v, int digits) {
        char text[9];
        std::snprintf(text, sizeof text, "%0*x", digits, v);
        out.insert(out.end(), text, text + digits);
        for (int i = 0; i < digits / 2; ++i) sum += (v >> (8 * i)) & 0xFF;
    };
    raw(ToBytes(std::string("VTL.XDATA", 10)));
    hex(p.kind, 8);
    hex(static_cast<std::uint32_t>(p.folder.size() + 1), 2);
    raw(ToBytes(std::string(p.folder.c_str(), p.folder.size() + 1)));
    hex(static_cast<std::uint32_t>(p.name.size() + 1), 2);
    raw(ToBytes(std::string(p.name.c_str(), p.name.size() + 1)));
    hex(p.headerSize.value_or(static_cast<std::uint32_t>(p.header.size())), 8);
    raw(p.header);
    hex(p.dataSize.value_or(static_cast<std::uint32_t>(p.data.size())), 8);
    raw(p.data);
    hex((256 - sum % 256) % 256, 2);
    return out;
}

class TempFolderFixture : public ExchangeFixture {
protected:
    void SetUp() override {
        ExchangeFixture::SetUp();
        char pattern[] = "/tmp/tl_xch_test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        ExchangeFixture::TearDown();
    }
    std::string Path(const std::string& name) const { return dir + "/" + name; }
    // The names in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string dir;
};

}  // namespace tl::test
