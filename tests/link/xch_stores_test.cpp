// The store handles' naming rules and texts, and the display texts of sizes,
// kinds and locks.
#include <gtest/gtest.h>

#include "link/backends/xch_stores.h"

namespace tl {
namespace {

TEST(XchStoreTexts, SizeTextRoundsUpToThousandsAndMillions) {
    const std::pair<std::uint32_t, const char*> cases[] = {
        {0, "0 bytes"}, {999, "999 bytes"},  {1000, "1 K"},     {1001, "2 K"},   {999999, "1000 K"},
        {1000000, "1 M"}, {1000001, "2 M"}, {999999999, "1000 M"}, {1000000000, "OV-"}, {0xFFFFFFFF, "OV-"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(XchSizeText(n), text) << n;
}

TEST(XchStoreTexts, KindAndLockTexts) {
    EXPECT_EQ(XchKindName("b"), "Notefolio");
    EXPECT_EQ(XchKindName("D"), "Folder");
    EXPECT_EQ(XchKindName("p"), "Add-in Application");
    EXPECT_EQ(XchKindName("x"), "x");
    EXPECT_EQ(XchLockText('L'), "Locked");
    EXPECT_EQ(XchLockText('U'), "");
}

TEST(XchStoreRules, MainMemoryHidesAtFoldersButShowsAplworkAsASystemFolder) {
    using R = XchMainMemoryRules;
    EXPECT_EQ(R::IsHiddenFolder("@REV1"), 1);
    EXPECT_EQ(R::IsHiddenFolder("@APLWORK"), 0);
    EXPECT_EQ(R::IsSystemFolder("@APLWORK"), 1);
    EXPECT_EQ(R::IsSystemFolder("system"), 1);
    EXPECT_EQ(R::IsSystemFolder("main"), 0);
    EXPECT_EQ(R::IsValidFolderName("library"), 0);
    EXPECT_EQ(R::IsValidFolderName("main"), 0);
    EXPECT_EQ(R::IsValidFolderName("mine"), 1);
    EXPECT_EQ(R::SizeText(10), "30 bytes");
    EXPECT_EQ(R::Kind(), 0x5F4D4353u);
}

TEST(XchStoreRules, FlashNamesAreAsciiAndFitThirtyCharactersWithTheirExtension) {
    using R = XchFlashRules;
    EXPECT_EQ(R::IsValidFolderName(std::string(26, 'a')), 1);
    EXPECT_EQ(R::IsValidFolderName(std::string(27, 'a')), 0);
    EXPECT_EQ(R::IsValidFolderName("caf\x7F"), 0);
    EXPECT_EQ(R::IsValidFolderName("caf\xE9"), 0);
    EXPECT_EQ(R::IsValidFolderName("a"), 1);  // "a.NFQ" has five characters
    EXPECT_EQ(R::IsValidFolderName("a\\b"), 0);
    EXPECT_EQ(R::IsHiddenFolder("user_bin"), 1);
    EXPECT_EQ(R::IsHiddenFolder("main"), 0);
    // 513 bytes take two 512-byte sectors.
    EXPECT_EQ(R::SizeText(513), XchSizeText(1024));
    EXPECT_EQ(R::SizeText(512), "512 bytes");
    EXPECT_EQ(R::Kind(), 0x5F464C53u);
}

}  // namespace
}  // namespace tl
