// Monochrome bitmap files read into pictures and stored as picture variables.
// The files come from tools/gen_bmp_fixtures.py, whose pattern is dark where
// (x + 2y) % 3 == 0.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/mcs_status.h"
#include "documents/bmp_reader.h"
#include "documents/picture_import.h"
#include "support/mcs_fixture.h"

namespace tl {
namespace {

std::string Fixture(const char* name) {
    return std::string(TL_HOST_BMP_DIR) + "/" + name;
}

std::vector<std::uint8_t> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Pattern(int x, int y) {
    return (x + 2 * y) % 3 == 0;
}

// Every pixel against the pattern, and nothing set past the width.
void ExpectPattern(const HostBmpPicture& p) {
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.RowBytes() * 8; ++x)
            ASSERT_EQ(p.Dark(x, y), x < p.width && Pattern(x, y)) << "at " << x << "," << y;
}

TEST(BmpReader, ReadsEveryLayoutOfMonochromeRows) {
    struct Case {
        const char* file;
        int width, height;
    };
    // Bottom-up with padding bytes, the colour table the other way round,
    // top-down rows, and a larger header with a gap before the rows.
    const Case cases[] = {{"mono_9x3.bmp", 9, 3},
                          {"inverted_palette_9x3.bmp", 9, 3},
                          {"top_down_9x3.bmp", 9, 3},
                          {"v4_header_9x3.bmp", 9, 3},
                          {"holiday_photo.bmp", 16, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        HostBmpPicture p;
        ASSERT_EQ(HostLoadMonochromeBmp(Fixture(c.file), p), HostBmpError::kNone);
        EXPECT_EQ(p.width, c.width);
        EXPECT_EQ(p.height, c.height);
        EXPECT_EQ(p.rows.size(), std::size_t(p.RowBytes() * c.height));
        ExpectPattern(p);
    }
}

TEST(BmpReader, NineWideRowsAreTwoBytesWhateverThePadding) {
    // The file holds 2 bytes and 2 padding bytes (0xAA) per row.
    const std::vector<std::uint8_t> file = Bytes(Fixture("mono_9x3.bmp"));
    ASSERT_EQ(file.size(), 62u + 3 * 4);
    HostBmpPicture p;
    ASSERT_EQ(HostReadMonochromeBmp(file.data(), file.size(), p), HostBmpError::kNone);
    EXPECT_EQ(p.RowBytes(), 2);
    // Row 0 (the file's last row): x = 0, 3, 6 dark; bit 7 of byte 1 is x = 8.
    EXPECT_EQ(p.rows[0], 0x92);
    EXPECT_EQ(p.rows[1], 0x00);
}

TEST(BmpReader, WideFileIsCutToItsLeftThousandColumns) {
    HostBmpPicture p;
    ASSERT_EQ(HostLoadMonochromeBmp(Fixture("wide_1200x50.bmp"), p), HostBmpError::kNone);
    EXPECT_EQ(p.width, 1000);
    EXPECT_EQ(p.height, 50);
    ExpectPattern(p);
}

TEST(BmpReader, RefusedFilesGiveTheirMessages) {
    struct Case {
        const char* file;
        HostBmpError error;
        const char* message;
    };
    const Case cases[] = {
        {"colour_24bit.bmp", HostBmpError::kNotMonochrome,
         "Bitmap colour_24bit.bmp is not a monochrome bitmap"},
        {"negative_width.bmp", HostBmpError::kNotMonochrome,
         "Bitmap negative_width.bmp is not a monochrome bitmap"},
        {"huge_40000x1.bmp", HostBmpError::kTooLarge,
         "Bitmap huge_40000x1.bmp exceeds maximum size (32767x32767)"},
        {"truncated_64x64.bmp", HostBmpError::kRead, "Error reading bitmap truncated_64x64.bmp"},
        {"missing.bmp", HostBmpError::kOpen, "Unable to open bitmap missing.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        HostBmpPicture p;
        EXPECT_EQ(HostLoadMonochromeBmp(Fixture(c.file), p), c.error);
        EXPECT_EQ(HostBmpErrorMessage(c.error, c.file), c.message);
        EXPECT_EQ(p.width, 0);
    }
}

// Headers that lie about where things are: refused, never read past the end.
TEST(BmpReader, DamagedHeadersAreRefused) {
    const std::vector<std::uint8_t> good = Bytes(Fixture("mono_9x3.bmp"));
    const auto with = [&good](std::size_t at, std::uint32_t value) {
        std::vector<std::uint8_t> f = good;
        for (int i = 0; i < 4; ++i) f[at + i] = std::uint8_t(value >> (8 * i));
        return f;
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        HostBmpError error;
    };
    const Case cases[] = {
        {"pixel offset past the end", with(10, 0xFFFFFFF0u), HostBmpError::kRead},
        {"pixel offset inside the header", with(10, 20), HostBmpError::kRead},
        {"information header too small", with(14, 12), HostBmpError::kRead},
        {"information header past the end", with(14, 0xFFFFFF00u), HostBmpError::kRead},
        {"height beyond the rows", with(22, 4), HostBmpError::kRead},
        {"most negative height", with(22, 0x80000000u), HostBmpError::kTooLarge},
        {"zero width", with(18, 0), HostBmpError::kDuplicate},
        {"only the file header", std::vector<std::uint8_t>(good.begin(), good.begin() + 14),
         HostBmpError::kRead},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostBmpPicture p;
        EXPECT_EQ(HostReadMonochromeBmp(c.file.data(), c.file.size(), p), c.error);
    }
}

TEST(PictureImport, VariableNameIsTheFileNameCutToEightBytes) {
    EXPECT_EQ(HostPictureVariableName("/home/u/Pictures/holiday_photo.bmp"), "holiday_");
    EXPECT_EQ(HostPictureVariableName("dot.in.name.bmp"), "dot.in.n");
    EXPECT_EQ(HostPictureVariableName("/a.b/short"), "short");
    EXPECT_EQ(HostFileNameOf("/a/b/c.bmp"), "c.bmp");
}

class PictureStore : public test::McsFixture {};

TEST_F(PictureStore, NineWidePictureIsStoredWithTwoBytesPerRow) {
    HostBmpPicture p;
    ASSERT_EQ(HostLoadMonochromeBmp(Fixture("mono_9x3.bmp"), p), HostBmpError::kNone);
    ASSERT_TRUE(HostCreateImportFolder());
    ASSERT_EQ(HostStoreImportedPicture("mono_9x3", p), kMcsOk);
    const std::vector<std::uint8_t> data = Data(kHostImportFolder, "mono_9x3");
    // 16 + 3 rows of 2 bytes, padded to 8.
    ASSERT_EQ(data.size(), 16u + 8u);
    const std::vector<std::uint8_t> record = {0, 1, 9, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(data.begin(), data.begin() + 16), record);
    EXPECT_EQ(std::vector<std::uint8_t>(data.begin() + 16, data.begin() + 22), p.rows);
    EXPECT_EQ(data[22], 0);
    EXPECT_EQ(data[23], 0);
    EXPECT_EQ(Record(kHostImportFolder, "mono_9x3").type, kHostPictureVarType);
}

TEST_F(PictureStore, ImportReplacesAndLockedVariablesStay) {
    HostBmpPicture small, wide;
    ASSERT_EQ(HostLoadMonochromeBmp(Fixture("mono_9x3.bmp"), small), HostBmpError::kNone);
    ASSERT_EQ(HostLoadMonochromeBmp(Fixture("holiday_photo.bmp"), wide), HostBmpError::kNone);
    ASSERT_TRUE(HostCreateImportFolder());
    ASSERT_TRUE(HostCreateImportFolder());  // it exists: still fine
    ASSERT_EQ(HostStoreImportedPicture("holiday_", small), kMcsOk);
    ASSERT_EQ(HostStoreImportedPicture("holiday_", wide), kMcsOk);
    EXPECT_EQ(Data(kHostImportFolder, "holiday_").size(), 16u + 8u);
    EXPECT_EQ(Data(kHostImportFolder, "holiday_")[2], 16);

    ASSERT_EQ(McsLockVar(kHostImportFolder, "holiday_"), kMcsOk);
    EXPECT_EQ(HostStoreImportedPicture("holiday_", small), kMcsErrLocked);
    EXPECT_EQ(Data(kHostImportFolder, "holiday_")[2], 16);
}

// A 64 x 16 picture imported over an older one with about 64 bytes free:
// the old one is deleted first, the new one does not fit, and the old one
// is back as it was, flags included.
TEST_F(PictureStore, AnImportThatDoesNotFitLeavesTheOldPicture) {
    HostBmpPicture old, large;
    ASSERT_EQ(HostLoadMonochromeBmp(Fixture("holiday_photo.bmp"), old), HostBmpError::kNone);
    large.width = 64;
    large.height = 16;
    large.rows.assign(std::size_t(large.RowBytes()) * 16, 0x5A);
    ASSERT_TRUE(HostCreateImportFolder());
    ASSERT_EQ(HostStoreImportedPicture("holiday", old), kMcsOk);
    ASSERT_EQ(McsSetVarFlags(kHostImportFolder, "holiday", 0x08), kMcsOk);
    const std::uint32_t filler = (FreeBytes() - kMcsRecordBytes - 64) & ~3u;
    ASSERT_EQ(Store(kHostImportFolder, "filler", filler), kMcsOk);
    const std::vector<std::uint8_t> before = Data(kHostImportFolder, "holiday");
    const int flags = Flags(kHostImportFolder, "holiday");

    EXPECT_EQ(HostStoreImportedPicture("holiday", large), kMcsErrNoMemoryCreate);
    EXPECT_EQ(Data(kHostImportFolder, "holiday"), before);
    EXPECT_EQ(Flags(kHostImportFolder, "holiday"), flags);
    EXPECT_EQ(Record(kHostImportFolder, "holiday").type, kHostPictureVarType);
    EXPECT_EQ(Check(), 0);
}

// The committed files are what the script writes.
TEST(BmpFixtures, AreCurrent) {
    char pattern[] = "/tmp/tl_bmp_fixtures.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const std::string command =
        std::string("python3 ") + TL_TOOLS_DIR + "/gen_bmp_fixtures.py " + dir;
    ASSERT_EQ(std::system(command.c_str()), 0);
    int count = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        ++count;
        EXPECT_EQ(Bytes(e.path().string()), Bytes(Fixture(e.path().filename().c_str())))
            << e.path().filename();
    }
    EXPECT_GT(count, 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tl
