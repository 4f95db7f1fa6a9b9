#include <gtest/gtest.h>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/solve/cas_int16.h"
#include "algebra/solve/cas_solve_register.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using CasInt16Test = test::KernelTest;

// The value converted, or the code raised (as 100000 + code).
int Convert(const char* text, int (*convert)(const ExprNode*)) {
    ExprNode* n = Build(text);
    int value = 0;
    const int code = CasTry([&] { value = convert(n); });
    CasFreeTree(n);
    return code ? 100000 + code : value;
}

TEST_F(CasInt16Test, IntegralValuesInRangeConvertAndOthersRaiseTheirCode) {
    struct Case {
        const char* in;
        int domain;
        int memory;
    };
    const Case cases[] = {
        {"7", 7, 7},
        {"7.0", 7, 7},
        {"-32768", -32768, -32768},
        {"32767", 32767, 32767},
        {"-7.0", -7, -7},
        {"0", 0, 0},
        {"32768", 100016, 100004},
        {"-32769", 100016, 100004},
        {"100000000000000000000", 100016, 100004},
        {"7.5", 100016, 100004},
        {"1.0E40", 100016, 100004},
        {"rat(1,2)", 100016, 100004},
        {"x", 100016, 100004},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Convert(c.in, CasNodeToInt16Domain), c.domain) << c.in;
        EXPECT_EQ(Convert(c.in, CasNodeToInt16Memory), c.memory) << c.in;
    }
}

TEST_F(CasInt16Test, RegistrationReplacesTheKernelDefault) {
    auto viaServices = [](const ExprNode* n) { return CasGetServices().solve.nodeToInt16Domain(n); };
    EXPECT_EQ(Convert("7", viaServices), 100016);
    CasSolveRegister();
    EXPECT_EQ(Convert("7", viaServices), 7);
    EXPECT_EQ(Convert("32768", viaServices), 100016);
    auto overflow = [](const ExprNode* n) { return CasGetServices().solve.nodeToInt16Overflow(n); };
    EXPECT_EQ(Convert("7", overflow), 7);
    EXPECT_EQ(Convert("32768", overflow), 100015);
}

}  // namespace
}  // namespace tl
