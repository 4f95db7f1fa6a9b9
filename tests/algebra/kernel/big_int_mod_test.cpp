// Residues of big integers against a table made with Python's integers and
// pow(a, -1, m) (tools/gen_modular_cases.py); the 16-bit rows of the same
// table are the solve library's.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/kernel/big_int_mod.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_memory.h"
#include "big_int_support.h"
#include "heap_walk.h"
#include "support/kernel_fixture.h"

namespace tl {
namespace {

using test::Big;
using test::BigFromHex;
using test::Take;

using BigIntModTest = test::KernelTest;

// The result of one row as the table writes it; empty for rows of others.
std::string Compute(const std::vector<std::string>& f) {
    const std::string& op = f[0];
    auto b = [&](int i) { return BigFromHex(f[i]); };
    if (op == "modp") return Take(CasBigModP(b(1), b(2)));
    if (op == "submodp") return Take(CasBigSubModP(b(1), b(2), b(3)));
    if (op == "addmodp") return Take(CasAddModPBig(b(1), b(2), b(3)));
    if (op == "mulmodp") return Take(CasBigMulModP(b(1), b(2), b(3)));
    if (op == "sym") return Take(CasBigSymmetricMod(b(1), b(2)));
    if (op == "inv") {
        BigInt* a = b(1);
        BigInt* m = b(2);
        BigInt* r = nullptr;
        if (const int code = CasTry([&] { r = CasBigInverseModP(a, m); }))
            return "ERR" + std::to_string(code);
        return Take(r);
    }
    return "";
}

TEST_F(BigIntModTest, AgreesWithPythonIntegers) {
    std::ifstream in(TL_TEST_DATA_DIR "/modular_cases.txt");
    ASSERT_TRUE(in) << "missing tests/data/modular_cases.txt";
    CasMemoryReset();
    const int liveBefore = test::LiveKernelBlocks();
    std::string line;
    int cases = 0, failures = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::vector<std::string> f;
        for (std::string word; fields >> word;) f.push_back(word);
        const std::string got = Compute(f);
        if (got.empty()) continue;
        ++cases;
        if (got != f.back() && ++failures <= 20)
            ADD_FAILURE() << line.substr(0, 300) << "\n  got " << got.substr(0, 300);
    }
    EXPECT_EQ(failures, 0);
    EXPECT_GE(cases, 1500);
    // Non-invertible rows raise after freeing what they hold.
    EXPECT_EQ(test::LiveKernelBlocks(), liveBefore);
    EXPECT_EQ(test::HeapWalkProblem(CasGlobals().heap), "");
}

TEST_F(BigIntModTest, SmallCasesAndTheSharedInverse) {
    EXPECT_EQ(Take(CasBigInverseModP(Big(-3), Big(7))), "2");
    EXPECT_EQ(Take(CasBigInverseModP(Big(0), Big(7))), "0");
    EXPECT_EQ(Take(CasBigInvModP(Big(3), Big(7))), "5");
    EXPECT_EQ(Take(CasBigModP(Big(-7), Big(3))), "2");
    EXPECT_EQ(Take(CasBigModP(Big(7), Big(-3))), "1");
    EXPECT_EQ(Take(CasBigSymmetricMod(Big(6), Big(7))), "-1");
    EXPECT_EQ(Take(CasBigSymmetricMod(Big(3), Big(7))), "3");
    EXPECT_EQ(Take(CasBigSymmetricMod(Big(4), Big(7))), "-3");
    EXPECT_EQ(Take(CasBigSymmetricMod(Big(2), Big(4))), "2");
    // 6 has no inverse modulo 9: the gcd identity's coefficient is no answer.
    BigInt* r = nullptr;
    EXPECT_EQ(CasTry([&] { r = CasBigInverseModP(Big(6), Big(9)); }), 16);
    EXPECT_EQ(r, nullptr);
}

}  // namespace
}  // namespace tl
