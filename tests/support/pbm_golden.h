// Whole-screen checks against PBM goldens under tests/data/<folder> (gui
// unless a library keeps its own). A one-bit frame buffer is a PBM body (set
// bit = black), so goldens are written as P4 and read as P4 or P1. On a
// mismatch, or when the golden is missing, the actual image is written to
// tests/output/<folder>/<name>.actual.pbm under the build folder so that a
// person can look at both.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "gui/gui_raster.h"

namespace tl::test {

struct PbmImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bits;  // rows of (width + 7) / 8 bytes, MSB leftmost

    int RowBytes() const { return (width + 7) / 8; }
    int Pixel(int x, int y) const {
        return (bits[static_cast<std::size_t>(y) * RowBytes() + (x >> 3)] >> (7 - (x & 7))) & 1;
    }
    bool operator==(const PbmImage&) const = default;
};

inline PbmImage PbmFromRaster(const GuiRaster& r) {
    PbmImage img;
    img.width = r.width;
    img.height = r.height;
    const int rowBytes = img.RowBytes();
    img.bits.resize(static_cast<std::size_t>(rowBytes) * r.height);
    for (int y = 0; y < r.height; ++y) {
        for (int i = 0; i < rowBytes; ++i) {
            std::uint8_t b = r.rows[y][i];
            // Pad bits past the width are not part of the image.
            if (i == rowBytes - 1 && (r.width & 7))
                b &= static_cast<std::uint8_t>(0xFF << (8 - (r.width & 7)));
            img.bits[static_cast<std::size_t>(y) * rowBytes + i] = b;
        }
    }
    return img;
}

inline std::string PbmToP4(const PbmImage& img) {
    std::string out = "P4\n" + std::to_string(img.width) + " " + std::to_string(img.height) + "\n";
    out.append(reinterpret_cast<const char*>(img.bits.data()), img.bits.size());
    return out;
}

// Parses P4 or P1 text; nullopt on anything malformed or truncated.
inline std::optional<PbmImage> PbmParse(const std::string& data) {
    std::size_t pos = 0;
    auto skipSpace = [&] {
        while (pos < data.size()) {
            if (data[pos] == '#') {
                while (pos < data.size() && data[pos] != '\n') ++pos;
            } else if (std::isspace(static_cast<unsigned char>(data[pos]))) {
                ++pos;
            } else {
                break;
            }
        }
    };
    auto readInt = [&](int& v) {
        skipSpace();
        std::size_t start = pos;
        long value = 0;
        while (pos < data.size() && std::isdigit(static_cast<unsigned char>(data[pos])) &&
               pos - start < 6)
            value = value * 10 + (data[pos++] - '0');
        if (pos == start || value <= 0 || value > 32767) return false;
        v = static_cast<int>(value);
        return true;
    };
    if (data.size() < 2 || data[0] != 'P' || (data[1] != '4' && data[1] != '1'))
        return std::nullopt;
    const bool binary = data[1] == '4';
    pos = 2;
    PbmImage img;
    if (!readInt(img.width) || !readInt(img.height)) return std::nullopt;
    const std::size_t size = static_cast<std::size_t>(img.RowBytes()) * img.height;
    img.bits.assign(size, 0);
    if (binary) {
        if (pos >= data.size() || !std::isspace(static_cast<unsigned char>(data[pos])))
            return std::nullopt;
        ++pos;
        if (data.size() - pos < size) return std::nullopt;
        for (std::size_t i = 0; i < size; ++i)
            img.bits[i] = static_cast<std::uint8_t>(data[pos + i]);
        return img;
    }
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            skipSpace();
            if (pos >= data.size() || (data[pos] != '0' && data[pos] != '1')) return std::nullopt;
            if (data[pos++] == '1')
                img.bits[static_cast<std::size_t>(y) * img.RowBytes() + (x >> 3)] |=
                    static_cast<std::uint8_t>(0x80 >> (x & 7));
        }
    }
    return img;
}

inline std::string GoldenPath(const std::string& name, const std::string& folder = "gui") {
    return std::string(TL_TEST_DATA_DIR) + "/" + folder + "/" + name + ".pbm";
}

inline std::string ActualPath(const std::string& name, const std::string& folder = "gui") {
    return std::string(TL_TEST_OUTPUT_DIR) + "/" + folder + "/" + name + ".actual.pbm";
}

// Compares the target with tests/data/<folder>/<name>.pbm.
inline ::testing::AssertionResult MatchesGolden(const GuiRaster& r, const std::string& name,
                                                const std::string& folder = "gui") {
    const PbmImage actual = PbmFromRaster(r);
    const std::string path = GoldenPath(name, folder);
    const std::string actualPath = ActualPath(name, folder);
    auto writeActual = [&] {
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(actualPath).parent_path(),
                                            ignored);
        std::ofstream out(actualPath, std::ios::binary | std::ios::trunc);
        out << PbmToP4(actual);
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        writeActual();
        return ::testing::AssertionFailure()
               << "no golden " << path << "; the actual image is in " << actualPath;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::optional<PbmImage> expected = PbmParse(buffer.str());
    if (!expected) return ::testing::AssertionFailure() << "malformed golden " << path;
    if (*expected == actual) return ::testing::AssertionSuccess();
    writeActual();
    auto failure = ::testing::AssertionFailure();
    if (expected->width != actual.width || expected->height != actual.height) {
        return failure << "size " << actual.width << "x" << actual.height << " differs from golden "
                       << expected->width << "x" << expected->height << "; see " << actualPath;
    }
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x)
            if (actual.Pixel(x, y) != expected->Pixel(x, y) && differing++ == 0) {
                firstX = x;
                firstY = y;
            }
    return failure << differing << " pixels differ from " << path << ", first at (" << firstX
                   << ", " << firstY << "); see " << actualPath;
}

}  // namespace tl::test
