// The financial settings and their stored record "FinaForm".
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/app_data_header.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "os/os_fin_settings.h"
#include "support/mcs_fixture.h"

namespace tl {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Header() {
    std::uint8_t h[AppDataHeader::kStoredBytes];
    EXPECT_EQ(FinSettings::MakeFormatBlock().Encode(h), 0);
    return Bytes(h, h + sizeof h);
}

class FinSettingsTest : public test::McsFixture {
protected:
    Bytes Stored() { return Data(kFinSettingsFolder, kFinSettingsName); }

    // A record with the given count byte and settings after the header.
    static void StoreRecord(const Bytes& tail) {
        McsDeleteVar(kFinSettingsFolder, kFinSettingsName);
        Bytes bytes = Header();
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        bytes.resize((bytes.size() + 3) / 4 * 4);  // variables are whole words
        ASSERT_EQ(McsStoreVar(kFinSettingsFolder, kFinSettingsName, kFinSettingsType,
                              static_cast<std::uint32_t>(bytes.size()), bytes.data()),
                  0);
    }
};

TEST_F(FinSettingsTest, MissingRecordGivesDefaultsAndIsWrittenByTheReader) {
    EXPECT_TRUE(Stored().empty());
    EXPECT_EQ(FinGetSetting(kFinOddPeriod), 2);
    EXPECT_EQ(FinGetSetting(kFinCopyCommon), 1);
    Bytes expected = Header();
    const Bytes record = {9, 0, 0, 2, 0, 1, 0, 0, 0, 1};
    expected.insert(expected.end(), record.begin(), record.end());
    Bytes stored = Stored();
    ASSERT_GE(stored.size(), expected.size());
    stored.resize(expected.size());  // the variable is padded to whole words
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(Record(kFinSettingsFolder, kFinSettingsName).type, kFinSettingsType);
}

TEST_F(FinSettingsTest, ShortRecordSetsOnlyItsCountAndLongerIsCutAtNine) {
    StoreRecord({5, 1, 1, 0, 1, 0, 7, 7, 7, 7});
    {
        const FinSettings s;
        const int expected[] = {1, 1, 0, 1, 0, 0, 0, 0, 1};
        for (int i = 0; i < kFinSettingCount; ++i) EXPECT_EQ(s.Get(i), expected[i]) << i;
    }
    StoreRecord({12, 1, 0, 1, 1, 0, 1, 1, 2, 0, 9, 9, 9});
    const FinSettings s;
    const int expected[] = {1, 0, 1, 1, 0, 1, 1, 2, 0};
    for (int i = 0; i < kFinSettingCount; ++i) EXPECT_EQ(s.Get(i), expected[i]) << i;
}

TEST_F(FinSettingsTest, RecordOfAnotherApplicationLeavesTheDefaults) {
    Bytes bytes(AppDataHeader::kStoredBytes + 10, 1);
    std::uint8_t h[AppDataHeader::kStoredBytes];
    ASSERT_EQ(AppDataHeader("Notefolio", "Format", 1, 0).Encode(h), 0);
    std::copy(h, h + sizeof h, bytes.begin());
    ASSERT_EQ(McsStoreVar(kFinSettingsFolder, kFinSettingsName, kFinSettingsType,
                          static_cast<std::uint32_t>(bytes.size()), bytes.data()),
              0);
    EXPECT_EQ(FinGetSetting(kFinPaymentDate), 0);
    EXPECT_EQ(FinGetSetting(kFinOddPeriod), 2);
}

TEST_F(FinSettingsTest, SetStoresAtOnceAndOutOfRangePositionsChangeNothing) {
    EXPECT_EQ(FinSetSetting(kFinPaymentDate, 1), 1);
    EXPECT_EQ(FinSetSetting(kFinCompounding, 0x101), 1);  // the low byte
    EXPECT_EQ(FinGetSetting(kFinPaymentDate), 1);
    EXPECT_EQ(FinGetSetting(kFinCompounding), 1);
    const Bytes before = Stored();
    EXPECT_EQ(FinSetSetting(9, 1), 1);
    EXPECT_EQ(FinSetSetting(-1, 1), 1);
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(FinGetSetting(9), -1);
    EXPECT_EQ(FinGetSetting(-1), -1);
}

TEST_F(FinSettingsTest, ViewMapsStoredValuesToChoicesBothWays) {
    FinSettings s;
    FinSettingsView view;
    view.Attach(&s);
    EXPECT_EQ(view.Get(0), 1);
    EXPECT_EQ(view.Get(4), 0);
    EXPECT_EQ(view.Get(2), 2);
    EXPECT_EQ(view.Get(9), -1);
    // Positions 0, 1 and 4 invert, 3, 5 and 6 pass, 2, 7 and 8 are never mapped.
    const int inverts[] = {1, 1, 0, 0, 1, 0, 0, 0, 0};
    for (int pos = 0; pos < kFinSettingCount; ++pos) {
        for (int stored = 0; stored < 2; ++stored) {
            const int choice = inverts[pos] ? 1 - stored : stored;
            EXPECT_EQ(FinSettingToChoice(pos, stored), choice) << pos;
            EXPECT_EQ(FinChoiceToSetting(pos, choice), stored) << pos;
        }
    }
    view.Set(kFinPaymentDate, 0);
    view.Set(kFinDateFormat, 2);
    EXPECT_EQ(s.Get(kFinPaymentDate), 1);
    EXPECT_EQ(s.Get(kFinDateFormat), 2);
}

TEST_F(FinSettingsTest, CopyAndResetWorkOnTheBytes) {
    FinSettings a;
    a.Set(kFinOddPeriod, 0);
    a.Set(kFinDateFormat, 1);
    FinSettings b;
    b.CopyFrom(a);
    EXPECT_EQ(b.Get(kFinOddPeriod), 0);
    EXPECT_EQ(b.Get(kFinDateFormat), 1);
    b.Assign(b);
    EXPECT_EQ(b.Get(kFinDateFormat), 1);
    EXPECT_EQ(b.ResetToDefaults().Get(kFinOddPeriod), 2);
    EXPECT_EQ(b.Get(kFinDateFormat), 0);
}

}  // namespace
}  // namespace tl
