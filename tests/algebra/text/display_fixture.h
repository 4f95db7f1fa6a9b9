// The fixture of the display-form tests: the text fixture with the equation
// library's services registered (relation mirroring, the special-operator
// test), and helpers that run one step on a tree written in the kernel's
// test notation.
#pragma once

#include <string>
#include <string_view>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/solve/cas_solve_register.h"
#include "base/mcs_store.h"
#include "support/tree_text.h"
#include "text_fixture.h"

namespace tl::test {

using StepFn = ExprNode* (*)(ExprNode*);

class DisplayTest : public TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        ASSERT_EQ(McsInit(), 0);  // the setup flags live in main memory
        CasSolveRegister();
    }

    // The step's result in the test notation ("raised N" for a raise).
    static std::string Step(StepFn step, std::string_view notation) {
        std::string out;
        const int raised = CasWithErrorLevel([&] {
            ExprNode* tree = step(Build(notation));
            out = Write(tree);
            CasFreeTree(tree);
        });
        return raised ? "raised " + std::to_string(raised) : out;
    }
};

// A step and a case table: input notation, expected notation.
struct StepCase {
    const char* in;
    const char* out;
};

// The imaginary-unit name in the test notation.
inline constexpr const char* kI = "'\\xEE\\x01'";

// The notation with every "I" standing for the imaginary-unit name.
inline std::string WithI(std::string_view notation) {
    std::string out;
    for (char c : notation) {
        if (c == 'I')
            out += kI;
        else
            out += c;
    }
    return out;
}

}  // namespace tl::test
