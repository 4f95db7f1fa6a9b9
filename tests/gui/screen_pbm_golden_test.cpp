// The golden helper itself: P1 and P4 reading, rejection of malformed files,
// and the actual image of a golden that does not match, written under the
// build folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "gui/gui_frame_buffer.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

void DrawCheckImage(GuiFrameBuffer& fb) {
    GuiRaster r = fb.Raster();
    for (int i = 0; i < 3; ++i) {
        GuiRasterPutPixel(r, i, i, 1, kGuiModeCopy);
        GuiRasterPutPixel(r, 9 - i, i, 1, kGuiModeCopy);
    }
    GuiRasterHorizontalLine(r, 3, 6, 2, 1, 1, kGuiModeCopy);
}

TEST(PbmGolden, TextAndBinaryFormsReadAlike) {
    GuiFrameBuffer fb(10, 3);
    DrawCheckImage(fb);
    EXPECT_TRUE(test::MatchesGolden(fb.Raster(), "pbm_reader_check"));  // committed as P1
    const test::PbmImage image = test::PbmFromRaster(fb.Raster());
    const auto again = test::PbmParse(test::PbmToP4(image));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*again, image);
    EXPECT_EQ(image.bits, (std::vector<uint8_t>{0x80, 0x40, 0x40, 0x80, 0x3F, 0x00}));
}

TEST(PbmGolden, MalformedFilesAreRejected) {
    for (const char* bad :
         {"", "P5\n1 1\n\x01", "P4\n10 3\n\x80", "P4\n0 3\n", "P4\n99999999 1\n", "P1\n2 1\n1"})
        EXPECT_FALSE(test::PbmParse(bad).has_value()) << bad;
}

TEST(PbmGolden, MismatchWritesTheActualImageUnderTheBuildFolder) {
    GuiFrameBuffer fb(10, 3);
    DrawCheckImage(fb);
    GuiRasterPutPixel(fb.Raster(), 5, 0, 1, kGuiModeCopy);
    const std::string actualPath = test::ActualPath("pbm_reader_check");
    std::remove(actualPath.c_str());
    const ::testing::AssertionResult result = test::MatchesGolden(fb.Raster(), "pbm_reader_check");
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("1 pixels differ"), std::string::npos)
        << result.message();
    std::ifstream in(actualPath, std::ios::binary);
    ASSERT_TRUE(in.good());
    const std::string written((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    const auto parsed = test::PbmParse(written);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->Pixel(5, 0), 1);
    std::remove(actualPath.c_str());
}

}  // namespace
}  // namespace tl
