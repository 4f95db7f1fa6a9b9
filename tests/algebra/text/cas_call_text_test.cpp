// Calls of user functions typed as text: the function variable is a stored
// definition in main memory, read through the text library's services.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_call.h"
#include "algebra/text/txt_text_var.h"
#include "base/mcs_store.h"
#include "base/os_var_services.h"
#include "display_fixture.h"
#include "program_var_fixture.h"
#include "support/expect_eval.h"

namespace tl {
namespace {

using test::EvalText;
using test::ExpectEval;

class CallTextTest : public test::DisplayTest {
protected:
    // A function as Define leaves it: a stored definition of the parameter
    // text and the body.
    static void Define(const char* name, const std::string& params, const std::string& body) {
        const std::string area = params + '\0' + body + '\0';
        const std::string bytes =
            test::PadToWords(test::Le32(0) + test::Le32(static_cast<std::uint32_t>(area.size())) +
                             test::Le32(kTxtStoredDefinition) + test::Le32(0) + area);
        ASSERT_EQ(
            McsStoreVar("main", name, kTxtFunctionVarType, static_cast<std::uint32_t>(bytes.size()),
                        reinterpret_cast<const std::uint8_t*>(bytes.data())),
            0);
    }
};

TEST_F(CallTextTest, DefinedFunctionsEvaluateAtTheirArguments) {
    Define("f", "x", "x^2+1");
    ExpectEval("f(3)", "10");
    ExpectEval("f(a+1)", EvalText("(a+1)^2+1"));
    ExpectEval("f(x)", EvalText("x^2+1"));
    ExpectEval("2*f(2)-f(1)", "8");
    ExpectEval("f(1,2)", "ERROR:Incorrect Number of Arguments");
    EXPECT_EQ(OsGetLocalDepth(), 0);
    EXPECT_EQ(CasNameIsBound("f"), 0);

    Define("g", "a,b", "a-2*b");
    ExpectEval("g(b,a)", EvalText("b-2a"));
}

TEST_F(CallTextTest, ARecursiveFunctionKeepsItsInnerCall) {
    Define("r", "n", "n*r(n-1)");
    const std::string shown = EvalText("r(4)");
    EXPECT_NE(shown.find("r(3)"), std::string::npos) << shown;
    EXPECT_EQ(OsGetLocalDepth(), 0);
}

}  // namespace
}  // namespace tl
