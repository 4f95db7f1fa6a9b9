// Stored variables put into a tree by value, read from main memory through
// the text library's stored-expression services.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_names.h"
#include "algebra/kernel/kernel_usage.h"
#include "algebra/solve/cas_substitute.h"
#include "algebra/text/txt_text_var.h"
#include "base/mcs_store.h"
#include "display_fixture.h"
#include "program_var_fixture.h"

namespace tl {
namespace {

using test::Build;
using test::Write;

class SubstituteTextTest : public test::DisplayTest {
protected:
    // Stores the tree as written, unevaluated.
    static void Store(const std::string& name, const char* tree) {
        ExprNode* n = Build(name);
        ASSERT_EQ(CasStoreTreeVar(Build(tree), n), 0) << name;
        CasFreeTree(n);
    }

    static std::string Substituted(const char* tree) { return Step(CasSubstituteVariables, tree); }
};

TEST_F(SubstituteTextTest, StoredValuesGoInUnevaluatedAndNestedValuesFollow) {
    Store("a", "2");
    Store("b", "plus(a,1)");
    Store("lst", "list(a,b)");
    EXPECT_EQ(Substituted("times(b,x)"), "times(plus(2,1),x)");
    EXPECT_EQ(Substituted("lst"), "list(2,plus(2,1))");
    EXPECT_EQ(Substituted("plus(x,y)"), "plus(x,y)") << "names without values stay";
    EXPECT_EQ(
        Step([](ExprNode* t) { return CasEvaluate(CasSubstituteVariables(t)); }, "times(b,x)"),
        "times(3,x)");

    // A command's own variable is not the stored one, inside that command.
    Store("t", "3");
    EXPECT_EQ(Substituted("plus(t,integral(pow(t,a),t))"), "plus(3,integral(pow(t,2),t))");
    EXPECT_EQ(Substituted("solve(eq(plus(t,b),0),list(t,x))"),
              "solve(eq(plus(t,plus(2,1)),0),list(t,x))");

    // A bound name (a parameter, a local variable) is not replaced.
    ASSERT_EQ(CasBindName("a"), 0);
    EXPECT_EQ(Substituted("times(b,x)"), "times(plus(a,1),x)");
}

TEST_F(SubstituteTextTest, ValuesThatReferToEachOtherEnd) {
    Store("p", "plus(q,1)");
    Store("q", "plus(p,1)");
    Store("r", "times(r,2)");
    const auto before = test::CurrentKernelUsage();
    EXPECT_EQ(Substituted("p"), "plus(plus(p,1),1)");
    EXPECT_EQ(Substituted("list(q,r)"), "list(plus(plus(q,1),1),times(r,2))");
    EXPECT_EQ(test::CurrentKernelUsage(), before);

    // An acyclic chain deeper than the limit stops there, as a name.
    for (int i = 0; i < kCasSubstituteDepth + 4; ++i)
        Store("v" + std::to_string(i), ("v" + std::to_string(i + 1)).c_str());
    EXPECT_EQ(Substituted("v0"), "v" + std::to_string(kCasSubstituteDepth));
    const int last = kCasSubstituteDepth + 4;
    EXPECT_EQ(Substituted(("v" + std::to_string(last - 3)).c_str()), "v" + std::to_string(last))
        << "a shorter chain reaches its end";
}

TEST_F(SubstituteTextTest, CallsOfUserFunctionsExpandInAssistantModeOnly) {
    const std::string area = std::string("x") + '\0' + "x^2+1" + '\0';
    const std::string bytes =
        test::PadToWords(test::Le32(0) + test::Le32(static_cast<std::uint32_t>(area.size())) +
                         test::Le32(kTxtStoredDefinition) + test::Le32(0) + area);
    ASSERT_EQ(
        McsStoreVar("main", "f", kTxtFunctionVarType, static_cast<std::uint32_t>(bytes.size()),
                    reinterpret_cast<const std::uint8_t*>(bytes.data())),
        0);
    Store("a", "2");
    ASSERT_NE(CasTextBufferOpen(), 0);  // the body is parsed from there
    EXPECT_EQ(Substituted("call(f,list(a))"), "call(f,list(2))") << "callee never replaced";
    CasAllowAssistant();
    CasSetAssistantMode(1);
    EXPECT_EQ(Substituted("plus(call(f,list(a)),1)"), "plus(5,1)");
    EXPECT_EQ(CasGetAssistantMode(), 1);
}

}  // namespace
}  // namespace tl
