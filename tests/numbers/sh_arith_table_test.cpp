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

BcdReal Parse(const std::string& s) {
    BcdReal r{};
    if (s == "+inf" || s == "-inf") {
        r.b[0] = kBcdKindInfinity << 4;
        r.exp = s[0] == '-' ? kBcdExpNegInf : kBcdExpPosInf;
        return r;
    }
    if (s == "Undefined") {
        r.b[0] = kBcdKindUndefined << 4;
        return r;
    }
    if (s == "0") return r;
    bool neg = s[0] == '-';
    std::size_t mark = s.find('E');
    return test::Real(neg, s.substr(neg ? 1 : 0, mark - (neg ? 1 : 0)), std::stoi(s.substr(mark + 1)));
}

std::string Compute(const std::string& op, const BcdReal& a, const BcdReal& b) {
    BcdWork x, y;
    ShUnpack(&a, &x);
    ShUnpack(&b, &y);
    if (op == "add") ShAdd(&x, &y);
    else if (op == "sub") ShSub(&x, &y);
    else if (op == "mul") ShMul(&x, &y);
    else if (op == "div") ShDiv(&x, &y);
    else if (op == "sqrt") ShSqrt(&x);
    else return "unknown op " + op;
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
        std::string got = Compute(op, Parse(a), b == "-" ? BcdReal{} : Parse(b));
        if (got != want && ++failures <= 20) ADD_FAILURE() << line << "\n  got " << got;
    }
    EXPECT_EQ(failures, 0);
    EXPECT_GE(cases, 5000);
}

}  // namespace
}  // namespace tl
