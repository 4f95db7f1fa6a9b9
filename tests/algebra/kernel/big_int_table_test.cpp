// Big-integer arithmetic, gcds and text against a table made with Python's
// integers and math.gcd (tools/gen_big_int_cases.py). Operands are built
// byte by byte, so each row checks one operation alone; every result record
// must also be normalised, and the operations must free what they consume.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/kernel/big_gcd.h"
#include "algebra/kernel/big_int_arith.h"
#include "algebra/kernel/big_int_power.h"
#include "algebra/kernel/big_int_text.h"
#include "algebra/kernel/cas_memory.h"
#include "big_int_support.h"
#include "heap_walk.h"
#include "support/kernel_fixture.h"

namespace tl {
namespace {

using test::BigFromHex;
using test::Hex;
using test::Take;

using BigIntTable = test::KernelTest;

// The results of one row, space separated as the table writes them.
std::string Compute(const std::vector<std::string>& f) {
    const std::string& op = f[0];
    if (op == "add") return Take(CasBigAdd(BigFromHex(f[1]), BigFromHex(f[2])));
    if (op == "sub") return Take(CasBigSub(BigFromHex(f[1]), BigFromHex(f[2])));
    if (op == "mul") return Take(CasBigMul(BigFromHex(f[1]), BigFromHex(f[2])));
    if (op == "pow")
        return Take(CasBigPowByte(BigFromHex(f[1]), static_cast<std::uint8_t>(std::stoi(f[2]))));
    if (op == "gcd") return Take(CasBigGcd(BigFromHex(f[1]), BigFromHex(f[2])));
    if (op == "divmod") {
        BigInt* r = nullptr;
        std::string q = Take(CasBigDivMod(BigFromHex(f[1]), BigFromHex(f[2]), &r));
        return q + " " + Take(r);
    }
    if (op == "extgcd") {
        BigInt* x = nullptr;
        BigInt* y = nullptr;
        std::string g = Take(CasBigExtGcd(BigFromHex(f[1]), BigFromHex(f[2]), &x, &y));
        return g + " " + Take(x) + " " + Take(y);
    }
    if (op == "text") {
        BigInt* value = BigFromHex(f[1]);
        std::string read = Take(CasBigFromText(f[2].c_str()));
        std::string written = test::Decimal(value);
        const int count = CasBigDigitCount(value);
        CasBigFree(value);
        if (count != static_cast<int>(written.size()))
            return "digit count " + std::to_string(count);
        // The table's value carries the sign; the text read has none.
        return (f[1][0] == '-' ? "-" : "") + read + " " + f[2] + " " + written;
    }
    return "unknown op";
}

TEST_F(BigIntTable, AgreesWithPythonIntegers) {
    std::ifstream in(TL_TEST_DATA_DIR "/big_int_cases.txt");
    ASSERT_TRUE(in) << "missing tests/data/big_int_cases.txt";
    CasMemoryReset();
    const int liveBefore = test::LiveKernelBlocks();
    std::string line;
    int cases = 0, failures = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::vector<std::string> f;
        for (std::string word; fields >> word;) f.push_back(word);
        ASSERT_GE(f.size(), 4u) << line;
        ++cases;
        std::string want;
        for (std::size_t i = 3; i < f.size(); ++i) want += (i > 3 ? " " : "") + f[i];
        if (f[0] == "text") want = f[1] + " " + f[2] + " " + f[3];
        const std::string got = Compute(f);
        if (got != want && ++failures <= 20)
            ADD_FAILURE() << line.substr(0, 300) << "\n  got " << got.substr(0, 300);
    }
    EXPECT_EQ(failures, 0);
    EXPECT_GE(cases, 5000);
    EXPECT_EQ(test::LiveKernelBlocks(), liveBefore) << "records leaked or freed twice";
    EXPECT_EQ(test::HeapWalkProblem(CasGlobals().heap), "");
}

}  // namespace
}  // namespace tl
