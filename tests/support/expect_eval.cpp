#include "support/expect_eval.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_result_text.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/text/cas_check_result.h"
#include "algebra/text/cas_display_form.h"
#include "algebra/text/cas_tree_text.h"

namespace tl::test {

namespace {

std::string Eval(std::string_view text, bool inAngleUnit) {
    const CasTextServices& services = CasGetServices().text;
    // The buffer stays open, as in ParseAndWrite; the fixture's reset frees it.
    if (!CasTextBuffer() && CasTextBufferOpen() == 0) return "no text buffer";
    static char written[kCasTextBufferSize + 1];
    std::string result;
    ExprNode* tree = nullptr;
    const int raised = CasWithErrorLevel([&] {
        const std::string source(text);
        int length = 0, position = 0;
        if (const int code =
                services.textToTokens(source.c_str(), CasTextBuffer(), &length, &position)) {
            result = "token error " + std::to_string(code);
            return;
        }
        int status = 0;
        tree = services.parseExpr(&status);
        if (status != 0 || !tree) {
            result = "parse error " + std::to_string(status);
            return;
        }
        if (inAngleUnit) tree = CasTrigArgsToRadian(tree);
        tree = CasEvaluate(tree);
        if (inAngleUnit) tree = CasTrigTreeToAngleUnit(tree);
        std::uint16_t shown = 0;
        tree = CasCheckResult(tree, &shown);
        if (shown != 0) {
            result = CasResultText(written, shown);
            return;
        }
        tree = CasPrepareForOutput(tree, 1);
        const char* end = CasNodeText(tree, written);
        result.assign(written, static_cast<std::size_t>(end - written));
    });
    if (raised != 0)
        result = "error " + std::to_string(raised);
    else
        CasFreeTree(tree);
    return result;
}

}  // namespace

std::string EvalText(std::string_view text) {
    return Eval(text, false);
}

std::string EvalTextInAngleUnit(std::string_view text) {
    return Eval(text, true);
}

void ExpectEval(std::string_view text, std::string_view shown) {
    EXPECT_EQ(EvalText(text), shown) << "text: " << text;
}

}  // namespace tl::test
