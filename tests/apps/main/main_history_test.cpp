#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "apps/main/main_history.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "support/mcs_fixture.h"

namespace tl {
namespace {

// Rows that store one 16-bit value each, so the layout around them shows.
struct FakeRows {
    std::vector<std::uint16_t> values;
    MainRowWriter Writer() const {
        return [this](int i, DataOutStream& out) { out.WriteU16(values[std::size_t(i)]); };
    }
    MainRowReader Reader() {
        return [this](int, DataInStream& in) {
            values.push_back(in.ReadU16());
            return !in.HasError();
        };
    }
};

class MainHistoryTest : public test::McsFixture {
protected:
    static constexpr const char* kFolder = "@APLWORK";
    static constexpr const char* kName = "History";

    static MainHistoryLoad Load(std::vector<std::uint16_t>& out) {
        FakeRows rows;
        const MainHistoryLoad result = MainLoadHistory(kFolder, kName, rows.Reader());
        out = rows.values;
        return result;
    }
    // Variables hold whole 4-byte words.
    static void StoreRaw(const std::vector<std::uint8_t>& bytes, std::uint8_t type = 78) {
        McsDeleteVar(kFolder, kName);
        ASSERT_EQ(McsStoreVar(kFolder, kName, type, std::uint32_t(bytes.size()), bytes.data()), 0);
    }
};

TEST_F(MainHistoryTest, RowsWrittenAreReadBackInOrderWithTheirMarkers) {
    const FakeRows rows{{0x1111, 0x2222, 0x3333, 0x4444}};
    ASSERT_EQ(MainSaveHistory(kFolder, kName, 4, rows.Writer()), 0);
    EXPECT_EQ(Record(kFolder, kName).type, 78);
    const std::vector<std::uint8_t> expected = {0x00, 0x04, 'R',  0x11, 0x11, 'R',  0x22,
                                                0x22, 'R',  0x33, 0x33, 'R',  0x44, 0x44};
    std::vector<std::uint8_t> stored = Data(kFolder, kName);
    ASSERT_GE(stored.size(), expected.size());
    EXPECT_LT(stored.size() - expected.size(), 4u);  // padding to whole words only
    stored.resize(expected.size());
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(MainHistoryStoredSize(4, rows.Writer()), expected.size());

    std::vector<std::uint16_t> read;
    EXPECT_EQ(Load(read), MainHistoryLoad::kLoaded);
    EXPECT_EQ(read, rows.values);

    // Writing fewer rows over it shrinks the variable to the new layout.
    const FakeRows two{{7, 8}};
    ASSERT_EQ(MainSaveHistory(kFolder, kName, 2, two.Writer()), 0);
    EXPECT_EQ(Load(read), MainHistoryLoad::kLoaded);
    EXPECT_EQ(read, two.values);
}

TEST_F(MainHistoryTest, AMissingVariableIsNoHistory) {
    std::vector<std::uint16_t> read;
    EXPECT_EQ(Load(read), MainHistoryLoad::kMissing);
    EXPECT_TRUE(read.empty());
}

TEST_F(MainHistoryTest, DamagedVariablesAreRefusedAndLeftAsTheyWere) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::uint8_t type;
    };
    const Case cases[] = {
        {"cut inside a row", {0x00, 0x04, 'R', 1, 1, 'R', 2, 2, 'R', 3, 3, 'R'}, 78},
        {"cut before a row", {0x00, 0x04, 'R', 0x11, 0x11, 'R', 0x22, 0x22}, 78},
        {"wrong marker", {0x00, 0x02, 'R', 0x11, 0x11, '[', 0x22, 0x22}, 78},
        {"odd count", {0x00, 0x01, 'R', 0x11, 0x11, 0, 0, 0}, 78},
        {"no rows", {0x00, 0x00, 0, 0}, 78},
        {"huge count", {0xFF, 0xFF, 'R', 0x11, 0x11, 0, 0, 0}, 78},
        {"bytes left over", {0x00, 0x02, 'R', 1, 1, 'R', 2, 2, 9, 9, 9, 9}, 78},
        {"not application data", {0x00, 0x02, 'R', 1, 1, 'R', 2, 2}, 5},
    };
    for (const Case& c : cases) {
        StoreRaw(c.bytes, c.type);
        const std::vector<std::uint8_t> before = Data(kFolder, kName);
        std::vector<std::uint16_t> read;
        EXPECT_EQ(Load(read), MainHistoryLoad::kDamaged) << c.what;
        EXPECT_EQ(Data(kFolder, kName), before) << c.what;
        EXPECT_EQ(Record(kFolder, kName).type, c.type) << c.what;
    }
    // A reader that refuses its record refuses the history.
    StoreRaw({0x00, 0x02, 'R', 1, 1, 'R', 2, 2});
    EXPECT_EQ(MainLoadHistory(kFolder, kName,
                              [](int row, DataInStream& in) {
                                  in.ReadU16();
                                  return row == 0;
                              }),
              MainHistoryLoad::kDamaged);
}

TEST_F(MainHistoryTest, ASaveWithoutRoomFailsAndKeepsTheOldHistory) {
    const FakeRows rows{{1, 2}};
    ASSERT_EQ(MainSaveHistory(kFolder, kName, 2, rows.Writer()), 0);
    ASSERT_EQ(Store("main", "filler", FreeBytes() - 256), 0);
    const FakeRows many{std::vector<std::uint16_t>(4000, 0xABCD)};
    EXPECT_NE(MainSaveHistory(kFolder, kName, 4000, many.Writer()), 0);
    EXPECT_EQ(Check(), 0);
    std::vector<std::uint16_t> read;
    EXPECT_EQ(Load(read), MainHistoryLoad::kLoaded);
    EXPECT_EQ(read, rows.values);
}

}  // namespace
}  // namespace tl
