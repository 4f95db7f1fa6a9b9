// The fixture of the rewriting tests of the equation library: the kernel at
// program start with this library registered, a main memory for the setup
// flags, real calculation in radians, and helpers that run a step on a tree
// written in the kernel's test notation.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/solve/cas_solve_register.h"
#include "base/mcs_store.h"
#include "numbers/bcd_backend.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl::test {

// step(the evaluated tree), written; "raised N" when a code was raised.
template <typename Step>
std::string RunStep(Step step, std::string_view notation) {
    std::string out;
    const int raised = CasWithErrorLevel([&] {
        ExprNode* tree = step(CasEvaluate(Build(notation)));
        out = Write(tree);
        CasFreeTree(tree);
    });
    return raised ? "raised " + std::to_string(raised) : out;
}

// The tree evaluated and written.
inline std::string Eval(std::string_view notation) {
    return RunStep([](ExprNode* t) { return t; }, notation);
}

class SolveTest : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        ASSERT_EQ(McsInit(), 0);  // the setup flags live in main memory
        CasSolveRegister();
        CasSetComplexCalc(0);
        CasSetAngleMode(kCasAngleRadian);
        BcdSetBackend(1);
    }
};

// A case table of notation in, notation out.
struct Case {
    const char* in;
    const char* out;
};

}  // namespace tl::test
