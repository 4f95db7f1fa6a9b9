// The arithmetic entries against a table made independently with Python's
// decimal module (tools/gen_sh_arith_cases.py): every result is finished and
// packed as the core does, then compared digit for digit.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "numbers/sh_arith.h"
#include "numbers/sh_convert.h"
#include "numbers/sh_round.h"
#include "support/bcd_build.h"

namespace tl {
namespace {

std::string Compute(const std::string& op, const BcdReal& a, const BcdReal& b) {
    BcdWork x, y;
    ShUnpack(&a, &x);
    ShUnpack(&b, &y);
    if (op == "add")
        ShAdd(&x, &y);
    else if (op == "sub")
        ShSub(&x, &y);
    else if (op == "mul")
        ShMul(&x, &y);
    else if (op == "div")
        ShDiv(&x, &y);
    else if (op == "sqrt")
        ShSqrt(&x);
    else
        return "unknown op " + op;
    ShFinish(&x);
    BcdReal r;
    ShPack(&x, &r);
    return test::Describe(r);
}

TEST(ShArithTable, AgreesWithDecimalModel) {
    std::ifstream in(TL_TEST_DATA_DIR "/sh_arith_cases.txt");
    ASSERT_TRUE(in) << "missing tests/data/sh_arith_cases.txt";
    std::string line;
    int cases = 0, failures = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string op, a, b, want;
        ASSERT_TRUE(fields >> op >> a >> b >> want) << line;
        ++cases;
        std::string got =
            Compute(op, test::ParseReal(a), b == "-" ? BcdReal{} : test::ParseReal(b));
        if (got != want && ++failures <= 20) ADD_FAILURE() << line << "\n  got " << got;
    }
    EXPECT_EQ(failures, 0);
    EXPECT_GE(cases, 5000);
}

}  // namespace
}  // namespace tl
