// What the grammar's actions build: folded signs and rationals, flattened sums
// and products, relations, calls and their argument rules, bracket lists.
#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/text/cas_function_node.h"
#include "algebra/text/cas_grouped_functions.h"
#include "parse_fixture.h"

namespace tl::test {
namespace {

class ParseActionsTest : public ParseTest {};

struct Case {
    const char* typed;
    const char* tree;
};

constexpr int kModes[] = {kTxtParseEvaluate, kTxtParseStructure, kTxtParseCommandLine};

TEST_F(ParseActionsTest, SubtractionAndNegationByMode) {
    struct ModeCase {
        const char* typed;
        const char* trees[3];  // in modes 0, 1, 2
    };
    const ModeCase cases[] = {
        {"2-3", {"plus(2,-3)", "plus(2,-3)", "plus(2,-3)"}},
        {"x-3", {"plus(x,-3)", "plus(x,-3)", "plus(x,-3)"}},
        {"x-0", {"plus(x,0)", "minus(x,0)", "minus(x,0)"}},
        {"x-y", {"plus(x,times(-1,y))", "minus(x,y)", "minus(x,y)"}},
        {"2x-3x", {"plus(times(2,x),times(-3,x))", "plus(times(2,x),times(-3,x))",
                   "plus(times(2,x),times(-3,x))"}},
        {"-x", {"times(-1,x)", "neg(x)", "neg(x)"}},
        {"-(1/2)", {"rat(-1,2)", "rat(-1,2)", "rat(-1,2)"}},
        {"a+b+c-d", {"plus(a,b,c,times(-1,d))", "minus(plus(a,b,c),d)", "minus(plus(a,b,c),d)"}},
        {"2*x*y", {"times(2,x,y)", "times(2,x,y)", "times(2,x,y)"}},
    };
    for (const ModeCase& c : cases)
        for (int mode : kModes) EXPECT_EQ(Typed(mode, c.typed).tree, c.trees[mode]) << c.typed << " mode " << mode;
}

TEST_F(ParseActionsTest, Division) {
    const Case cases[] = {
        {"6/4", "rat(6,4)"},
        {"(x*3)/4", "times(x,rat(3,4))"},
        {"x/y", "div(x,y)"},
        {"x/[[1,2][3,4]]", "times(x,pow(mat(mat(1,2),mat(3,4)),-1))"},
    };
    for (const Case& c : cases) EXPECT_EQ(Typed(kTxtParseEvaluate, c.typed).tree, c.tree) << c.typed;
    EXPECT_EQ(Typed(kTxtParseStructure, "x/[[1,2][3,4]]").tree, "div(x,mat(mat(1,2),mat(3,4)))");
}

TEST_F(ParseActionsTest, RelationsAndChains) {
    const Case cases[] = {
        {"a<b<c", "lt(lt(a,b),c)"},
        {"a<b>c", "err(2)"},
        {"a<(b<c)", "lt(a,lt(b,c))"},
        {"(a<b)<(c<d)", "err(2)"},
        {"(a=b)=c", "err(2)"},
        {"a=(b<c)", "err(2)"},
    };
    for (const Case& c : cases) EXPECT_EQ(Typed(kTxtParseEvaluate, c.typed).tree, c.tree) << c.typed;
    EXPECT_EQ(Tree(kTxtParseEvaluate, "a<b{E002}c"), "le(lt(a,b),c)");
    EXPECT_EQ(Tree(kTxtParseEvaluate, "a<b{E003}c"), "err(2)");
}

TEST_F(ParseActionsTest, BracketLists) {
    const Case cases[] = {
        {"[[1,2][3,4]]", "mat(mat(1,2),mat(3,4))"},
        {"[[1,2],[3]]", "err(9)"},
        {"[[1,2],3]", "err(43)"},
        {"[1,{2}]", "err(43)"},
        {"{1,2}", "list(1,2)"},
    };
    for (const Case& c : cases) EXPECT_EQ(Typed(kTxtParseEvaluate, c.typed).tree, c.tree) << c.typed;
    EXPECT_EQ(Tree(kTxtParseEvaluate, "{7B}}"), "list()");
}

TEST_F(ParseActionsTest, CalculusVariablesAreMadeLocal) {
    const Case cases[] = {
        {"diff(x^2)", "subst(diff(local(pow(x,2),x),x,1),x)"},
        {"diff(f,2)", "err(43)"},
        {"diff(f,x)|x=3", "subst(diff(local(f,x),x,1,3),x)"},
        {"taylor(f,x,3)", "subst(taylor(local(f,x),x,3,0),x)"},
        {"lim(f,x,{1})", "err(43)"},
        {"f|{x=1,y=2}", "subst(with(local(f,list(x,y)),list(eq(x,1),eq(y,2))),list(x,y))"},
    };
    for (const Case& c : cases) EXPECT_EQ(Typed(kTxtParseEvaluate, c.typed).tree, c.tree) << c.typed;
    // Only evaluation binds.
    EXPECT_EQ(Typed(kTxtParseStructure, "diff(x^2)").tree, "diff(pow(x,2),x,1)");
    // Kind 55 keeps its first argument and reads the rest as a with-condition.
    TxtSetParseMode(kTxtParseEvaluate);
    const Case built[] = {
        {"list(f,eq(x,1))", "subst(k55(local(f,x),eq(x,1)),x)"},
        {"list(f,eq(x,1),list(eq(y,2)))",
         "subst(k55(local(f,list(x,y)),eq(x,1),list(eq(y,2))),list(x,y))"},
        {"list(f,x)", "k55(f,x)"},
        {"list(f)", "err(45)"},
    };
    for (const Case& c : built) {
        ExprNode* node = CasBuildFunctionNode(55, Build(c.typed), 1);
        EXPECT_EQ(Write(node), c.tree) << c.typed;
        CasFreeTree(node);
    }
}

TEST_F(ParseActionsTest, CallsWithoutArguments) {
    CasGlobals().textBufferState = 1;
    EXPECT_EQ(Tree(kTxtParseEvaluate, "{E04C}()"), "sin(ans())");
    EXPECT_EQ(Tree(kTxtParseEvaluate, "{E0AD}()"), "rand()");
    EXPECT_EQ(Tree(kTxtParseEvaluate, "{E0C9}()"), "finCalc(98,8,list(ans(),1,0))");
    CasGlobals().textBufferState = 0;
    EXPECT_EQ(Tree(kTxtParseEvaluate, "{E04C}()"), "sin(err(45))");
    // A grouped function that needs arguments, with none.
    EXPECT_EQ(Tree(kTxtParseEvaluate, "{E0CA}()"), "err(45)");
}

TEST_F(ParseActionsTest, GroupedFunctions) {
    const Case cases[] = {
        {"normPDf(1)", "finCalc(98,8,list(1,1,0))"},
        {"normPDf(1,2)", "finCalc(98,8,list(1,2,0))"},
        {"normCDf(1,2)", "finCalc(98,6,list(1,2,1,0))"},
        {"invNormCDf(1)", "finCalc(99,6,list(\"L\",1,1,0))"},
        {"invNormCDf(1,2,3,4)", "finCalc(99,6,list(1,2,3,4))"},
        {"iMod(2^3,5)", "iFunc(0,list(pow(hold(2),3),5))"},
        {"iMod(x^3,5)", "iFunc(0,list(pow(x,3),5))"},
        {"cmpdIR(1,2,3,4)", "finCalc(1,1,list(1,0,2,3,4,1,1))"},
        {"cashNPV(1,{2})", "finCalc(2,0,list(1),list(2))"},
        {"cashIRR({1,2})", "finCalc(2,1,list(0),list(1,2))"},
        {"amortBal(1,2,3,4,5)", "finCalc(3,0,list(1,2,3,4,5,1,1))"},
        {"priceSell(1,2)", "finCalc(5,1,list(1,0,2))"},
        {"bondPriceDate(1,2,3,4,5,6,7,8,9)", "finCalc(16,0,list(1,2,3,4,5,6,1,7,8,9))"},
        {"bondYieldTerm(1,2,3,4)", "finCalc(16,3,list(1,1,1999,1,1,2000,1,2,3,4))"},
    };
    for (const Case& c : cases) EXPECT_EQ(Typed(kTxtParseEvaluate, c.typed).tree, c.tree) << c.typed;
}

// A grouped name typed as text (not a token) counts its own arguments.
TEST_F(ParseActionsTest, TypedGroupedNamesCheckTheirCount) {
    EXPECT_EQ(Tree(kTxtParseEvaluate, "NORMPDF(1)"), "finCalc(98,8,list(1,1,0))");
    EXPECT_EQ(Tree(kTxtParseEvaluate, "normpdf(1,2,3,4)"), "err(45)");
    EXPECT_EQ(Tree(kTxtParseEvaluate, "ispRime()"), "iFunc(3,list(ans()))");
    EXPECT_EQ(Tree(kTxtParseEvaluate, "chicdf()"), "err(45)");
    EXPECT_EQ(Tree(kTxtParseEvaluate, "g(1)"), "call(g,list(1))");
    EXPECT_EQ(Tree(kTxtParseEvaluate, "g()"), "call(g,list())");
}

TEST_F(ParseActionsTest, ArgumentCountsAndKinds) {
    const Case cases[] = {
        {"log(1,2)", "log(1,2)"},
        {"solve(x^2=1)", "solve(eq(pow(x,2),1),x)"},
        {"solve(x=1,{x,y})", "solve(eq(x,1),list(x,y))"},
        {"solve(x=1,{x,2})", "err(43)"},
        {"solve(x=1,{})", "err(43)"},
        // A condition on the variable goes to the expression.
        {"solve(x^2=4,x|x>0)", "solve(with(eq(pow(x,2),4),gt(x,0)),x)"},
        {"solve(x^2=4,x|x>0,1)", "err(43)"},
        {"fMin(x^2,x|x>1 and x<3,0,5)", "fMin(with(pow(x,2),and(gt(x,1),lt(x,3))),x,0,5)"},
        {"fMax(x,2|x>1)", "err(43)"},
        {"factor(expand(x))", "factor(x)"},
        {"invert(x)", "subst(invert(local(x,list(x,y)),x,y),list(x,y))"},
        {"impDiff(x)", "impDiff(x,x,y)"},
        {"rSolve(x=1,y=2)", "rSolve(eq(x,1),eq(y,2))"},
        {"rSolve(x=1,2)", "err(43)"},
        {"rSolve({x=1,y=2},{x=0})", "err(45)"},
        {"rSolve({x=1,y=2},{x=0,y=1})", "rSolve(list(eq(x,1),eq(y,2)),list(eq(x,0),eq(y,1)))"},
        {"dSolve(y=x,x,y,x=0,y=1)", "dSolve(eq(y,x),x,y,eq(x,0),eq(y,1))"},
        {"dSolve(y=x,x,y,2)", "err(43)"},
        {"dSolve({y=x,z=y},x,{y})", "err(43)"},
    };
    for (const Case& c : cases) EXPECT_EQ(Typed(kTxtParseEvaluate, c.typed).tree, c.tree) << c.typed;
    // A parsed recurrence tells the kernel; the next parse forgets it.
    Typed(kTxtParseEvaluate, "rSolve(x=1,2)");
    EXPECT_FALSE(CasGlobals().modes.recurrence);
    CasClearWorkState();
    char n[] = "n";
    ExprNode* index = CasNewName(n);
    EXPECT_EQ(CasNameIsFree(index), 1);
    Typed(kTxtParseEvaluate, "rSolve(x=1,y=2)");
    EXPECT_TRUE(CasGlobals().modes.recurrence);
    EXPECT_EQ(CasNameIsFree(index), 0);  // its index is bound for the computation
    CasFreeTree(index);
    Typed(kTxtParseEvaluate, "x+1");
    EXPECT_FALSE(CasGlobals().modes.recurrence);
    // Text that bypassed the tokenizer's own count test.
    EXPECT_EQ(Tree(kTxtParseEvaluate, "{E04C}(1,2)"), "err(45)");
    EXPECT_EQ(Tree(kTxtParseEvaluate, "{E060}(1,2,3)"), "err(45)");
    EXPECT_EQ(Tree(kTxtParseEvaluate, "{E03A}(f,x,2,3,4)"), "err(45)");
    // A function code without a kind.
    EXPECT_EQ(Tree(kTxtParseEvaluate, "{E0E9}(1)"), "err(2)");
    EXPECT_EQ(Tree(kTxtParseEvaluate, "{E0E9}()"), "err(2)");
    // A store needs a name or an element as its target.
    EXPECT_EQ(Tree(kTxtParseEvaluate, "1{E009}L[2]"), "store(1,element(L,2))");
    EXPECT_EQ(Tree(kTxtParseEvaluate, "1{E009}f(x)"), "err(43)");
    EXPECT_EQ(Tree(kTxtParseEvaluate, "1{E009}2"), "err(43)");
}

TEST_F(ParseActionsTest, NamesAndSymbols) {
    const Case cases[] = {
        {"ans", "ans()"},
        {"done", "done()"},
        {"Undefined", "err(201)"},
        {"TRUE", "err(246)"},
        {"abcdefghi", "err(2)"},
        {"abcdefgh", "abcdefgh"},
        {"L[2]", "element(L,2)"},
        {"L[1,2,3]", "err(2)"},
        {"ans[1]", "err(2)"},
    };
    for (const Case& c : cases) EXPECT_EQ(Tree(kTxtParseEvaluate, c.typed), c.tree) << c.typed;
    EXPECT_EQ(Tree(kTxtParseEvaluate, "{EE05}"), "inf(1)");
    EXPECT_EQ(Tree(kTxtParseEvaluate, "{E40A}"), "err(241)");
    EXPECT_EQ(Tree(kTxtParseEvaluate, "{E4CF}"), "ans()");
}

}  // namespace
}  // namespace tl::test
