// The random generator, its system variables and rand/randList, checked
// against the decimal model of tools/gen_random_cases.py.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/matrix/stat_random.h"
#include "base/headless_host.h"
#include "base/host_services.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "matrix_fixture.h"
#include "numbers/bcd_real.h"
#include "numbers/os_real_bytes.h"
#include "support/bcd_build.h"

namespace tl::test {
namespace {

class RandomTest : public MatrixTest {
protected:
    static BcdReal ReadState() {
        char name[3];
        OsCodeName(kStatStateVarCode, name);
        std::uint8_t bytes[kOsRealBytes];
        EXPECT_EQ(OsReadSystemNumber(name, bytes), 0);
        return OsRealFromBytes(bytes);
    }
    static void StoreCode(std::uint16_t code, const BcdReal& value) {
        char name[3];
        OsCodeName(code, name);
        std::uint8_t bytes[kOsRealBytes];
        OsRealToBytes(value, bytes);
        ASSERT_EQ(OsStoreSystemNumber(name, bytes), 0);
    }
    static std::string Draw() {
        BcdReal r{};
        const int code = StatReadRandomSeed(r);
        return code ? "code " + std::to_string(code) : Describe(r);
    }
};

TEST_F(RandomTest, SeedOneStartsFromTheMaskedSeedAndDrawsTwice) {
    ASSERT_EQ(StatRandomSeedSet(Int(1)), 0);
    EXPECT_EQ(Describe(ReadState()), "-1.00000000000000E0");
    BcdReal state = Int(-1), out{};
    ASSERT_EQ(StatRandomStep(Int(1), state, out), 0);
    EXPECT_EQ(Describe(out), "2.42586125267011E-1");  // 520949737 / (2^31 - 1)
    EXPECT_EQ(state, out);

    EXPECT_EQ(Draw(), "1.45007362600000E-1");
    EXPECT_EQ(Describe(ReadState()), "1.45007362656764E-1");
    const std::string second = Draw();
    ASSERT_EQ(StatRandomSeedSet(Int(1)), 0);
    EXPECT_EQ(Draw(), "1.45007362600000E-1");
    EXPECT_EQ(Draw(), second);
}

TEST_F(RandomTest, EverySeedFollowsTheDecimalModel) {
    std::ifstream in(TL_TEST_DATA_DIR "/random_cases.txt");
    ASSERT_TRUE(in) << "tests/data/random_cases.txt";
    std::string line;
    int checked = 0, lastSeed = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int seed = 0, draw = 0;
        std::string value, state;
        fields >> seed >> draw >> value >> state;
        if (draw == 0) {
            BcdReal s = Int(-1), out{};
            ASSERT_EQ(StatRandomStep(Int(seed), s, out), 0);
            EXPECT_EQ(Describe(out), state) << "first step of seed " << seed;
            continue;
        }
        if (seed != lastSeed) ASSERT_EQ(StatRandomSeedSet(Int(seed)), 0);
        lastSeed = seed;
        EXPECT_EQ(Draw(), value) << line;
        EXPECT_EQ(Describe(ReadState()), state) << line;
        ++checked;
    }
    EXPECT_EQ(checked, 72);
}

TEST_F(RandomTest, SeedValuesOutsideZeroToNineAreRefused) {
    ASSERT_EQ(StatRandomSeedSet(Int(3)), 0);
    for (const BcdReal& bad :
         {Int(10), Int(-1), ParseReal("1.5E0"), PosInf(), Undef(), ErrorValue(16)})
        EXPECT_EQ(StatRandomSeedSet(bad), kStatRandomBadValue) << Describe(bad);
    EXPECT_EQ(CasSetRandomSeed(Int(9)), 0);
    EXPECT_EQ(Describe(ReadState()), "-1.00000000000000E0");
}

TEST_F(RandomTest, IntegerStatesAreMaskedAndNegativeStartsRefused) {
    // An integer state goes through the mask like a seed does.
    BcdReal state = Int(1), out{};
    ASSERT_EQ(StatRandomStep(Int(5), state, out), 0);
    EXPECT_EQ(Describe(out), "2.42586125267011E-1");
    // -2 XOR the mask is negative on the 32-bit view.
    state = Int(-2);
    EXPECT_EQ(StatRandomStep(Int(5), state, out), kStatRandomBadValue);
    state = Int(5000000000);
    EXPECT_EQ(StatRandomStep(Int(5), state, out), kStatRandomRange);
    // Seed 0 stops the walk at 0.
    state = ParseReal("5E-1");
    ASSERT_EQ(StatRandomStep(Int(0), state, out), 0);
    EXPECT_EQ(Describe(out), "0");
    EXPECT_EQ(Describe(state), "0");
}

TEST_F(RandomTest, ThirtyTwoBitViews) {
    std::uint8_t bits[32];
    ASSERT_EQ(StatRandomToBits(Int(-1), bits), 0);
    for (std::uint8_t b : bits) EXPECT_EQ(b, 1);
    ASSERT_EQ(StatRandomToBits(Int(5), bits), 0);
    EXPECT_EQ(bits[31], 1);
    EXPECT_EQ(bits[30], 0);
    EXPECT_EQ(bits[29], 1);
    for (long long v : {0LL, 1LL, -1LL, 2147483647LL, -2147483648LL, 123459876LL}) {
        BcdReal back{};
        ASSERT_EQ(StatRandomToBits(Int(v), bits), 0) << v;
        StatRandomFromBits(bits, back);
        EXPECT_EQ(Describe(back), Describe(Int(v)));
    }
    EXPECT_EQ(StatRandomToBits(Int(2147483648LL), bits), kStatRandomRange);
    EXPECT_EQ(StatRandomToBits(Int(-2147483649LL), bits), kStatRandomRange);
    EXPECT_EQ(StatRandomToBits(PosInf(), bits), kStatRandomRange);
    BcdReal a = Int(1);
    ASSERT_EQ(StatRandomXor32(a, Int(123459876)), 0);
    EXPECT_EQ(Describe(a), Describe(Int(123459877)));
}

TEST_F(RandomTest, TimeBasedDrawsFollowTheInjectedClock) {
    ASSERT_EQ(StatRandomSeedSet(Int(0)), 0);
    StatClockTime now{17, 42, 9, 23};
    StatSetRandomClock([&now] { return now; });
    std::set<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        const std::string value = Draw();
        ASSERT_NE(value.rfind("code", 0), 0u) << value;
        EXPECT_NE(value.find("E-"), std::string::npos) << value;  // a fraction below 1
        EXPECT_NE(value[0], '0') << value;
        seen.insert(value);
        now.second = static_cast<std::uint8_t>(now.second + 1);
    }
    EXPECT_EQ(seen.size(), 5u);
    // The same clock and state give the same draw.
    const BcdReal before = ReadState();
    const std::string once = Draw();
    StoreCode(kStatStateVarCode, before);
    EXPECT_EQ(Draw(), once);
    // A fresh memory has no generator variables: time-based from the start.
    char seed[3], state[3];
    OsCodeName(kStatSeedVarCode, seed);
    OsCodeName(kStatStateVarCode, state);
    McsDeleteVar("system", seed);
    McsDeleteVar("system", state);
    EXPECT_NE(Draw().rfind("code", 0), 0u);
}

// Without an injected clock a time-based draw reads the installed host's wall
// clock, not the system's: the same fields injected give the same draw.
TEST_F(RandomTest, TimeBasedDrawsReadTheHostsClockWhenNoneIsInjected) {
    ASSERT_EQ(StatRandomSeedSet(Int(0)), 0);
    HeadlessHost host;
    host.SetClock((9 * 3600 + 42 * 60 + 17) * 1000);  // 09:42:17 on day 1
    HostSetCurrent(&host);
    const BcdReal before = ReadState();
    const std::string fromHost = Draw();
    HostResetCurrent();
    StoreCode(kStatStateVarCode, before);
    StatSetRandomClock([] { return StatClockTime{17, 42, 9, 1}; });
    EXPECT_EQ(Draw(), fromHost);
    StoreCode(kStatStateVarCode, before);
    StatSetRandomClock([] { return StatClockTime{18, 42, 9, 1}; });
    EXPECT_NE(Draw(), fromHost);
}

TEST_F(RandomTest, AnErrorSeedIsHandedBack) {
    StoreCode(kStatSeedVarCode, ErrorValue(16));
    EXPECT_EQ(Draw(), "code 16");
    BcdReal out{};
    CasGetServices().matrix.readRandomSeed(&out);
    EXPECT_EQ(Describe(out), "error 16");
}

TEST_F(RandomTest, NameSequence) {
    EXPECT_EQ(CasRandom15Next(), 17756);
    const int second = CasRandomStep();
    EXPECT_EQ(second, (17756 * 15987) & 0x7FFF);
    StatResetRandomState();
    EXPECT_EQ(CasRandom15Next(), 17756);
}

TEST_F(RandomTest, RandDrawsDecimalsFractionsAndIntegers) {
    ASSERT_EQ(StatRandomSeedSet(Int(1)), 0);
    CasSetDecimalMode(1);
    ExpectEval("rand()", "0.1450073626");
    CasSetDecimalMode(0);
    ASSERT_EQ(StatRandomSeedSet(Int(1)), 0);
    ExpectEval("rand()", "725036813/5000000000");
    // floor(0.1450073626 x 6) + 1 = 1, then floor(0.1387441722 x 6) + 1.
    ASSERT_EQ(StatRandomSeedSet(Int(1)), 0);
    ExpectEval("rand(1,6)", "1");
    ExpectEval("rand(1,6)", "1");
    ExpectEval("rand(-10,10)", "8");
    ExpectEval("rand(-9999999999,0)", "-4016745453");
    ExpectTable({
        {"rand(1,1)", "ERROR:Domain"},
        {"rand(3,2)", "ERROR:Domain"},
        {"rand(1.5,3)", "ERROR:Domain"},
        {"rand(0,10^10)", "ERROR:Domain"},
        {"rand(x,3)", "ERROR:Domain"},
        {"rand({1},3)", "ERROR:Wrong Argument Type"},
        {"rand(1,x=3)", "ERROR:Wrong Argument Type"},
        {"rand(\"a\",3)", "ERROR:Wrong Argument Type"},
        {"rand(true,3)", "ERROR:Invalid Syntax"},
        {"rand(x,{3})", "ERROR:Wrong Argument Type"},
        {"rand({1},true)", "ERROR:Invalid Syntax"},
    });
}

TEST_F(RandomTest, RandListDrawsInTurn) {
    ASSERT_EQ(StatRandomSeedSet(Int(1)), 0);
    CasSetDecimalMode(1);
    ExpectEval("randList(2)", "{0.1450073626,0.1387441722}");
    CasSetDecimalMode(0);
    ASSERT_EQ(StatRandomSeedSet(Int(1)), 0);
    ExpectEval("randList(3,1,6)", "{1,1,6}");
    ExpectTable({
        {"randList(0)", "ERROR:Domain"},
        {"randList(-2)", "ERROR:Domain"},
        {"randList(2.5)", "ERROR:Domain"},
        {"randList({2})", "ERROR:Wrong Argument Type"},
        {"randList(2,5,1)", "ERROR:Domain"},
    });
    // A count beyond 16 bits is raised, not returned.
    ExpectEval("randList(40000)", "error 4");
}

}  // namespace
}  // namespace tl::test
