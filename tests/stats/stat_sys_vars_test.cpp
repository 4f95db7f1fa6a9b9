// "STATANS", "STATCALC", "STATSYS" and the result variables of "system".
#include "stats/stat_sys_vars.h"

#include <cstring>

#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "numbers/bcd_real.h"
#include "numbers/os_real_bytes.h"
#include "stat_fixture.h"

namespace tl::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

class StatSysVarsTest : public StatTest {
protected:
    static Bytes Data(const char* name, const char* folder = "system") {
        McsAddr data = 0;
        std::uint32_t size = 0;
        if (McsFindVar(folder, name, nullptr, nullptr, &data, &size) != 0) return {};
        const std::uint8_t* p = McsPtr(data, size);
        return Bytes(p, p + size);
    }
    static std::uint32_t Word(const Bytes& b, std::size_t at, int n) {
        std::uint32_t v = 0;
        for (int i = n - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<std::size_t>(i)];
        return v;
    }
    static std::string Name(const Bytes& b, std::size_t at) {
        return std::string(reinterpret_cast<const char*>(&b[at]),
                           strnlen(reinterpret_cast<const char*>(&b[at]), 8));
    }
    static std::string List(int k) { return std::string{'\xE4', static_cast<char>(0x5C + k)}; }
};

TEST_F(StatSysVarsTest, AnswerIsARealMadeByItsFirstWrite) {
    BcdReal value{};
    EXPECT_FALSE(StatReadAnswer(value));
    EXPECT_EQ(StatAnsVarBytes(), 0u);
    ASSERT_TRUE(StatWriteAnswer(Num("0.25")));
    std::uint8_t type = 0;
    ASSERT_EQ(McsFindVar("system", "STATANS", &type, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(StatAnsVarBytes(), 12u + 20u);
    ASSERT_TRUE(StatWriteAnswer(Num("-3")));
    ASSERT_TRUE(StatReadAnswer(value));
    EXPECT_DOUBLE_EQ(ToDouble(value), -3);
    EXPECT_EQ(StatDeleteAnswer(), 0);
    EXPECT_EQ(StatDeleteAnswer(), kMcsErrNoVar);
}

TEST_F(StatSysVarsTest, CalcStateKeepsKindAndFlags) {
    EXPECT_EQ(StatReadCalcKind(), 0);
    EXPECT_EQ(StatReadCalcFlags(), 0u);
    ASSERT_TRUE(StatWriteCalcState(-7, 0x01020304));
    EXPECT_EQ(Data("STATCALC"), (Bytes{0xF9, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1}));
    EXPECT_EQ(StatReadCalcKind(), -7);
    ASSERT_TRUE(StatWriteCalcState(3, 1));
    EXPECT_EQ(StatReadCalcKind(), 3);
    EXPECT_EQ(StatReadCalcFlags(), 1u);
    EXPECT_EQ(StatCalcVarBytes(), 8u + 20u);
    ASSERT_TRUE(StatClearCalcState());
    EXPECT_EQ(Data("STATCALC"), Bytes(8, 0));
    // A damaged variable too short for its words is not written.
    McsDeleteVar("system", "STATCALC");
    ASSERT_EQ(McsStoreVar("system", "STATCALC", 78, 4, nullptr), 0);
    EXPECT_FALSE(StatWriteCalcState(1, 1));
}

TEST_F(StatSysVarsTest, EnsureStoresTenDefaultRecords) {
    ASSERT_EQ(StatEnsureStatSys(10), 0);
    const Bytes b = Data("STATSYS");
    ASSERT_EQ(b.size(), 604u);
    EXPECT_EQ(Word(b, 0, 2), 10u);
    EXPECT_EQ(Word(b, 2, 2), 0u);
    for (std::size_t i = 0; i < 10; ++i) {
        const std::size_t r = 4 + 60 * i;
        EXPECT_EQ(Word(b, r, 4), i == 1 ? 1u : 0u) << i;
        EXPECT_EQ(Word(b, r + 4, 4), i == 0 ? 0u : 1u) << i;
        EXPECT_EQ(Name(b, r + 8), "system");
        EXPECT_EQ(Name(b, r + 16), List(1));
        EXPECT_EQ(Name(b, r + 32), List(2));
        EXPECT_EQ(Name(b, r + 40), "system");
        EXPECT_EQ(Name(b, r + 48), "");
        EXPECT_EQ(Word(b, r + 56, 4), 1u);
    }
    // A variable with the count asked for stays as it is.
    ASSERT_TRUE(StatSysWriteFlag(true));
    ASSERT_EQ(StatEnsureStatSys(10), 0);
    EXPECT_TRUE(StatSysReadFlag());
    // Another count makes it anew; the reset always does.
    ASSERT_EQ(StatEnsureStatSys(3), 0);
    EXPECT_EQ(Data("STATSYS").size(), 184u);
    EXPECT_FALSE(StatSysReadFlag());
    ASSERT_EQ(StatSysReset(10), 0);
    EXPECT_EQ(Data("STATSYS").size(), 604u);
}

TEST_F(StatSysVarsTest, RecordsReadAndWriteInsideTheVariableOnly) {
    StatGraphSetting s;
    s.on = 0;
    EXPECT_EQ(s.Read(1), kMcsErrNoVar);  // left as it was
    EXPECT_FALSE(StatSysReadFlag());
    EXPECT_FALSE(StatSysWriteFlag(true));
    ASSERT_EQ(StatEnsureStatSys(10), 0);
    ASSERT_EQ(s.Read(9), 0);
    EXPECT_EQ(s.type, kStatGraphScatter);

    s.on = 1;
    s.type = kStatGraphNPPlot;
    std::strcpy(s.xFolder, "main");
    std::strcpy(s.xName, "abcdefgh");
    std::strcpy(s.freqName, "f");
    s.mark = kStatMarkDot;
    ASSERT_EQ(s.Write(9), 0);
    StatGraphSetting back;
    ASSERT_EQ(back.Read(9), 0);
    EXPECT_EQ(back.on, 1);
    EXPECT_EQ(back.type, kStatGraphNPPlot);
    EXPECT_STREQ(back.xFolder, "main");
    EXPECT_STREQ(back.xName, "abcdefgh");
    EXPECT_STREQ(back.freqName, "f");
    EXPECT_EQ(back.mark, kStatMarkDot);

    // Index 10 is past the records: defaults, even while Graph Function is on.
    ASSERT_TRUE(StatSysWriteFlag(true));
    EXPECT_EQ(back.Read(10), -1);
    EXPECT_EQ(back.on, 0);
    EXPECT_EQ(back.type, kStatGraphScatter);
    EXPECT_STREQ(back.xFolder, "system");
    EXPECT_EQ(back.mark, kStatMarkSquare);
    EXPECT_EQ(back.Read(-1), -1);
    const Bytes before = Data("STATSYS");
    EXPECT_EQ(s.Write(10), -1);
    EXPECT_EQ(Data("STATSYS"), before);
    EXPECT_EQ(Word(before, 2, 2), 1u);
}

TEST_F(StatSysVarsTest, ACountBeyondTheDataReadsAsDefaults) {
    // A damaged document: the count claims ten records, the data holds two.
    Bytes b(4 + 60 * 2, 0);
    b[0] = 10;
    b[4 + 60 + 4] = kStatGraphHistogram;
    ASSERT_EQ(McsStoreVar("system", "STATSYS", 78, static_cast<std::uint32_t>(b.size()), b.data()),
              0);
    StatGraphSetting s;
    ASSERT_EQ(s.Read(1), 0);
    EXPECT_EQ(s.type, kStatGraphHistogram);
    s.type = kStatGraphBroken;
    EXPECT_EQ(s.Read(2), -1);
    EXPECT_EQ(s.type, kStatGraphScatter);
    EXPECT_EQ(s.Write(2), -1);
    EXPECT_EQ(Data("STATSYS"), b);
    // Too short even for its header: no record at all.
    McsDeleteVar("system", "STATSYS");
    ASSERT_EQ(McsStoreVar("system", "STATSYS", 78, 4, nullptr), 0);
    EXPECT_EQ(s.Read(0), -1);
}

TEST_F(StatSysVarsTest, ResultVariablesByCode) {
    constexpr std::uint16_t kCode = 0xE476;
    BcdReal value{};
    EXPECT_FALSE(StatReadResultVar(kCode, value));
    EXPECT_EQ(BcdGetErrorCode(value), 14);
    ASSERT_TRUE(StatWriteResultVar(kCode, Num("12")));
    std::uint8_t type = 0;
    ASSERT_TRUE(StatResultVarExists(kCode, &type));
    EXPECT_EQ(type, 1);
    EXPECT_TRUE(Exists("system", "\xE4\x76"));
    ASSERT_TRUE(StatWriteResultVar(kCode, Num("13")));
    ASSERT_TRUE(StatReadResultVar(kCode, value));
    EXPECT_DOUBLE_EQ(ToDouble(value), 13);

    // A one-byte code names a one-byte variable.
    ASSERT_TRUE(StatWriteResultVar('r', Num("1")));
    EXPECT_TRUE(Exists("system", "r"));

    // A list of that name is neither read nor overwritten as a result.
    MakeList("\xE4\x77", {R("4"), R("5")}, "system");
    EXPECT_FALSE(StatReadResultVar(0xE477, value));
    EXPECT_EQ(BcdGetErrorCode(value), 32);
    EXPECT_FALSE(StatWriteResultVar(0xE477, Num("1")));
    EXPECT_EQ(StatResultListLength(0xE477), 2);
    EXPECT_EQ(StatResultListLength(kCode), 0);
    ASSERT_TRUE(StatReadResultListElement(0xE477, 2, value));
    EXPECT_DOUBLE_EQ(ToDouble(value), 5);
    EXPECT_FALSE(StatReadResultListElement(0xE477, 3, value));

    EXPECT_EQ(StatDeleteResultVar(kCode), 0);
    EXPECT_FALSE(StatResultVarExists(kCode, &type));
}

TEST_F(StatSysVarsTest, StoringAnErrorValueOnlyDeletes) {
    constexpr std::uint16_t kCode = 0xE480;
    ASSERT_TRUE(StatWriteResultVar(kCode, Num("1")));
    BcdReal error{};
    BcdMakeError(53, error);
    EXPECT_EQ(StatStoreResultValue(kCode, error), 53);
    EXPECT_FALSE(StatResultVarExists(kCode, nullptr));
    EXPECT_EQ(StatStoreResultValue(kCode, Num("2.5")), 0);
    BcdReal value{};
    ASSERT_TRUE(StatReadResultVar(kCode, value));
    EXPECT_DOUBLE_EQ(ToDouble(value), 2.5);
    // A list of the name is replaced by the real.
    MakeList("\xE4\x81", {R("4")}, "system");
    EXPECT_EQ(StatStoreResultValue(0xE481, Num("3")), 0);
    EXPECT_TRUE(StatReadResultVar(0xE481, value));
}

}  // namespace
}  // namespace tl::test
