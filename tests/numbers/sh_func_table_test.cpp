// The transcendental entries against a table of random arguments computed
// independently with mpmath at 40 digits (tools/gen_sh_func_cases.py). Each
// result is finished and packed as the core does and compared digit for
// digit; results the table marks as rounding ties are skipped and counted.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "numbers/sh_convert.h"
#include "numbers/sh_round.h"
#include "numbers/sh_transcendental.h"
#include "support/bcd_build.h"

namespace tl {
namespace {

std::string Compute(int slot, int unit, const BcdReal& a, const BcdReal& b) {
    BcdWork x, y;
    ShUnpack(&a, &x);
    ShUnpack(&b, &y);
    switch (slot) {
        case 38:
            ShLog10(&x);
            break;
        case 39:
            ShLn(&x);
            break;
        case 40:
            ShLog10OnePlus(&x);
            break;
        case 41:
            ShLnOnePlus(&x);
            break;
        case 42:
            ShPow10(&x);
            break;
        case 43:
            ShPow10MinusOne(&x);
            break;
        case 44:
            ShExp(&x);
            break;
        case 45:
            ShPower(&x, &y);
            break;
        case 46:
            ShRoot(&x, &y);
            break;
        case 47:
            ShSin(&x, unit);
            break;
        case 48:
            ShCos(&x, unit);
            break;
        case 49:
            ShTan(&x, unit);
            break;
        case 50:
            ShAsin(&x);
            break;
        case 51:
            ShAcos(&x);
            break;
        case 52:
            ShAtan(&x);
            break;
        case 53:
            ShSinh(&x);
            break;
        case 54:
            ShCosh(&x);
            break;
        case 55:
            ShTanh(&x);
            break;
        case 56:
            ShAsinh(&x);
            break;
        case 57:
            ShAcosh(&x);
            break;
        case 58:
            ShAtanh(&x);
            break;
        case 59:
            ShSinhSmall(&x);
            break;
        case 60:
            ShTanhSmall(&x);
            break;
        case 61:
            ShAsinhSmall(&x);
            break;
        case 62:
            ShAtanhSmall(&x);
            break;
        default:
            return "unknown slot " + std::to_string(slot);
    }
    ShFinish(&x);
    BcdReal r;
    ShPack(&x, &r);
    return test::Describe(r);
}

TEST(ShFuncTable, AgreesWithMpmathAfterFinishing) {
    std::ifstream in(TL_TEST_DATA_DIR "/sh_func_cases.txt");
    ASSERT_TRUE(in) << "missing tests/data/sh_func_cases.txt";
    std::string line;
    std::map<int, int> cases;
    int ties = 0, failures = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int slot, unit;
        std::string a, b, want, flag;
        ASSERT_TRUE(fields >> slot >> unit >> a >> b >> want >> flag) << line;
        if (flag == "T") {
            ++ties;
            continue;
        }
        ++cases[slot];
        std::string got =
            Compute(slot, unit, test::ParseReal(a), b == "-" ? BcdReal{} : test::ParseReal(b));
        std::string expect = test::Describe(test::ParseReal(want));
        if (got != expect && ++failures <= 30)
            ADD_FAILURE() << line << "\n  got " << got << " want " << expect;
    }
    EXPECT_EQ(failures, 0);
    for (int slot = 38; slot <= 62; ++slot) EXPECT_GE(cases[slot], 1990) << "slot " << slot;
    std::cout << "skipped " << ties << " rounding ties\n";
    RecordProperty("skipped_ties", ties);
}

}  // namespace
}  // namespace tl
