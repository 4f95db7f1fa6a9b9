// The text-services fixture with the 16-bit conversion of the equation
// library in place (iFunc and finCalc codes go through it), and a helper that
// writes a tree and checks that the measured length is the written one.
#pragma once

#include <string>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_output.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/solve/cas_int16.h"
#include "algebra/text/cas_tree_text.h"
#include "text_fixture.h"

namespace tl::test {

class TreeTextTest : public TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        CasSetSolveServices({.nodeToInt16Overflow = [](const ExprNode* n) -> int {
            return CasNodeToInt16(n, kCasOverflow);
        }});
    }

    // The tree's text; a failure when CasTextLength differs from it.
    std::string Text(ExprNode* tree) {
        const std::int32_t measured = CasTextLength(tree);
        char* end = CasNodeText(tree, buffer_);
        const std::string text(buffer_, end);
        EXPECT_EQ(measured, static_cast<std::int32_t>(text.size())) << Notation(text);
        EXPECT_EQ(CasOutCount(), 0);
        return text;
    }

    // The code a call raises, 0 when it returns.
    template <typename Work>
    static int Raised(Work&& work) {
        return CasWithErrorLevel(std::forward<Work>(work));
    }

    char buffer_[kTxtLineBytes + 16] = {};
};

}  // namespace tl::test
