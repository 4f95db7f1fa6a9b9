// The application table, the application list, the stored OS settings, the
// identity check and the icon bitmaps.
#include "os/os_app_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "gui/gui_font_table.h"
#include "gui/gui_state.h"
#include "os/os_app_icons.h"
#include "os/os_icon_menu.h"
#include "os/os_messages.h"
#include "os/os_settings.h"
#include "os_fixture.h"

namespace tl {
namespace {

using AppTableTest = OsFixture;

TEST_F(AppTableTest, RecordsCarryTheirNumberNameAndDateInTheirWords) {
    const OsAppRecord* graph = OsAppRecordByNumber(5);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->Word0(), 0x05000000u);
    EXPECT_EQ(graph->Word1(), 0xFF01u);
    EXPECT_EQ(graph->nameId, 3);
    EXPECT_EQ(std::u16string(graph->identifier), u"GRAPHT");
    EXPECT_EQ(graph->flags, 0x10001u);
    EXPECT_EQ(graph->DateWord(), 0x010707D3u);
    EXPECT_EQ(graph->NumberWord(), 0x0500);

    // Every record holds its own number; the icon menu has no identifier.
    for (int n = 0; n < kOsAppRecordCount; ++n)
        EXPECT_EQ(OsAppRecordByNumber(n)->Word0() >> 24, uint32_t(n));
    EXPECT_EQ(OsAppRecordByNumber(0)->identifier, nullptr);
    EXPECT_EQ(OsAppRecordByNumber(9)->DateWord(), 0x010407D5u);   // 2005-04-01
    EXPECT_EQ(OsAppRecordByNumber(13)->DateWord(), 0x010107D6u);  // 2006-01-01
    EXPECT_EQ(OsAppRecordByNumber(18), nullptr);
    EXPECT_EQ(OsAppRecordByNumber(-1), nullptr);
}

TEST_F(AppTableTest, TheEntryListHoldsSeventeenApplicationsAndFiftyNineEmptyEntries) {
    OsAppMenuEntry entries[kOsAppMenuEntryCount];
    std::memset(entries, 0x5A, sizeof entries);
    OsFillAppMenuEntries(entries);
    for (int i = 0; i < 17; ++i) {
        EXPECT_EQ(entries[i].first, 0) << i;
        EXPECT_EQ(entries[i].number, (i + 1) << 8) << i;
        EXPECT_EQ(entries[i].word1, 0xFF01) << i;
    }
    for (int i = 17; i < kOsAppMenuEntryCount; ++i) {
        EXPECT_EQ(entries[i].first, 0xFF) << i;
        EXPECT_EQ(entries[i].number, 0xFFFF) << i;
        EXPECT_EQ(entries[i].word1, 0xFFFF) << i;
    }
}

TEST_F(AppTableTest, NamesComeFromTheRecordsInTheCurrentLanguage) {
    char name[kOsAppNameBytes];
    EXPECT_EQ(OsBuiltInAppName(5, name, sizeof name), 1);
    EXPECT_STREQ(name, "Graph&Table");
    EXPECT_EQ(OsBuiltInAppName(17, name, sizeof name), 1);
    EXPECT_STREQ(name, "System");
    std::strcpy(name, "kept");
    EXPECT_EQ(OsBuiltInAppName(18, name, sizeof name), 0);
    EXPECT_STREQ(name, "kept");
    // A short buffer is cut, never overrun.
    char small[4];
    EXPECT_EQ(OsBuiltInAppName(2, small, sizeof small), 1);
    EXPECT_STREQ(small, "Not");

    // List position i names application i + 1.
    OsAppMenuName(0, name, sizeof name);
    EXPECT_STREQ(name, "Main");
    OsAppMenuName(16, name, sizeof name);
    EXPECT_STREQ(name, "System");
    OsAppMenuName(17, name, sizeof name);
    EXPECT_STREQ(name, "");
    OsSetLanguage(0);  // German
    OsAppMenuName(2, name, sizeof name);
    EXPECT_STREQ(name, "Statistik");
}

TEST_F(AppTableTest, IconsExistForTheSeventeenListPositionsOnly) {
    EXPECT_EQ(OsAppCount(), 17);
    for (int i = 0; i < 17; ++i) {
        const OsAppIcon* icon = nullptr;
        EXPECT_EQ(OsAppIconByIndex(i, &icon), 0);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->kind, 256);
        EXPECT_EQ(icon->width, 45);
        EXPECT_EQ(icon->height, 28u);
        EXPECT_EQ(icon->flags, 0xFFu);
        EXPECT_EQ(icon->bits, kOsAppIconBits[i]);
        EXPECT_EQ(OsAppRecordAt(i), icon);
    }
    for (int i : {-1, 17, 100}) {
        const OsAppIcon* icon = OsAppRecordAt(0);
        EXPECT_EQ(OsAppIconByIndex(i, &icon), 0);
        EXPECT_EQ(icon, nullptr) << i;
        EXPECT_EQ(OsAppRecordAt(i), nullptr) << i;
    }
    // No two applications share a picture, and none spills past 45 columns.
    for (int i = 0; i < kOsAppIconCount; ++i) {
        for (int j = i + 1; j < kOsAppIconCount; ++j)
            EXPECT_NE(std::memcmp(kOsAppIconBits[i], kOsAppIconBits[j], kOsAppIconBytes), 0)
                << i << " " << j;
        for (int row = 0; row < kOsAppIconHeight; ++row)
            EXPECT_EQ(kOsAppIconBits[i][row * 6 + 5] & 0x07, 0) << i << " row " << row;
    }
}

struct IconBits {
    std::uint8_t bits[kOsAppIconBytes] = {};
    GuiBitmap bitmap;
    IconBits() {
        bitmap.flags = GuiBitmap::kNotOwned;
        bitmap.width = 45;
        bitmap.height = 28;
        bitmap.data = bits;
    }
};

TEST_F(AppTableTest, IconBitmapStylesCopyInvertOrFrameTheIcon) {
    IconBits plain;
    OsIconBitmap(plain.bitmap, OsAppRecordAt(3), OsIconStyle::kPlain);
    EXPECT_EQ(std::memcmp(plain.bits, kOsAppIconBits[3], kOsAppIconBytes), 0);

    IconBits inverted;
    OsIconBitmap(inverted.bitmap, OsAppRecordAt(3), OsIconStyle::kInverted);
    for (int i = 0; i < kOsAppIconBytes; ++i)
        EXPECT_EQ(inverted.bits[i], std::uint8_t(~kOsAppIconBits[3][i])) << i;

    IconBits dotted;
    OsIconBitmap(dotted.bitmap, OsAppRecordAt(3), OsIconStyle::kDotted);
    for (int b = 0; b < 6; ++b) {
        EXPECT_EQ(dotted.bits[b], 0xAA) << b;
        EXPECT_EQ(dotted.bits[27 * 6 + b], 0x55) << b;
    }
    for (int row = 1; row < 27; ++row) {
        const std::uint8_t* r = dotted.bits + row * 6;
        const std::uint8_t* source = kOsAppIconBits[3] + row * 6;
        const bool even = row % 2 == 0;
        EXPECT_EQ(r[0], source[0] | (even ? 0x80 : 0)) << row;
        EXPECT_EQ(r[5], source[5] | (even ? 0x08 : 0)) << row;
        EXPECT_EQ(std::memcmp(r + 1, source + 1, 4), 0) << row;
    }

    // No icon gives the default icon; an icon of another size the fallback.
    IconBits none;
    OsIconBitmap(none.bitmap, nullptr, OsIconStyle::kPlain);
    EXPECT_EQ(std::memcmp(none.bits, kOsAppIconBits[kOsDefaultIcon], kOsAppIconBytes), 0);
    OsAppIcon wrong = *OsAppRecordAt(0);
    wrong.width = 32;
    IconBits fallback;
    OsIconBitmap(fallback.bitmap, &wrong, OsIconStyle::kPlain);
    EXPECT_EQ(std::memcmp(fallback.bits, kOsAppIconBits[kOsFallbackIcon], kOsAppIconBytes), 0);
}

// ---- settings ----

std::int32_t StoredWord(const char* name) {
    std::uint8_t b[4] = {};
    EXPECT_EQ(McsReadBytes("@REV3", name, 0, 4, b), 0);
    return std::int32_t(b[0] | b[1] << 8 | b[2] << 16 | std::uint32_t(b[3]) << 24);
}

TEST_F(AppTableTest, MissingSettingsReadTheirDefaultsAndSettersCreateThem) {
    EXPECT_EQ(OsGetKeyboardLayout(), 1);
    EXPECT_EQ(OsGetPowerSaveSetting(), 3);
    EXPECT_EQ(OsGetFontSet(), 0);
    EXPECT_EQ(OsGetImageCharSetting(), 0);
    EXPECT_EQ(OsGetEchoAnsSetting(), 1);

    EXPECT_EQ(OsSetKeyboardLayout(3), 0);
    EXPECT_EQ(OsSetPowerSaveSetting(6), 0);
    EXPECT_EQ(OsSetFontSet(2), 0);
    EXPECT_EQ(OsSetImageCharSetting(1), 0);
    EXPECT_EQ(OsGetKeyboardLayout(), 3);
    EXPECT_EQ(OsGetPowerSaveSetting(), 6);
    EXPECT_EQ(OsGetFontSet(), 2);
    EXPECT_EQ(OsGetImageCharSetting(), 1);
    // Stored little-endian as 4-byte application data.
    std::uint8_t type = 0;
    std::uint32_t size = 0;
    ASSERT_EQ(McsFindVar("@REV3", "softkey", &type, nullptr, nullptr, &size), 0);
    EXPECT_EQ(type, 78);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(StoredWord("softkey"), 3);
    // A setter overwrites the first word of a longer variable and keeps the rest.
    const std::uint8_t longer[8] = {9, 0, 0, 0, 1, 2, 3, 4};
    ASSERT_EQ(McsDeleteVar("@REV3", "pow_save"), 0);
    ASSERT_EQ(McsStoreVar("@REV3", "pow_save", 78, 8, longer), 0);
    EXPECT_EQ(OsStoreSettingByte("pow_save", 0x01020304), 0);
    std::uint8_t back[8] = {};
    ASSERT_EQ(McsReadBytes("@REV3", "pow_save", 0, 8, back), 0);
    EXPECT_EQ(std::memcmp(back, "\x04\x03\x02\x01\x01\x02\x03\x04", 8), 0);
    // The toolkit reads the font set and the image character through the OS.
    EXPECT_EQ(GuiFontSet(), 2);
    EXPECT_EQ(GuiGlobals().os.imageCharSetting(), 1);
}

TEST_F(AppTableTest, CachedSettingsKeepWhatTheyReadAndTreatMinusOneAsMissing) {
    ASSERT_EQ(OsStoreSettingByte("echoans", -1), 0);
    EXPECT_EQ(OsGetEchoAnsSetting(), 1);
    // Once read, a later change in memory is not seen: only the setters refresh.
    ASSERT_EQ(OsStoreSettingByte("echoans", 0), 0);
    EXPECT_EQ(OsGetEchoAnsSetting(), 1);
    ASSERT_EQ(OsStoreSettingByte("imgchar", 5), 0);
    EXPECT_EQ(OsGetImageCharSetting(), 5);
    ASSERT_EQ(OsStoreSettingByte("imgchar", 7), 0);
    EXPECT_EQ(OsGetImageCharSetting(), 5);
}

TEST_F(AppTableTest, TheFontSetCacheTakesTheValueEvenWhenStoringFails) {
    std::uint32_t total = 0, used = 0, free = 0;
    ASSERT_EQ(McsGetMemoryStatus(&total, &used, &free), 0);
    ASSERT_EQ(McsStoreVar("main", "big", 78, free - 20 - 8, nullptr), 0);
    EXPECT_EQ(OsSetFontSet(2), 80);
    EXPECT_EQ(OsGetFontSet(), 2);
    EXPECT_EQ(OsSetImageCharSetting(1), 80);
    EXPECT_EQ(OsGetImageCharSetting(), 1);
    EXPECT_NE(McsFindVar("@REV3", "fontset", nullptr, nullptr, nullptr, nullptr), 0);
    // The uncached ones read their default again.
    EXPECT_EQ(OsSetKeyboardLayout(2), 80);
    EXPECT_EQ(OsGetKeyboardLayout(), 1);
}

TEST_F(AppTableTest, TheBootIconRecordIsReadWhole) {
    std::uint8_t out[8] = {};
    EXPECT_NE(OsGetBootIconSetting(out), 0);
    const std::uint8_t record[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_EQ(McsStoreVar("@REV3", "ICONBOOT", 78, 8, record), 0);
    EXPECT_EQ(OsGetBootIconSetting(out), 0);
    EXPECT_EQ(std::memcmp(out, record, 8), 0);
}

TEST_F(AppTableTest, TheIdentityFitsTheVirtualHardware) {
    OsIdentityRecord id;
    OsIdentity(id);
    EXPECT_EQ(id.compatibility, 0x1001u);
    EXPECT_STREQ(id.name, "Tallimor OS");
    EXPECT_EQ(id.major, 3);
    EXPECT_EQ(id.minor, 5);
    EXPECT_EQ(id.year, 2010);
    EXPECT_EQ(id.month, 11);
    EXPECT_EQ(id.day, 11);
    EXPECT_EQ(OsHardwareType(), 3);
    EXPECT_TRUE(OsIconMenuCheck());
    struct Case {
        std::uint32_t word;
        int type;
        bool fits;
    };
    for (const Case c : {Case{0x0000, 7, true},  // no hardware list: every type
                         {0x1008, 0, true},
                         {0x1004, 0, false},
                         {0x1004, 1, true},
                         {0x1002, 1, false},
                         {0x1002, 2, true},
                         {0x1001, 2, false},
                         {0x1001, 3, true},
                         {0x100F, 4, false},
                         {0x100F, -1, false}})
        EXPECT_EQ(OsFitsHardware(c.word, c.type), c.fits)
            << std::hex << c.word << " type " << c.type;
}

}  // namespace
}  // namespace tl
