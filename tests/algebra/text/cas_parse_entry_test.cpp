// The parse entry points: the checks and rewrites around a parse, the modes'
// switches, and variables resolved while parsing.
#include <cstring>
#include <vector>

#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/text/cas_parse_hooks.h"
#include "algebra/text/txt_stored_expr.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "parse_fixture.h"
#include "support/bcd_build.h"

namespace tl::test {
namespace {

class ParseEntryTest : public ParseTest {
protected:
    void SetUp() override {
        ParseTest::SetUp();
        ASSERT_EQ(McsInit(), 0);
    }
    // Stores `tree` (test notation) as a stored-expression variable.
    static void StoreExpr(const char* folder, const char* name, const char* tree) {
        ASSERT_EQ(CasWithErrorLevel([&] {
                      ExprNode* t = Build(tree);
                      std::vector<std::uint8_t> block((CasStoredSize(t) + 3) / 4 * 4, 0);
                      ASSERT_NE(CasWriteStoredExpr(&t, block.data(), block.size()), nullptr);
                      CasFreeTree(t);
                      int index = 0;
                      McsCreateFolder(folder, &index);
                      ASSERT_EQ(McsStoreVar(folder, name, 18, static_cast<std::uint32_t>(block.size()),
                                            block.data()),
                                0);
                  }),
                  0);
    }
};

TEST_F(ParseEntryTest, ReservedFormsAreRefused) {
    for (const char* text : {"{E0AB}(x)", "{E0B0}(1,2)", "Identity", "{E40A}", "1+{E0AB}(x)"}) {
        const ParseOutcome out = Run(0, text, CasParseExpr);
        EXPECT_EQ(out.code, 35) << text;
        EXPECT_EQ(out.position, 0) << text;
        EXPECT_EQ(out.tree, "null") << text;
    }
    EXPECT_EQ(Run(0, "{E0B1}", CasParseExpr).code, 0);  // the code alone is a name
}

TEST_F(ParseEntryTest, ComplexFormsUnwrapBelowTheTopInEvaluation) {
    CasSetComplexMode(2);
    EXPECT_EQ(Typed(0, "compToPol(compToPol(1+2))", CasParseExpr).tree, "compToPol(plus(1,2))");
    EXPECT_EQ(Typed(0, "{compToTrig(compToPol(3))}", CasParseExpr).tree, "list(3)");
    EXPECT_EQ(Typed(1, "compToPol(compToPol(1+2))", CasParseStructure).tree,
              "compToPol(compToPol(plus(1,2)))");
}

TEST_F(ParseEntryTest, SingleRowsBecomeMatrices) {
    EXPECT_EQ(Typed(0, "[1,2,3]").tree, "mat(mat(1,2,3))");
    EXPECT_EQ(Typed(0, "[[1,2][3,4]]").tree, "mat(mat(1,2),mat(3,4))");
    EXPECT_EQ(Typed(0, "{[1,2],x}").tree, "list(mat(mat(1,2)),x)");
}

TEST_F(ParseEntryTest, EscapedQuotesComeOutPlain) {
    for (int mode : {0, 1})
        EXPECT_EQ(Run(mode, "\"a\\\"b\"", mode ? CasParseStructure : CasParseExpr).tree,
                  "\"a\\\"b\"")
            << mode;
}

TEST_F(ParseEntryTest, ComplexNumbersInRealMode) {
    CasSetComplexMode(1);
    EXPECT_EQ(Run(0, "1+2*{E405}", CasParseExpr).tree, "err(17)");
    EXPECT_EQ(Typed(0, "1+2\xEE\x01", CasParseExpr).tree, "err(17)");  // as typed
    EXPECT_FALSE(CasComplexCalc());
    EXPECT_TRUE(CasGetVarsReal());
    EXPECT_EQ(Run(0, "1+2", CasParseExpr).tree, "plus(1,2)");
    CasSetComplexMode(2);
    EXPECT_EQ(Run(0, "1+2*{E405}", CasParseExpr).tree, "plus(1,times(2,cplx(0,1)))");
    EXPECT_EQ(Typed(0, "1+2\xEE\x01", CasParseExpr).tree, "plus(1,times(2,cplx(0,1)))");
    EXPECT_TRUE(CasComplexCalc());
}

TEST_F(ParseEntryTest, InputForms) {
    CasSetComplexMode(1);
    const ParseOutcome bad = Run(0, "1+", CasParseInput);
    EXPECT_EQ(bad.tree, "err(2)");
    EXPECT_EQ(bad.code, 2);
    EXPECT_EQ(Run(0, "x-y", CasParseInput).tree, "plus(x,times(-1,y))");
    CasAllowAssistant();
    CasSetAssistantMode(1);
    EXPECT_EQ(Run(0, "x-y", CasParseInput).tree, "minus(x,y)");
    CasSetAssistantMode(0);
    // The real form raises a reported code and marks what may be complex.
    EXPECT_EQ(Run(0, "1+", CasParseInputReal).raised, 2);
    EXPECT_EQ(Run(0, "(-2)^(1/2)", CasParseInputReal).tree, "err(17)");
    EXPECT_EQ(Run(0, "x^2", CasParseInputReal).tree, "pow(x,2)");
}

TEST_F(ParseEntryTest, QualifiedNamesReadTheVariableNow) {
    StoreExpr("work", "v", "plus(a,1)");
    StoreExpr("work", "s", "\"v\"");
    StoreExpr("work", "t", "\"work\\\\v\"");
    StoreExpr("work", "n", "3");
    EXPECT_EQ(Tree(0, "work\\v*2"), "times(plus(a,1),2)");
    EXPECT_EQ(Tree(0, "work\\v[2]"), "element(plus(a,1),2)");
    EXPECT_EQ(Tree(2, "work\\v"), "\"work\\\\v\"");
    EXPECT_EQ(Tree(0, "work\\f(1)"), "call(\"work\\\\f\",list(1))");
    EXPECT_EQ(Tree(0, "#work\\t"), "plus(a,1)");
    EXPECT_EQ(Tree(0, "#work\\n"), "err(32)");
    EXPECT_EQ(Tree(2, "#s"), "\"#s\"");
    // A variable of another type is read through its expression form; one
    // without such a form raises the kernel's code.
    const BcdReal r = Real(false, "25", 0);
    std::uint8_t real[12];
    std::memcpy(real, r.b, 10);
    real[10] = static_cast<std::uint8_t>(r.exp);
    real[11] = static_cast<std::uint8_t>(r.exp >> 8);
    ASSERT_EQ(McsStoreVar("work", "r", 1, 12, real), 0);
    EXPECT_EQ(Tree(0, "work\\r*2"), "times(2.5,2)");
    const std::uint8_t body[4] = {};
    ASSERT_EQ(McsStoreVar("work", "p", 71, 4, body), 0);
    EXPECT_EQ(Run(0, "work\\p").raised, 8);
    // Missing variables raise 65 while parsing.
    EXPECT_EQ(Run(0, "work\\w").raised, 65);
    EXPECT_EQ(Run(0, "nofolder\\v").raised, 65);
    EXPECT_EQ(Run(0, "#work\\w").raised, 65);
    // A folder of more than 8 bytes is a syntax error node.
    EXPECT_EQ(Tree(0, "folder123\\v"), "err(2)");
}

// The variable of solve and its kin is bound for the computation only while it
// names no stored variable; a stored one keeps its value.
TEST_F(ParseEntryTest, TestedNamesBindOnlyWhenFree) {
    StoreExpr("main", "v", "3");
    char x[] = "x", v[] = "v";
    ExprNode* free = CasNewName(x);
    ExprNode* stored = CasNewName(v);
    EXPECT_EQ(Typed(0, "solve(x^2=4,x)").tree, "solve(eq(pow(x,2),4),x)");
    EXPECT_EQ(CasNameIsFree(free), 0);
    EXPECT_EQ(Typed(0, "solve(v^2=4,v)").tree, "solve(eq(pow(v,2),4),v)");
    EXPECT_EQ(CasNameIsFree(stored), 1);
    // A reserved system name cannot be the variable.
    EXPECT_EQ(Typed(0, "solve(xmin=4,xmin)").tree, "err(35)");
    CasFreeTree(free);
    CasFreeTree(stored);
}

TEST_F(ParseEntryTest, RegisteredHooksServe) {
    CasSetParseHooks({.convertDmsLiterals = [](ExprNode* t) { return CasFreeAndError(t, 43); },
                      .parseVarRef = [](const char*, char folder[9], char name[9]) {
                          folder[0] = 0;
                          name[0] = 'q';
                          name[1] = 0;
                          return 0;
                      },
                      .fetchVariable = [](const char*, const char* name, int* code) {
                          *code = 0;
                          return CasNewString(name);
                      }});
    EXPECT_EQ(Run(0, "x", CasParseExpr).tree, "err(43)");
    EXPECT_EQ(Tree(0, "#p"), "q");
}

}  // namespace
}  // namespace tl::test
